#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"

class ItemFallingData;
class VisibleItem;

// Plays one piece's path of a fall: speed that grows, a stretch while falling, a squash on
// landing, then the piece goes back into the grid at its last cell.
class ItemFallController : public engine::Animatable, public IDeleteable {
public:
    static constexpr double CELL_SPAWN_DELAY = 0.12;
    static constexpr double INITIAL_VELOCITY = 4;
    static constexpr double INITIAL_ACC = 80;
    static constexpr double AIR_RESISTANCE = 10;
    static constexpr int MAX_STEPS_TO_FALL_FOR_MAX_BOUNCING = 3;
    static constexpr double VERTICAL_STEP_DISTANCE = 1;
    static constexpr double DIAGONAL_STEP_DISTANCE = 1.4142135623730951;

    using Callback = std::function<void(ItemFallController&)>;

    ItemFallController();
    void Start(double delay, ItemFallingData& record, Callback onComplete);
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds) override;
    void Delete() override;

private:
    void AdvanceItemSpawn(double seconds);
    void StartFall();
    void AdvanceFall(double seconds);
    void OnFallComplete();
    void StartBouncing();
    void OnBounceFrame(const AnimationFrameData* frame);
    void TestSettled();
    void ReleaseEntryClip();
    double Strength() const;
    double CellCentre(double v) const;

    ItemFallingData* mRecord = nullptr;
    std::shared_ptr<VisibleItem> mItem;
    std::shared_ptr<SingleAnimation> mAcceleration;
    std::shared_ptr<SingleAnimation> mBouncing;
    int mStep = 0;
    double mVelocity = INITIAL_VELOCITY;
    double mAcc = INITIAL_ACC;
    double mDistance = 0;
    bool mSpawning = false;
    bool mFalling = false;
    bool mBouncingNow = false;
    bool mSpawnComplete = true;
    bool mFallComplete = true;
    bool mBounceComplete = true;
    double mDelay = 0;
    double mSpawnTime = 0;
    int mSoundToken = -1;
    bool mIsActive = false;
    // A new piece holds the field's clip until its top edge has come down onto the board.
    bool mHoldsEntryClip = false;
    Callback mOnComplete;
};
