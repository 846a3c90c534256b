#include "ZestrelConsole/screens/components/ConsoleSwitch.h"

#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "engine/display/Quad.h"

std::shared_ptr<ConsoleSwitch> ConsoleSwitch::Create(std::function<void(bool on)> onChange)
{
    auto control = std::make_shared<ConsoleSwitch>();
    control->mOnChange = std::move(onChange);
    control->Build();
    return control;
}

void ConsoleSwitch::Build()
{
    auto rim = ConsoleKit::Background(WIDTH, HEIGHT, 0x111111);
    addChild(rim);
    mTrack = ConsoleKit::Background(WIDTH - 2, HEIGHT - 2, ConsoleKit::CONTROL);
    mTrack->setX(1);
    mTrack->setY(1);
    mTrack->setTouchable(false);
    addChild(mTrack);
    mThumb = ConsoleKit::Background(HEIGHT - 6, HEIGHT - 6, ConsoleKit::TEXT);
    mThumb->setY(3);
    mThumb->setTouchable(false);
    addChild(mThumb);
    std::weak_ptr<ConsoleSwitch> weak = std::static_pointer_cast<ConsoleSwitch>(shared_from_this());
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& event) {
        const auto self = weak.lock();
        if (self && ConsoleKit::TappedOn(event, *self))
            self->Toggle();
    });
    Paint();
}

void ConsoleSwitch::Toggle()
{
    mOn = !mOn;
    Paint();
    const auto keep = shared_from_this();
    if (const auto onChange = mOnChange)
        onChange(mOn);
}

void ConsoleSwitch::Paint()
{
    mTrack->setColor(mOn ? ConsoleKit::ACCENT : ConsoleKit::CONTROL);
    mThumb->setX(mOn ? WIDTH - HEIGHT + 3 : 3);
}
