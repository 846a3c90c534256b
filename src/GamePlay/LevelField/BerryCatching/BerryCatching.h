#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "TouchableRequests.h"

#include "engine/geom/Rectangle.h"

#include <functional>
#include <memory>

class BonusResources;
class ControlledMixer;
class LevelItemsCatching;
class MovesLeftBonusItems;
class ZestrelModeLogo;

// The end-of-level bonus mode: logo, mixer, the board's berries thrown to it, then one
// big berry per move left; calls back once all of that is over.
class BerryCatching : public LayerSpriteChild, public IPlacementUpdater, public IDeleteable {
public:
    BerryCatching();

    void Start(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }

    const std::shared_ptr<LevelItemsCatching>& LevelItemsCatchingInstance() const { return mBoardCatch; }
    const std::shared_ptr<ZestrelModeLogo>& ZestrelLogoInstance() const { return mLogo; }
    const std::shared_ptr<ControlledMixer>& ControlledMixerInstance() const { return mMixer; }
    const std::shared_ptr<MovesLeftBonusItems>& MovesLeftBonusItemsInstance() const { return mMoveBonuses; }
    // The running level's mixer, or none outside a level.
    static std::shared_ptr<ControlledMixer> CurrentMixer();
    // A falling piece's catch test: inside the mixer's rectangle it is caught, the mixer
    // sounds through the piece's slot and dips by the strength. True when caught.
    static bool TryCatch(const engine::Rectangle& box, double strength, int soundSlot);

    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mLayer; }

private:
    void OnMixerShown();
    void StartCatching();
    void TestComplete();
    void FinalStep();
    static void SetFastPlaySpeed(double multiplier);

    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::shared_ptr<BonusResources> mResources;
    std::shared_ptr<ZestrelModeLogo> mLogo;
    std::shared_ptr<LevelItemsCatching> mBoardCatch;
    std::shared_ptr<ControlledMixer> mMixer;
    std::shared_ptr<MovesLeftBonusItems> mMoveBonuses;
    bool mBoardCatchComplete = false, mMoveBonusesComplete = false, mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
