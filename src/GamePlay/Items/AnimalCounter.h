#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/anim/Animatable.h"

class RasterDigitText;

// The moves left before a burrowed animal acts, in a corner of its cell; each counted move
// pulses the number.
class AnimalCounter : public HUDSpriteChild<ISpriteChild, IDeleteable, IPlacementUpdater>, public engine::Animatable {
public:
    static constexpr int NO_ACTION = 0;
    static constexpr int DECREMENTING = 1;
    static constexpr double PULSE_TIME = 0.25;

    void CounterCount(int count);
    bool IsZero() const { return mMovesDone == mCounterMax; }
    int Shown() const { return mCounterMax - mMovesDone; }
    void Reset();
    void Decrement(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Show() { mSprite->setVisible(true); }
    void Hide() { mSprite->setVisible(false); }
    bool IsShown() const { return mSprite->visible(); }
    double TextScale() const;
    const RasterDigitText& Text() const { return *mCounterText; }
    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

protected:
    // owner: the class named by the fatal error of a second Decrement.
    explicit AnimalCounter(std::string owner);
    static double CellSize();

    std::shared_ptr<RasterDigitText> mCounterText;

private:
    void Redraw();

    std::string mOwner;
    int mMovesDone = 0;
    int mCounterMax = 0;
    int mCurrentAction = NO_ACTION;
    double mTime = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
