/*
 * Builds a framed screen with one centred button that runs the interstitial command.
 */
#include "ZestrelConsole/screens/ChartboostScreen.h"

#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleKit.h"

std::shared_ptr<ChartboostScreen> ChartboostScreen::Create(std::weak_ptr<Console> host)
{
    auto screen = std::make_shared<ChartboostScreen>();
    // Build follows make_shared because shared_from_this needs an owner.
    screen->Build(std::move(host));
    return screen;
}

void ChartboostScreen::Build(std::weak_ptr<Console> host)
{
    BuildFrame(std::move(host), "Chartboost", true);
    std::weak_ptr<ChartboostScreen> weak = std::static_pointer_cast<ChartboostScreen>(shared_from_this());
    mInterstitial = ConsoleButton::Create("Show Interstitial", 140, [weak] {
        if (const auto self = weak.lock())
            self->mCommands.showInterstitial();
    });
    // Centred on the whole screen, header included; a width of 320 puts the button at x = 90.
    mInterstitial->setX((Width() - 140) / 2);
    mInterstitial->setY((Height() - ConsoleKit::BUTTON_HEIGHT) / 2);
    addChild(mInterstitial);
}
