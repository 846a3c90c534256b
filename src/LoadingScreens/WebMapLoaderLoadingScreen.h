#pragma once

#include "LoadingScreens/LoadingScreenBase.h"

// The web map's loading screen: the logo over a gradient from the popup assets.
class WebMapLoaderLoadingScreen : public LoadingScreenBase {
public:
    WebMapLoaderLoadingScreen();
    void OnResize() override;

protected:
    void NormalizeContent() override;

private:
    std::shared_ptr<engine::DisplayObject> mGradient;
    std::shared_ptr<engine::DisplayObject> mLogo;
};
