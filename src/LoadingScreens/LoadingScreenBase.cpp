/*
 * Keeps the screen's content in one container under a black cover and shows or hides it by fading
 * that cover: to 0 reveals the content, to 1 blacks it out. Show attaches the container, resets
 * the progress and starts a fade whose end calls the showed function; Hide fades back, detaches
 * the container and then calls the hided function. Subclasses add their pictures and draw progress
 * through the virtual hooks, and load their own group through a shared static helper.
 */
#include "LoadingScreens/LoadingScreenBase.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/Constants/CommonConstants.h"
#include "Common/Resources/Base/SpriteSheetFilesParser.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

#include <cmath>

LoadingScreenBase::LoadingScreenBase()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mCover(engine::Quad::create(1500, 1500, 0x000000))
{
    mCover->setAlpha(1);
    mContainer->addChild(mCover);
}

LoadingScreenBase::~LoadingScreenBase()
{
    // A fade must not call back into a screen that is gone. The clock is the one the fade
    // ran on: at the program's end the root's slots may already be torn down.
    if (const auto clock = mFadeClock.lock())
        clock->removeTweens(mCover);
}

void LoadingScreenBase::AddContent(const std::shared_ptr<engine::DisplayObject>& object)
{
    // Inserting at the cover's index moves the cover up by one: [gradient, cover] with a logo
    // becomes [gradient, logo, cover].
    mContainer->addChildAt(object, mContainer->getChildIndex(mCover));
}

void LoadingScreenBase::SetProgress(double ratio)
{
    // NaN fails both comparisons below and would pass through unlimited.
    if (std::isnan(ratio))
        UtilFunctions::FatalError("Wrong progress value");
    mProgress = ratio < 0 ? 0 : (ratio > 1 ? 1 : ratio);
    OnProgress(mProgress);
}

void LoadingScreenBase::AttachContainer()
{
    if (auto parent = mParent.lock()) {
        parent->addChild(mContainer);
        return;
    }
    if (ZestrelGame* root = ZestrelGame::Instance())
        if (auto stage = root->stage())
            stage->addChild(mContainer);
}

void LoadingScreenBase::Show(double fadeTime)
{
    OnShowStarting();
    AttachContainer();
    OnResetProgress();
    FadeTo(0, fadeTime, true);
}

void LoadingScreenBase::ShowInstant()
{
    // Unlike Show, this calls neither OnShowStarting nor the showed function.
    AttachContainer();
    OnResetProgress();
    mCover->setAlpha(0);
}

void LoadingScreenBase::Hide(double fadeTime)
{
    FadeTo(1, fadeTime, false);
}

bool LoadingScreenBase::IsShown() const
{
    return mContainer->parent() != nullptr;
}

void LoadingScreenBase::FadeTo(double target, double time, bool showing)
{
    const auto clock = ZestrelGame::RootClock();
    if (!clock)
        return;
    // A fade still running stops; its callback never comes.
    clock->removeTweens(mCover);
    mFadeClock = clock;
    mFade = clock->tween(mCover, time);
    mFade->fadeTo(target);
    // The screen may be deleted before its fade ends.
    std::weak_ptr<engine::DisplayObjectContainer> container = mContainer;
    mFade->setOnComplete([this, container, showing]() {
        if (container.expired())
            return;
        if (showing) {
            if (mOnShowed)
                mOnShowed();
            return;
        }
        // Off the stage before the function is called, so IsShown is already false inside it.
        mContainer->removeFromParent();
        if (mOnHided)
            mOnHided();
    });
}

void LoadingScreenBase::OnNormalizeCoords()
{
    if (auto parent = mParent.lock())
        CoordinatesNormalization::NormalizeCoords(parent.get());
    // From the outside in, since a child's place on the stage depends on its parents.
    CoordinatesNormalization::NormalizeCoords(mContainer.get());
    NormalizeContent();
}

void LoadingScreenBase::Delete()
{
    if (const auto clock = mFadeClock.lock())
        clock->removeTweens(mCover);
    mFade.reset();
    mContainer->removeFromParent();
    // This takes out the cover too, so a deleted screen has nothing left to show.
    mContainer->removeChildren();
    mParent.reset();
    mOnShowed = nullptr;
    mOnHided = nullptr;
}

void LoadingScreenBase::LoadOwnGroup(std::shared_ptr<ResourceManager>& manager, bool& loaded, double scale,
    bool mipMaps, const std::string& group, const std::string& folder, const std::string& extraFile,
    std::function<void(double)> onProgress, std::function<void()> completion)
{
    if (manager) {
        // An existing manager means no new load; onProgress is not called then.
        if (completion)
            completion();
        return;
    }
    manager = ResourceManager::Create(scale, mipMaps);
    for (const std::string& file : SpriteSheetFilesParser::GetFileNamesForEqueuing(group))
        manager->Enqueue(UpdateAssets::getAssetUrl(folder + file));
    if (!extraFile.empty())
        manager->Enqueue(extraFile);
    // The flag is written when the queue ends, which may be after this call returns, so it has to
    // outlive the load; the mobile and web screens pass file-level variables.
    bool* done = &loaded;
    manager->LoadQueue([done, onProgress = std::move(onProgress), completion = std::move(completion)](double ratio) {
        if (onProgress)
            onProgress(ratio);
        // A repeated report of 1 must not run the completion twice.
        if (ratio < 1 || *done)
            return;
        *done = true;
        if (completion)
            completion();
    });
}
