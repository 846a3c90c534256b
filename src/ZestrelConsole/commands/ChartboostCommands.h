#pragma once

// The advertising test: the game shows no advertising, so the interstitial reaches nothing.
class ChartboostCommands {
public:
    void showInterstitial() {}
};
