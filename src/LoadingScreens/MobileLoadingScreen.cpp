/*
 * Builds the logo and gradient from the class's own sheet, or from drawn art when there is no
 * manager yet, and lays them out for the stage size. LoadResources is to run first; the manager
 * and flag it fills are shared by the screens of this class.
 */
#include "LoadingScreens/LoadingScreenArt.h"
#include "LoadingScreens/MobileLoadingScreen.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObject.h"

#include <algorithm>

namespace {
std::shared_ptr<ResourceManager> sManager;
bool sLoaded = false;

double ScaleFactor()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->ResourcesParametersInstance()->ResourceScaleFactor() : 1;
}

std::shared_ptr<engine::Texture> Texture(const char* name)
{
    return sManager ? sManager->GetTexture(name) : nullptr;
}
} // namespace

void MobileLoadingScreen::LoadResources(std::function<void()> completion)
{
    LoadOwnGroup(sManager, sLoaded, ScaleFactor(), false, "MobileLoadingScreen", "Menu/SpriteSheets/LoadingScreen/", "",
        nullptr, std::move(completion));
}

void MobileLoadingScreen::ForgetResources()
{
    // Both go together: with the flag still set, the next load would never call its completion.
    sManager.reset();
    sLoaded = false;
}

MobileLoadingScreen::MobileLoadingScreen()
    : mGradient(LoadingScreenArt::Gradient(Texture("ls_gradient")))
    , mLogo(LoadingScreenArt::Logo(Texture("ls_logo")))
{
    mGradient->setPivotX(mGradient->width() / 2);
    mGradient->setPivotY(mGradient->height() / 2);
    // Taken at scale 1, before OnResize scales the logo, and kept at 1 or more because OnResize
    // divides by them.
    mLogoWidth = std::max(1.0f, mLogo->width());
    mLogoHeight = std::max(1.0f, mLogo->height());
    AddContent(mGradient);
    AddContent(mLogo);
    OnResize();
    OnNormalizeCoords();
}

void MobileLoadingScreen::OnShowStarting()
{
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->OnMobileLoadingScreenShowedCall();
}

void MobileLoadingScreen::OnResize()
{
    const float w = static_cast<float>(VisibleStage::Width());
    const float h = static_cast<float>(VisibleStage::Height());
    if (w < h) {
        // Portrait fits the logo to 70% of the width: on 400 x 800 a 200 wide logo gets scale 1.4
        // and is 280 wide.
        mLogo->setScale(0.7f * w / mLogoWidth);
    } else {
        // Landscape fits it to half the height: on 800 x 600 a 60 high logo gets scale 5.
        mLogo->setScale(0.5f * h / mLogoHeight);
    }
    mLogo->setX(w / 2 - mLogo->width() / 2);
    mLogo->setY(h / 2 - mLogo->height() / 2);
    LoadingScreenArt::CoverCentred(*mGradient, w, h);
}

void MobileLoadingScreen::NormalizeContent()
{
    CoordinatesNormalization::NormalizeCoords(mLogo);
}
