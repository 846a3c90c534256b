/*
 * Declares a logo popup whose container holds both the title picture and the star burst. Show
 * starts a run, and onComplete follows when the two have finished.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "TouchableRequests.h"

#include <functional>
#include <memory>

namespace engine {
class Image;
}
class StarsExplosion;

// The title logo that pops up over the board, in a burst of stars, to open the bonus mode.
class ZestrelModeLogo : public LayerSpriteChild, public IPlacementUpdater, public IDeleteable {
public:
    ZestrelModeLogo();

    void Show(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    const std::shared_ptr<StarsExplosion>& Burst() const { return mBurst; }

    // Empty because Show reads the level's size each time and centres the container from it.
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mContainer; }

private:
    void TestDone();

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<engine::Image> mLogo;
    std::shared_ptr<StarsExplosion> mBurst;
    // The two Done flags belong to one run, while mIsActive guards against a second Show during
    // it.
    bool mLogoDone = false, mBurstDone = false, mIsActive = false;
    std::function<void()> mOnComplete;
    // The same id is used to report active and idle, which pairs the two reports.
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
