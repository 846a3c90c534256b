/*
 * Prepares the mobile run: it fills the game's static settings, puts a splash over the stage,
 * creates the root and ties both to the application's events. The constructor runs the whole
 * sequence through Start, which builds the splash pictures first because each layout pass
 * dereferences them, and then hands over to StartEngine. A resize recomputes the logical stage and
 * the splash from the same viewport, and the root's callback takes the splash away. The listeners
 * capture this, so the destructor has to take them off again.
 */
#include "MobileStarter.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/SoundsManager.h"
#include "LoadingScreens/LoadingScreenArt.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "engine/app/Lifecycle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

// Sets the short side to the fixed 320 units and scales the long side in proportion, cutting the
// fraction: 1920 x 1080 gives 320 * 1920 / 1080 = 568 by 320.
MobileStarter::StageSize MobileStarter::LogicalStageSize(int screenWidth, int screenHeight)
{
    constexpr long long side = CommonConstants::STAGE_LD_SIZE;
    // A screen without area gets a square stage, which also keeps the divisions below from
    // dividing by zero.
    if (screenWidth <= 0 || screenHeight <= 0)
        return {static_cast<int>(side), static_cast<int>(side)};
    if (screenWidth > screenHeight)
        return {static_cast<int>(side * screenWidth / screenHeight), static_cast<int>(side)};
    return {static_cast<int>(side), static_cast<int>(side * screenHeight / screenWidth)};
}

std::map<std::string, std::string> MobileStarter::LocaleTable(const std::string& folder)
{
    std::map<std::string, std::string> table;
    for (std::string_view code : LOCALE_CODES) {
        // A file that cannot be opened still gets its key, so each code of LOCALE_CODES is in the
        // table.
        std::ifstream file(folder + "/" + std::string(code) + ".txt", std::ios::binary);
        std::ostringstream text;
        if (file)
            text << file.rdbuf();
        table.emplace(std::string(code), text.str());
    }
    return table;
}

namespace {
// The splash's two pictures travel with the program; a missing one is drawn instead.
std::shared_ptr<engine::Texture> EmbeddedPicture(const std::string& path)
{
    try {
        return engine::Texture::fromFile(ResourceManager::AssetRoot() + "/" + path);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("splash: ") + error.what());
        return nullptr;
    }
}
} // namespace

MobileStarter::MobileStarter(engine::Application& application)
    : mApplication(application)
{
    // Both statics have to be set before Start, which creates the root.
    ZestrelGame::SetIsMobile(true);
    ZestrelGame::sTranslations = LocaleTable(ResourceManager::AssetRoot() + "/Locales");
    Start();
}

MobileStarter::~MobileStarter()
{
    // The root may outlive this starter on the stage; its splash callback points here.
    if (mRoot)
        mRoot->OnMobileLoadingScreenShowed(nullptr);
    mApplication.stage()->removeEventListener("resize", mResizeListener);
    mApplication.lifecycle().removeEventListener(engine::Lifecycle::ACTIVATE, mActivateListener);
    mApplication.lifecycle().removeEventListener(engine::Lifecycle::DEACTIVATE, mDeactivateListener);
}

void MobileStarter::Start()
{
    const auto& stage = mApplication.stage();
    mSplash = std::make_shared<engine::DisplayObjectContainer>();
    mSplashGradient = LoadingScreenArt::Gradient(EmbeddedPicture("Splash/splashGradient.png"));
    mSplashLogo = LoadingScreenArt::Logo(EmbeddedPicture("Splash/splashLogo.png"));
    // Measured once, before any scaling, since LayoutSplash derives the logo's scale from these
    // sizes; the floor of 1 prevents a division by zero.
    mLogoWidth = std::max(1.0f, mSplashLogo->width());
    mLogoHeight = std::max(1.0f, mSplashLogo->height());
    mSplash->addChild(mSplashGradient);
    mSplash->addChild(mSplashLogo);
    StartParams::Init({});
    stage->setColor(0x000000);
    MakeViewPort();
    LayoutSplash();
    StartEngine();
    // The splash stays above everything the engine draws until it is taken away.
    stage->addChild(mSplash);
    mActivateListener = mApplication.lifecycle().addEventListener(engine::Lifecycle::ACTIVATE, [this](engine::Event&) {
        if (mRoot)
            if (const auto sounds = ZestrelGame::SoundsManagerInstance())
                sounds->OnApplicationActivated();
    });
    mDeactivateListener = mApplication.lifecycle().addEventListener(engine::Lifecycle::DEACTIVATE, [this](engine::Event&) {
        if (mRoot)
            if (const auto sounds = ZestrelGame::SoundsManagerInstance())
                sounds->OnApplicationDeactivated();
    });
}

void MobileStarter::StartEngine()
{
    const auto& stage = mApplication.stage();
    // The clock and the lifecycle are handed over before Create, so they are in place when the
    // root is built.
    ZestrelGame::SetRootClock(mApplication.rootClock());
    ZestrelGame::SetLifecycle(mApplication.lifecycleHandle());
    mRoot = ZestrelGame::Create();
    // MakeViewPort runs before OnResize so that the root finds the new sizes; LayoutSplash works
    // from the viewport and does not depend on that order.
    mResizeListener = stage->addEventListener("resize", [this](engine::Event&) {
        LayoutSplash();
        MakeViewPort();
        if (mRoot)
            mRoot->OnResize();
    });
    mRoot->OnMobileLoadingScreenShowed([this]() { RemoveSplash(); });
    stage->addChild(mRoot);
}

void MobileStarter::MakeViewPort()
{
    const auto& stage = mApplication.stage();
    const int w = static_cast<int>(stage->viewPort().width);
    const int h = static_cast<int>(stage->viewPort().height);
    const StageSize size = LogicalStageSize(w, h);
    stage->setStageSize(static_cast<float>(size.width), static_cast<float>(size.height));
    ZestrelGame::SetScreenSize(w, h);
    VisibleStage::Width(size.width);
    VisibleStage::Height(size.height);
}

void MobileStarter::LayoutSplash()
{
    // Laid out in stage units of the screen's current size, which keep its proportions.
    const auto& stage = mApplication.stage();
    const StageSize size = LogicalStageSize(static_cast<int>(stage->viewPort().width), static_cast<int>(stage->viewPort().height));
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    const float side = std::max(w, h);
    // The scale goes back to 1 first, or width() and height() would include the previous pass's
    // scale and the new factor would be wrong.
    mSplashGradient->setScaleX(1);
    mSplashGradient->setScaleY(1);
    mSplashGradient->setScaleX(side / std::max(1.0f, mSplashGradient->width()));
    mSplashGradient->setScaleY(side / std::max(1.0f, mSplashGradient->height()));
    // The gradient covers a square of the longer side, centred so that the excess hangs over the
    // edges: on a 320 x 568 stage, x is (320 - 568) / 2 = -124.
    mSplashGradient->setX((w - side) / 2);
    mSplashGradient->setY((h - side) / 2);
    // Portrait fits the logo to 70 percent of the width, 224 of 320 units; landscape and square
    // fit it to half the height, 160 of 320.
    mSplashLogo->setScale(w < h ? 0.7f * w / mLogoWidth : 0.5f * h / mLogoHeight);
    mSplashLogo->setX((w - mSplashLogo->width()) / 2);
    mSplashLogo->setY((h - mSplashLogo->height()) / 2);
}

void MobileStarter::RemoveSplash()
{
    if (mSplashRemoved)
        return;
    mSplashRemoved = true;
    mSplash->removeFromParent();
}
