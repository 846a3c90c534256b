/*
 * Runs a page load from queue to callback: resource groups are queued first, then StartLoad shows
 * the loading screen, and the load itself begins once that screen reports it is up.
 * Scale-dependent files load first and their end starts the scale-independent ones, while on a
 * first load the player's data may report alongside. When both sides are done the screen is hidden
 * after a short delay, and its hided callback calls the completion function. The callbacks hold
 * the loader weakly, so a late report after its end does nothing.
 */
#include "Loader.h"

#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Resources/CharactersResources.h"
#include "Common/Resources/MapUIResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SharedResources.h"
#include "Controllers/PlatformConfigController.h"
#include "LoadingScreens/MobileLoadingScreen.h"
#include "LoadingScreens/WebLoadingScreen.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/app/StartMarks.h"

std::shared_ptr<Loader> Loader::Create()
{
    std::shared_ptr<Loader> loader(new Loader());
    // Setup needs weak_from_this, which is empty until a shared_ptr owns the loader, so it cannot
    // run in the constructor.
    loader->Setup();
    return loader;
}

void Loader::Setup()
{
    if (ZestrelGame::IsMobile())
        mLoadingScreen = std::make_shared<MobileLoadingScreen>();
    else
        mLoadingScreen = std::make_shared<WebLoadingScreen>();
    // The loader owns the screen and the screen keeps these functions; a strong pointer in them
    // would keep both alive for good.
    std::weak_ptr<Loader> self = weak_from_this();
    mLoadingScreen->CallBackOnShowed([self]() {
        if (auto loader = self.lock())
            loader->OnLoadingScreenShowed();
    });
    mLoadingScreen->CallBackOnHided([self]() {
        auto loader = self.lock();
        if (!loader)
            return;
        if (loader->mOnCompleted)
            loader->mOnCompleted();
    });
}

namespace {
std::shared_ptr<PlatformConfig> Policy()
{
    const auto controller = ZestrelGame::PlatformConfigControllerInstance();
    return controller ? controller->GetCurrentConfig() : std::make_shared<PlatformConfig>();
}
} // namespace

void Loader::EnqueueSharedResources()
{
    ZestrelGame::SharedResourcesInstance()->EnqueueResources();
    ZestrelGame::PopupsResourcesInstance()->EnqueueResources();
    ZestrelGame::PopupAssetsResourcesInstance()->EnqueueResources();
    ZestrelGame::CharactersResourcesInstance()->EnqueueResources();
    ZestrelGame::MapUIResourcesInstance()->EnqueueResources();
}

void Loader::EnqueueMenuResources()
{
    // Sheets dropped at each page change must be queued again each time; sheets that are kept are
    // queued only on the first call.
    if (Policy()->DisposeSpriteSheetsOnTransition() || !mMenuResourcesEnqueued)
        ZestrelGame::MenuResourcesInstance()->EnqueueResources();
    mMenuResourcesEnqueued = true;
}

void Loader::EnqueueGamePlayResources()
{
    const auto group = ZestrelGame::GamePlayResourcesInstance();
    const bool backgroundLoaded = group->BackgroundForCurrentLocationIsLoaded();
    const auto policy = Policy();
    if (policy->DisposeGameplayBackground() == PlatformConfig::DISPOSE_ONLY_OLD_GAMEPLAY_BACKGROUNDS)
        group->RemoveAllLoadedBackgroundButCurrent();
    if (policy->DisposeSpriteSheetsOnTransition() || !mGamePlayResourcesEnqueued)
        group->EnqueueResources();
    // Tested apart from the sheets: with kept sheets a later level still queues its location's
    // background if that is not loaded.
    if (!backgroundLoaded)
        group->EnqueueBackgroundForCurrentLocation();
    mGamePlayResourcesEnqueued = true;
}

void Loader::RemoveMenuResources()
{
    // The enqueued flag stays set; under this same policy EnqueueMenuResources queues the group
    // again without it.
    if (Policy()->DisposeSpriteSheetsOnTransition())
        ZestrelGame::MenuResourcesInstance()->RemoveResources();
}

void Loader::RemoveGamePlayResources()
{
    const auto policy = Policy();
    const auto group = ZestrelGame::GamePlayResourcesInstance();
    if (policy->DisposeSpriteSheetsOnTransition())
        group->RemoveResources();
    if (policy->DisposeGameplayBackground() == PlatformConfig::DISPOSE_ALL_GAMEPLAY_BACKGROUNDS)
        group->RemoveAllLoadedBackgrounds();
}

