#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Texture;
class TextField;
}

// One goal's progress on the out-of-moves notice: its icon on a plate, a done or failed
// mark and the count reached.
class OutOfMovesGoal : public engine::DisplayObjectContainer {
public:
    explicit OutOfMovesGoal(std::shared_ptr<engine::Texture> icon);
    void Build();
    void Done();
    bool IsDone() const { return mDone; }
    void SetText(const std::string& text);
    const std::shared_ptr<engine::TextField>& Text() const { return mText; }
    void Delete();

private:
    std::shared_ptr<engine::Texture> mIconTexture;
    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<engine::Image> mIcon;
    std::shared_ptr<engine::Image> mMark;
    std::shared_ptr<engine::TextField> mText;
    bool mDone = false;
};
