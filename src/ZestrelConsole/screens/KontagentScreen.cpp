/*
 * Wires two buttons to the analytics commands and their reports back to the console. A tap goes
 * from the button to the commands, whose message returns through the screen's Alert.
 */
#include "ZestrelConsole/screens/KontagentScreen.h"

#include "ZestrelConsole/commands/KontagentCommands.h"
#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleKit.h"

std::shared_ptr<KontagentScreen> KontagentScreen::Create(std::weak_ptr<Console> host)
{
    auto screen = std::make_shared<KontagentScreen>();
    screen->Build(std::move(host));
    return screen;
}

// Defaulted here because destroying the unique_ptr needs the full KontagentCommands type, which
// this source includes.
KontagentScreen::~KontagentScreen() = default;

void KontagentScreen::Build(std::weak_ptr<Console> host)
{
    BuildFrame(std::move(host), "Kontagent", true);
    std::weak_ptr<KontagentScreen> weak = std::static_pointer_cast<KontagentScreen>(shared_from_this());
    // Made before the buttons, whose callbacks use mCommands unchecked. The weak pointer avoids a
    // cycle, as the screen owns the commands that hold this callback.
    mCommands = std::make_unique<KontagentCommands>([weak](const std::string& message) {
        if (const auto self = weak.lock())
            self->Alert(message);
    });
    mEvent = ConsoleButton::Create("Send custom event", 150, [weak] {
        if (const auto self = weak.lock())
            self->mCommands->customEvent();
    });
    mEvent->setX(10);
    mEvent->setY(Top() + 10);
    addChild(mEvent);
    mRevenue = ConsoleButton::Create("Revenue tracking", 150, [weak] {
        if (const auto self = weak.lock())
            self->mCommands->revenueTracking();
    });
    mRevenue->setX(10);
    mRevenue->setY(mEvent->y() + ConsoleKit::BUTTON_HEIGHT + 10);
    addChild(mRevenue);
}