void Loader::StartLoad(double fadeTime)
{
    const auto resources = ZestrelGame::ResourcesInstance();
    if (resources && resources->ResManager()->EnqueuedResources() > 0) {
        mLoadingScreen->Show(fadeTime);
        return;
    }
    // With an empty queue no screen appears and the completion function runs inside this call, so
    // it has to be set before StartLoad.
    if (mOnCompleted)
        mOnCompleted();
}

void Loader::OnLoadingScreenShowed()
{
    // One loader serves many loads, so the flags of the last one are cleared here; a flag left set
    // would end the new load early or stop its second stage.
    mAssetsLoaded = false;
    mSocialDataLoaded = false;
    mScaledDone = false;
    mCompleting = false;
    double share = 0;
    if (mIsFirstLoading) {
        // The first picture of the game a player sees.
        engine::StartMarks::markAfterNextFrame(START_MARK);
        if (!ZestrelGame::IsMobile())
            share = SOCIAL_DATA_PROGRESS_PART;
        else if (const auto facebook = ZestrelGame::FacebookInstance(); facebook && facebook->isLoggedIn())
            share = SOCIAL_DATA_PROGRESS_PART;
    }
    const auto resources = ZestrelGame::ResourcesInstance();
    mProgress.Start(resources->ResManager()->QueuedFileCount(), resources->ScaleIndependentResManager()->QueuedFileCount(),
        share);
    std::weak_ptr<Loader> self = weak_from_this();
    resources->Load([self](double ratio) {
        if (auto loader = self.lock())
            loader->OnScaledProgress(ratio);
    });
    if (share > 0) {
        GameDates::getInstance()->CallbackOnProgress([self](double ratio) {
            if (auto loader = self.lock())
                loader->OnPlayerDataProgress(ratio);
        });
    } else {
        // No player data to wait for: TryComplete then depends on the assets alone.
        mSocialDataLoaded = true;
    }
}

void Loader::OnScaledProgress(double ratio)
{
    mProgress.ReportScaled(ratio);
    ReportProgress();
    // Another report of 1 must not start the second stage again.
    if (ratio < 1 || mScaledDone)
        return;
    mScaledDone = true;
    std::weak_ptr<Loader> self = weak_from_this();
    ZestrelGame::ResourcesInstance()->LoadScaleIndependentResources([self](double independent) {
        if (auto loader = self.lock())
            loader->OnIndependentProgress(independent);
    });
}

void Loader::OnIndependentProgress(double ratio)
{
    mProgress.ReportIndependent(ratio);
    ReportProgress();
    if (ratio < 1 || mAssetsLoaded)
        return;
    mAssetsLoaded = true;
    TryComplete();
}

void Loader::OnPlayerDataProgress(double ratio)
{
    mProgress.ReportPlayerData(ratio);
    ReportProgress();
    if (ratio < 1 || mSocialDataLoaded)
        return;
    mSocialDataLoaded = true;
    TryComplete();
}

void Loader::ReportProgress()
{
    // With the assets done and a share of 0.2 half reported, the screen gets 0.8 + 0.2 * 0.5 =
    // 0.9.
    mLoadingScreen->SetProgress(mProgress.Value());
}

void Loader::TryComplete()
{
    // Both sides call this when they finish; the first to end returns here and the last one goes
    // on.
    if (!mAssetsLoaded || !mSocialDataLoaded || mCompleting)
        return;
    mCompleting = true;
    if (mIsFirstLoading) {
        // Cleared before the root is told, so code run from there already sees IsFirstLoading as
        // false.
        mIsFirstLoading = false;
        if (ZestrelGame* root = ZestrelGame::Instance())
            root->SharedResourcesLoaded();
    }
    std::weak_ptr<Loader> self = weak_from_this();
    if (const auto clock = ZestrelGame::RootClock())
        clock->delayCall(
            [self]() {
                if (auto loader = self.lock())
                    loader->mLoadingScreen->Hide();
            },
            HIDE_DELAY);
}

void Loader::OnResize()
{
    mLoadingScreen->OnResize();
}

void Loader::OnNormalizeCoords()
{
    mLoadingScreen->OnNormalizeCoords();
}
