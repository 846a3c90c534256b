#include "LoadingScreens/WebMapLoaderLoadingScreen.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/display/DisplayObject.h"

#include <algorithm>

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
    AddContent(mGradient);
    AddContent(mLogo);
    OnResize();
    OnNormalizeCoords();
}

void WebMapLoaderLoadingScreen::OnResize()
{
    const float w = static_cast<float>(VisibleStage::Width());
    const float h = static_cast<float>(VisibleStage::Height());
    mLogo->setX(w / 2);
    mLogo->setY(h / 2);
    const float side = 1.1f * std::max(w, h);
    mGradient->setScaleX(1);
    mGradient->setScaleY(1);
    mGradient->setScaleX(side / std::max(1.0f, mGradient->width()));
    mGradient->setScaleY(side / std::max(1.0f, mGradient->height()));
    mGradient->setX(w / 2);
    mGradient->setY(h / 2);
}

void WebMapLoaderLoadingScreen::NormalizeContent()
{
    CoordinatesNormalization::NormalizeCoords(mLogo);
}
