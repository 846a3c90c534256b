/*
 * Loads a world's pictures through the shared map image group and steers the loading screen around
 * it. loadMapBackground either reports from pictures already in memory or shows the screen and
 * starts a load that ends in OnLoaded. OnLoaded runs the complete hook, shows the hidden part and
 * hides the screen, whose own report runs the second hook. The callbacks hold the loader weakly,
 * so it must be owned by a shared_ptr, and they check mDeleted before using it.
 */
#include "Menu/MapLoader.h"

#include "Common/Resources/MapImagesResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Controllers/PlatformConfigController.h"
#include "LoadingScreens/MobileLoadingScreen.h"
#include "LoadingScreens/WebMapLoaderLoadingScreen.h"
#include "WhenContextExistCaller.h"
#include "ZestrelGame.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"

#include <string>

// One flag serves all loaders, so it can outlive the loader that raised it.
bool MapLoader::sMapIsLoading = false;

namespace {
void Call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

MapLoader::MapLoader()
{
    if (ZestrelGame::IsMobile())
        mLoadingScreen = std::make_shared<MobileLoadingScreen>();
    else
        mLoadingScreen = std::make_shared<WebMapLoaderLoadingScreen>();
}

MapLoader::~MapLoader() = default;

void MapLoader::SetParentSprite(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (mLoadingScreen)
        mLoadingScreen->SetParentSprite(parent);
}

void MapLoader::ShowPart()
{
    if (const auto part = mPart.lock())
        part->setVisible(true);
}

void MapLoader::loadMapBackground(int world, const std::shared_ptr<engine::DisplayObject>& partToHide)
{
    mWorld = world;
    mPart = partToHide;
    sMapIsLoading = true;
    mLoading = true;
    const auto images = ZestrelGame::MapImagesResourcesInstance();
    std::weak_ptr<MapLoader> self = weak_from_this();
    // The world is already in memory, so the loading screen is not shown and nothing is reloaded.
    if (images && images->LoadedWorld() == world) {
        const auto caller = ZestrelGame::WhenContextExistCallerInstance();
        auto complete = [self]() {
            const auto loader = self.lock();
            if (!loader || loader->mDeleted)
                return;
            loader->mTexturesReady = true;
            loader->ShowPart();
            Call(loader->mOnComplete);
        };
        auto hidden = [self]() {
            const auto loader = self.lock();
            if (!loader || loader->mDeleted)
                return;
            loader->ShowPart();
            loader->mLoading = false;
            sMapIsLoading = false;
            Call(loader->mOnHided);
        };
        // Both paths keep the order, complete before hidden; without a caller object both reports
        // run before this method returns.
        if (caller) {
            caller->AddCall(complete);
            caller->AddCall(hidden);
        } else {
            complete();
            hidden();
        }
        return;
    }
    if (mLoadingScreen)
        mLoadingScreen->ShowInstant();
    if (partToHide)
        partToHide->setVisible(false);
    if (!images) {
        OnLoaded();
        return;
    }
    images->RemoveResources();
    images->EnqueueResources(world);
    images->Load([self](double progress) {
        const auto loader = self.lock();
        // A late report for a map that is gone changes nothing but the loading flag.
        if (!loader || loader->mDeleted) {
            if (progress >= 1)
                sMapIsLoading = false;
            return;
        }
        if (progress >= 1)
            loader->OnLoaded();
    });
}

void MapLoader::OnLoaded()
{
    mMissingParts = 0;
    for (int k = 0; k < MapImagesResources::PARTS; ++k)
        if (!GetTexture(k)) {
            ++mMissingParts;
            engine::Log::warning("MapLoader: world " + std::to_string(mWorld) + " part " + std::to_string(k + 1)
                + " did not load; it is drawn as a plain fill");
        }
    // Set before the hook runs, so a hook that asks TexturesReady gets true.
    mTexturesReady = true;
    Call(mOnComplete);
    ShowPart();
    if (!mLoadingScreen) {
        mLoading = false;
        sMapIsLoading = false;
        Call(mOnHided);
        return;
    }
    std::weak_ptr<MapLoader> self = weak_from_this();
    // Registered before Hide, so that a screen that hides at once still reports. The flag is
    // cleared even when the loader is gone.
    mLoadingScreen->CallBackOnHided([self]() {
        sMapIsLoading = false;
        if (const auto loader = self.lock(); loader && !loader->mDeleted) {
            loader->mLoading = false;
            Call(loader->mOnHided);
        }
    });
    mLoadingScreen->Hide();
}

std::shared_ptr<engine::Texture> MapLoader::GetTexture(int k) const
{
    const auto images = ZestrelGame::MapImagesResourcesInstance();
    // The group is shared and may by now hold another world, whose pictures must not pass for this
    // one's. Index 0 asks for part1.
    if (!images || images->LoadedWorld() != mWorld)
        return nullptr;
    return images->ResManager()->GetTexture("part" + std::to_string(k + 1));
}

void MapLoader::OnResize()
{
    if (mLoadingScreen)
        mLoadingScreen->OnResize();
}

void MapLoader::Delete()
{
    if (mDeleted)
        return;
    mDeleted = true;
    const auto controller = ZestrelGame::PlatformConfigControllerInstance();
    const auto images = ZestrelGame::MapImagesResourcesInstance();
    if (controller && images && controller->GetCurrentConfig()->DisposeCurrentMapOnTransition())
        images->RemoveResources();
    mTexturesReady = false;
    // A load cut short by the page change must not keep the back key blocked.
    if (mLoading)
        sMapIsLoading = false;
    mLoading = false;
    if (mLoadingScreen)
        mLoadingScreen->Delete();
    mLoadingScreen.reset();
    mPart.reset();
    mOnComplete = nullptr;
    mOnHided = nullptr;
}
