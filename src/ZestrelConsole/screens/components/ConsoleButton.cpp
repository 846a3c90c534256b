#include "ZestrelConsole/screens/components/ConsoleButton.h"

#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

std::shared_ptr<ConsoleButton> ConsoleButton::Create(
    const std::string& label, float width, std::function<void()> onTap, bool backStyle)
{
    auto button = std::make_shared<ConsoleButton>();
    button->mText = label;
    button->mOnTap = std::move(onTap);
    button->Build(width, backStyle);
    return button;
}

void ConsoleButton::Build(float width, bool backStyle)
{
    const float height = ConsoleKit::BUTTON_HEIGHT;
    const float point = backStyle ? 8 : 0;
    if (backStyle) {
        // The arrow end: a narrowing stack of slices left of the face.
        for (int i = 0; i < int(point); ++i) {
            const float inset = (point - float(i)) * height / (2 * point);
            auto slice = ConsoleKit::Background(1, height - 2 * inset, ConsoleKit::CONTROL);
            slice->setX(float(i));
            slice->setY(inset);
            slice->setTouchable(false);
            addChild(slice);
        }
    }
    mFace = ConsoleKit::Background(width - point, height, ConsoleKit::CONTROL);
    mFace->setX(point);
    addChild(mFace);
    auto edge = ConsoleKit::Background(width - point, 1, ConsoleKit::ACCENT);
    edge->setX(point);
    edge->setY(height - 1);
    edge->setTouchable(false);
    addChild(edge);
    mLabel = ConsoleKit::Label(width - point - 8, height, mText, 12, ConsoleKit::TEXT, engine::HAlign::Center);
    mLabel->setX(point + 4);
    addChild(mLabel);
    std::weak_ptr<ConsoleButton> weak = std::static_pointer_cast<ConsoleButton>(shared_from_this());
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& event) {
        const auto self = weak.lock();
        if (!self)
            return;
        const auto touches = static_cast<engine::TouchEvent&>(event).getTouches(*self);
        if (touches.size() == 1 && touches.front()->phase() == engine::TouchPhase::Began)
            self->mFace->setColor(ConsoleKit::CONTROL_DOWN);
        if (touches.size() == 1 && touches.front()->phase() == engine::TouchPhase::Ended) {
            self->mFace->setColor(ConsoleKit::CONTROL);
            if (ConsoleKit::TappedOn(event, *self))
                self->Tap();
        }
    });
}

void ConsoleButton::SetText(const std::string& text)
{
    mText = text;
    if (mLabel)
        mLabel->setText(text);
}

void ConsoleButton::Tap()
{
    // The handler may release this button; keep it alive to the end of the call.
    const auto keep = shared_from_this();
    if (const auto onTap = mOnTap)
        onTap();
}
