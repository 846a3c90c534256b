/*
 * Lays out a gradient and a logo as one loading screen. The constructor makes both images, hands
 * them to the base class and runs the first layout itself; later size changes come back through
 * OnResize, which reads the visible stage anew.
 */
#include "LoadingScreens/WebMapLoaderLoadingScreen.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "LoadingScreens/LoadingScreenArt.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/display/DisplayObject.h"

namespace {
std::shared_ptr<engine::Texture> Texture(const char* name)
{
    const auto group = ZestrelGame::PopupAssetsResourcesInstance();
    return group ? group->GetTexture(name) : nullptr;
}
} // namespace

// Both pictures come from the shared popup assets; a missing one is fatal.
WebMapLoaderLoadingScreen::WebMapLoaderLoadingScreen()
    : mGradient(ImageRoutines::NewDefaultImage(Texture("web_gradient")))
    , mLogo(ImageRoutines::NewDefaultImage(Texture("menu_logo")))
{
    mGradient->setBlendMode("none");
    // The gradient is added first so that it lies beneath the logo.
    AddContent(mGradient);
    AddContent(mLogo);
    OnResize();
    OnNormalizeCoords();
}

void WebMapLoaderLoadingScreen::OnResize()
{
    const float w = static_cast<float>(VisibleStage::Width());
    const float h = static_cast<float>(VisibleStage::Height());
    // A stage of 800 by 600 puts the logo at 400, 300.
    mLogo->setX(w / 2);
    mLogo->setY(h / 2);
    LoadingScreenArt::CoverCentred(*mGradient, w, h);
}

void WebMapLoaderLoadingScreen::NormalizeContent()
{
    CoordinatesNormalization::NormalizeCoords(mLogo);
}
