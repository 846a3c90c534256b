#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Structs/FromToIntCoords.h"

class VisibleItem;

// Carries one piece from its old cell to its new one along one of seven paths about the
// board's centre, after a short wait.
class ItemReshuffleVisualiser : public IDeleteable {
public:
    static constexpr int VARIANTS_COUNT = 7;

    void Start(const FromToIntCoords& move, double cx, double cy, int variant, double delay, std::function<void()> onComplete);
    void advanceTime(double seconds);
    void Reset();
    void Delete() override;
    bool IsActive() const { return mActive; }

    static int GetRandomAnimationVariant();
    // The piece's place, in cell units, at progress p (0..1) of the variant's path.
    void PositionAt(double p, double& x, double& y) const;

private:
    void Polar(double angle, double radius, double& x, double& y) const;
    void Line(double ax, double ay, double bx, double by, double f, double& x, double& y) const;

    FromToIntCoords mMove;
    std::shared_ptr<VisibleItem> mItem;
    double mCx = 0, mCy = 0;
    double mAngleFrom = 0, mRadiusFrom = 0, mAngleTo = 0, mRadiusTo = 0;
    double mMaxSide = 0;
    double mDelay = 0, mElapsed = 0, mTotal = 0;
    int mVariant = 1;
    bool mActive = false;
    std::function<void()> mOnComplete;
};

// Spare movers, reused from one reshuffle to the next.
class ItemReshuffleVisualiserPool : public IDeleteable {
public:
    std::shared_ptr<ItemReshuffleVisualiser> GetInstanceFromPool();
    void ReleaseToPool(const std::shared_ptr<ItemReshuffleVisualiser>& mover);
    void Delete() override;

private:
    std::vector<std::shared_ptr<ItemReshuffleVisualiser>> mPool;
};
