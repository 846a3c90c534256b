#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Quad;
class TextField;
}

// A flat labelled button; the back style points left, as a header's Back button does.
class ConsoleButton : public engine::DisplayObjectContainer {
public:
    static std::shared_ptr<ConsoleButton> Create(
        const std::string& label, float width, std::function<void()> onTap, bool backStyle = false);
    ConsoleButton() = default;

    const std::string& Text() const { return mText; }
    void SetText(const std::string& text);
    // What a tap does (the touch handler and tests).
    void Tap();

private:
    void Build(float width, bool backStyle);

    std::string mText;
    std::function<void()> mOnTap;
    std::shared_ptr<engine::Quad> mFace;
    std::shared_ptr<engine::TextField> mLabel;
};
