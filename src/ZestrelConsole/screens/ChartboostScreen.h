/*
 * Declares a screen that owns its command object and its single button.
 */
#pragma once

#include "ZestrelConsole/commands/ChartboostCommands.h"
#include "ZestrelConsole/screens/ConsoleScreenBase.h"

class ConsoleButton;

// The advertising test screen: one interstitial button.
class ChartboostScreen : public ConsoleScreenBase {
public:
    static std::shared_ptr<ChartboostScreen> Create(std::weak_ptr<Console> host);
    ChartboostScreen() = default;

    const std::shared_ptr<ConsoleButton>& InterstitialButton() const { return mInterstitial; }

private:
    // Needs the screen to be owned by a shared_ptr already, so Create calls it after construction.
    void Build(std::weak_ptr<Console> host);

    ChartboostCommands mCommands;
    std::shared_ptr<ConsoleButton> mInterstitial;
};
