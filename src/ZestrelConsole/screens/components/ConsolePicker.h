#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>
#include <vector>

class ConsoleButton;
class ConsoleList;

// A drop-down picker: the button shows the chosen item; a tap opens the items beneath it and
// choosing one closes them.
class ConsolePicker : public engine::DisplayObjectContainer {
public:
    static std::shared_ptr<ConsolePicker> Create(float width, std::vector<std::string> items);
    ConsolePicker() = default;

    const std::string& Selected() const { return mItems[std::size_t(mSelected)]; }
    bool IsOpen() const { return mList != nullptr; }
    void Open();
    void Choose(int index);
    const std::shared_ptr<ConsoleList>& List() const { return mList; }

private:
    void Build();

    float mWidth = 0;
    std::vector<std::string> mItems;
    int mSelected = 0;
    std::shared_ptr<ConsoleButton> mButton;
    std::shared_ptr<ConsoleList> mList;
};
