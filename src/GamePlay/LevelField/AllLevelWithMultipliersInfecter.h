#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"
#include "engine/anim/Animatable.h"

class BerryItem;

// The seeds' wave: every plain berry gains one multiplier step, cell (x, y) at
// 2·x·y / (W·H) seconds after the start, so the wave spreads from the top and left edges to
// the bottom right corner.
class AllLevelWithMultipliersInfecter : public engine::Animatable, public IDeleteable {
public:
    static constexpr double WAVE_SPEED = 0.5;

    AllLevelWithMultipliersInfecter(int width, int height);

    void DiagonalInfect(std::function<void()> onComplete);
    bool IsActive() const { return mActive; }
    void advanceTime(double seconds) override;
    void Delete() override;

private:
    void OnItemMultiplied(const std::shared_ptr<BerryItem>& berry);
    void Finish();
    // Whether the level's goals let the berry's colour count more.
    static bool MayMultiply(int type);

    int mWidth;
    int mHeight;
    std::vector<double> mDelays;
    int mItemsToComplete = 0;
    bool mActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
