#pragma once

#include "LoadingScreens/LoadingScreenBase.h"

// The mobile loading screen: the logo over a gradient; it shows no progress.
class MobileLoadingScreen : public LoadingScreenBase {
public:
    MobileLoadingScreen();

    void OnResize() override;
    // Loads the screen's own sheet once per run.
    static void LoadResources(std::function<void()> completion);
    static void ForgetResources();

    const std::shared_ptr<engine::DisplayObject>& Logo() const { return mLogo; }
    const std::shared_ptr<engine::DisplayObject>& Gradient() const { return mGradient; }

protected:
    void OnShowStarting() override;
    void NormalizeContent() override;

private:
    std::shared_ptr<engine::DisplayObject> mGradient;
    std::shared_ptr<engine::DisplayObject> mLogo;
    float mLogoWidth = 1;
    float mLogoHeight = 1;
};
