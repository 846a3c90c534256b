#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "engine/anim/Animatable.h"

class RasterDigitText;

// The moves left before the fox wakes, at the cell's bottom-right corner; each counted move
// pulses it.
class FoxCounter : public LayerSpriteChild, public IDeleteable, public IPlacementUpdater, public engine::Animatable {
public:
    static constexpr int NO_ACTION = 0;
    static constexpr int DECREMENTING = 1;
    static constexpr double PULSE_TIME = 0.25;

    FoxCounter();

    void CounterCount(int count);
    bool IsZero() const { return mMovesDone == mCounterMax; }
    int Shown() const { return mCounterMax - mMovesDone; }
    void Reset();
    void Decrement(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Show();
    void Hide();
    bool IsShown() const;
    double TextScale() const;
    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    void Redraw();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<RasterDigitText> mCounterText;
    int mMovesDone = 0;
    int mCounterMax = 0;
    int mCurrentAction = NO_ACTION;
    double mTime = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
