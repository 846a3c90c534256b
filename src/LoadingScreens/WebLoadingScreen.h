#pragma once

#include "LoadingScreens/LoadingScreenBase.h"

namespace engine {
class DisplayObjectContainer;
class Quad;
}

// The web loading screen: a full-stage splash picture with a progress bar.
class WebLoadingScreen : public LoadingScreenBase {
public:
    static constexpr float INNER_MAX_WIDTH = 122;

    WebLoadingScreen();

    void OnResize() override;
    static void LoadResources(std::function<void()> completion);
    static void ForgetResources();

    float FillWidth() const;

protected:
    void OnProgress(double ratio) override;
    void OnResetProgress() override;
    void NormalizeContent() override;

private:
    std::shared_ptr<engine::DisplayObject> mBackground;
    std::shared_ptr<engine::DisplayObjectContainer> mProgressGroup;
    std::shared_ptr<engine::DisplayObject> mBarBackground;
    std::shared_ptr<engine::DisplayObject> mFill;
};
