#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/anim/Animatable.h"

class RasterDigitText;

// The moves left until the mole steals, in the top-right corner of its cell.
class MoleCounter : public HUDSpriteChild<ISpriteChild, IDeleteable, IPlacementUpdater>, public engine::Animatable {
public:
    static constexpr int NO_ACTION = 0;
    static constexpr int DECREMENTING = 1;
    static constexpr double PULSE_TIME = 0.25;

    MoleCounter();
    void CounterCount(int count);
    bool IsZero() const { return mMovesDone == mCounterMax; }
    void Reset();
    void Decrement(std::function<void()> onComplete);
    void Show() { mSprite->setVisible(true); }
    void Hide() { mSprite->setVisible(false); }
    bool IsShown() const { return mSprite->visible(); }
    bool IsActive() const { return mIsActive; }
    const RasterDigitText& Text() const { return *mCounterText; }
    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void Redraw();

    std::shared_ptr<RasterDigitText> mCounterText;
    int mMovesDone = 0;
    int mCounterMax = 0;
    int mCurrentAction = NO_ACTION;
    double mTime = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
