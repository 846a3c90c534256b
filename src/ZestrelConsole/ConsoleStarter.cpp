/*
 * Puts a switch on the stage and builds or tears down a console as it is flipped. The stage event
 * set up in Create makes the switch, whose callback lands in OnSwitch; there mConsole alone tells
 * whether a console is open. Both callbacks hold the starter weakly, so neither keeps it alive.
 */
#include "ZestrelConsole/ConsoleStarter.h"

#include "ZestrelConsole/Console.h"
#include "ZestrelConsole/screens/components/ConsoleSwitch.h"
#include "engine/display/Stage.h"

std::shared_ptr<ConsoleStarter> ConsoleStarter::Create(std::shared_ptr<engine::Clock> clock)
{
    auto starter = std::make_shared<ConsoleStarter>();
    starter->mClock = std::move(clock);
    std::weak_ptr<ConsoleStarter> weak = starter;
    starter->addEventListener(engine::Event::ADDED_TO_STAGE, [weak](engine::Event&) {
        if (const auto self = weak.lock())
            self->OnAddedToStage();
    });
    return starter;
}

ConsoleStarter::~ConsoleStarter()
{
    if (mConsole)
        mConsole->Release();
}

void ConsoleStarter::OnAddedToStage()
{
    // Joining a stage again keeps the switch already made, so there is no second one.
    if (mSwitch)
        return;
    std::weak_ptr<ConsoleStarter> weak = std::static_pointer_cast<ConsoleStarter>(shared_from_this());
    mSwitch = ConsoleSwitch::Create([weak](bool on) {
        if (const auto self = weak.lock())
            self->OnSwitch(on);
    });
    addChild(mSwitch);
    // Placed once: the corner is not followed on resize.
    const auto stage = this->stage();
    mSwitch->setX(stage->stageWidth() - ConsoleSwitch::WIDTH);
    mSwitch->setY(stage->stageHeight() - ConsoleSwitch::HEIGHT);
}

void ConsoleStarter::OnSwitch(bool on)
{
    if (on && !mConsole) {
        const auto stage = this->stage();
        const bool tablet = stage && Console::IsTablet(static_cast<int>(stage->viewPort().width),
            static_cast<int>(stage->viewPort().height));
        mConsole = Console::Create(stage ? stage->stageWidth() : 320, stage ? stage->stageHeight() : 480, mClock, tablet);
        // Index 0 keeps the console beneath the switch, which has to stay reachable to close it.
        addChildAt(mConsole, 0);
    } else if (!on && mConsole) {
        // The move empties mConsole first, while the local keeps the console alive until it has
        // left the display list.
        const auto console = std::move(mConsole);
        console->Release();
        console->removeFromParent();
    }
}
