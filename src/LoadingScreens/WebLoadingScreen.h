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
    void SetFillWidth(float width);

    // The fill stretches only its middle, between a left cap of 15 and a right cap of the
    // rest of the picture.
    std::shared_ptr<engine::DisplayObjectContainer> mFill;
    std::shared_ptr<engine::DisplayObject> mFillLeft;
    std::shared_ptr<engine::DisplayObject> mFillMiddle;
    std::shared_ptr<engine::DisplayObject> mFillRight;
    float mFillWidth = 0;
};
