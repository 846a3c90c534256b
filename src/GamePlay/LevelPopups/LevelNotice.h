#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TouchableRequests.h"

namespace engine {
class DelayedCall;
class DisplayObjectContainer;
}

// A plain in-level notice: a dimmed screen, a panel with a title, a line of text and up to
// three buttons; it may hide by itself or on a tap. It locks the game's touches while shown
// and calls the pressed button's function (or its completion) after it has hidden.
class LevelNotice : public std::enable_shared_from_this<LevelNotice> {
public:
    struct Button {
        std::string label;
        std::function<void()> onPressed;
        std::uint32_t color = 0x4DBF2A;
    };

    LevelNotice(std::string title, std::string text, std::vector<Button> buttons);

    // autoHide <= 0: stays until a button; tapAfter >= 0: a tap anywhere hides it from then on.
    void Show(double autoHide, double tapAfter, std::function<void()> onHidden);
    void Hide(std::function<void()> then);
    // Takes every notice off without calling anything: their level is gone.
    static void DismissAll();
    bool IsShown() const { return mShown; }
    // Names of the buttons, in order, for scripted presses.
    void Press(size_t button);
    static const std::vector<std::shared_ptr<LevelNotice>>& Visible();

private:
    std::string mTitle;
    std::string mText;
    std::vector<Button> mButtons;
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::DelayedCall> mAutoHide;
    std::function<void()> mOnHidden;
    double mShownTime = 0;
    double mTapAfter = -1;
    bool mShown = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
