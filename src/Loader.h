#pragma once

#include "Common/Interfaces/IPlacementUpdater.h"
#include "LoadProgress.h"

#include <functional>
#include <memory>

class ILoadingScreen;

// Loads the resource groups of a page behind the loading screen and tells the root when
// the page can be built.
class Loader : public IPlacementUpdater, public std::enable_shared_from_this<Loader> {
public:
    static constexpr double SOCIAL_DATA_PROGRESS_PART = 0.2;
    // Wait between the end of the load and the loading screen's hide.
    static constexpr double HIDE_DELAY = 0.15;
    // The page's mark of the first frame drawn with the loading screen up.
    static constexpr const char* START_MARK = "zestrel-first-frame";

    static std::shared_ptr<Loader> Create();

    void CallbackOnComplete(std::function<void()> callback) { mOnCompleted = std::move(callback); }
    void EnqueueSharedResources();
    void EnqueueMenuResources();
    void EnqueueGamePlayResources();
    void RemoveMenuResources();
    void RemoveGamePlayResources();
    void StartLoad(double fadeTime = 0.5);

    void OnResize() override;
    void OnNormalizeCoords() override;

    const std::shared_ptr<ILoadingScreen>& LoadingScreen() const { return mLoadingScreen; }
    const LoadProgress& Progress() const { return mProgress; }
    bool IsFirstLoading() const { return mIsFirstLoading; }

private:
    Loader() = default;
    void Setup();
    void OnLoadingScreenShowed();
    void OnScaledProgress(double ratio);
    void OnIndependentProgress(double ratio);
    void OnPlayerDataProgress(double ratio);
    void ReportProgress();
    void TryComplete();

    std::shared_ptr<ILoadingScreen> mLoadingScreen;
    bool mMenuResourcesEnqueued = false;
    bool mGamePlayResourcesEnqueued = false;
    bool mIsFirstLoading = true;
    std::function<void()> mOnCompleted;
    bool mAssetsLoaded = false;
    bool mSocialDataLoaded = false;
    bool mScaledDone = false;
    bool mCompleting = false;
    LoadProgress mProgress;
};
