/*
 * Keeps the countdown as a maximum and a number of counts done, so Reset can restore the full
 * count without being told it again. The counter joins no clock, so its owner must pass time to
 * advanceTime, or a started Decrement never completes.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "engine/anim/Animatable.h"

namespace engine {
class DisplayObjectContainer;
}
class RasterDigitText;

// The countdown of a full fire: its digits show the maximum less the counts done, and each
// count pulses them.
class FireCounter : public ISpriteChild, public engine::Animatable, public IDeleteable, public IPlacementUpdater {
public:
    static constexpr int NO_ACTION = 0;
    static constexpr int DECREMENTING = 1;
    static constexpr double PULSE_TIME = 0.25;

    FireCounter();

    void CounterCount(int max);
    // False on a new counter, which has a maximum of 1 and no counts done.
    bool IsZero() const { return mMovesDone == mCounterMax; }
    void Reset();
    void Decrement(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    const std::string& Text() const;
    // 1 at rest, up to 2.2 in the middle of a pulse.
    double DigitsScale() const;

    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void Delete() override;

private:
    // Must follow each change of mMovesDone or mCounterMax, as the text is not derived from them
    // by itself.
    void ShowValue();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<RasterDigitText> mCounterText;
    int mMovesDone = 0;
    int mCounterMax = 1;
    int mCurrentAction = NO_ACTION;
    // Seconds since the current pulse began.
    double mTime = 0;
    bool mIsActive = false;
    // Held only while a count runs, and emptied before it is called.
    std::function<void()> mOnComplete;
};
