#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Quad;
class TextField;
}

// A one-line text field: a tap gives it the keyboard until it is released or another field
// takes it.
class ConsoleTextInput : public engine::DisplayObjectContainer {
public:
    static std::shared_ptr<ConsoleTextInput> Create(float width);
    ConsoleTextInput() = default;
    ~ConsoleTextInput() override;

    const std::string& Text() const { return mText; }
    void SetText(const std::string& text);
    void Focus();
    void Blur();
    bool Focused() const { return mFocus != 0; }

private:
    void Build(float width);
    void Show();

    std::string mText;
    int mFocus = 0;
    std::shared_ptr<engine::Quad> mFrame;
    std::shared_ptr<engine::TextField> mField;
};
