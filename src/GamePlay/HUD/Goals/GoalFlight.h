#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Utils/Bezier2D.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "engine/anim/Animatable.h"
#include "engine/anim/Clock.h"
#include "engine/geom/Point.h"

// What every flight into a goal display shares: the curve that dips 20 right and 90 below
// the start before it turns to the target, the clock registration and the one landing call.
// Self gives its name, the progress along the curve at a share of the duration, and how the
// piece is placed and scaled there.
template <class Self, class Piece>
class GoalFlight : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<Self> {
public:
    using Callback = std::function<void(const std::shared_ptr<Self>&)>;

    void Reset()
    {
        mPiece.reset();
        mOnComplete = nullptr;
        mTime = 0;
        mTimeToFly = 0;
        mWasReseted = true;
    }
    void advanceTime(double seconds) override
    {
        if (mWasReseted) UtilFunctions::FatalError(std::string(Self::NAME) + "::advanceTime - is called but not initialized");
        mTime += seconds;
        const double progress = Self::Progress(mTimeToFly > 0 ? mTime / mTimeToFly : 1);
        mMoveBezier.Pos(progress, mHelperPoint);
        static_cast<Self*>(this)->Place(mHelperPoint, progress);
        if (progress < 1) return;
        if (const auto clock = GoalsShared::Clock()) clock->remove(this);
        auto done = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (done) done(this->shared_from_this());
    }
    bool WasReseted() const { return mWasReseted; }
    void Delete() override
    {
        if (const auto clock = GoalsShared::Clock()) clock->remove(this);
        mMoveBezier.Delete();
        mPiece.reset();
        mOnComplete = nullptr;
    }

protected:
    GoalFlight()
    {
        for (int i = 0; i < 3; ++i) mMoveBezier.AddPivotPointPos(0, 0);
    }
    // From where the piece stands in its container to (x, y) of that container.
    void Fly(const std::shared_ptr<Piece>& piece, double x, double y, double duration, Callback onComplete)
    {
        mPiece = piece;
        mTimeToFly = duration;
        mTime = 0;
        mOnComplete = std::move(onComplete);
        mMoveBezier.ResetPivotPoint(0, piece->X(), piece->Y());
        mMoveBezier.ResetPivotPoint(1, piece->X() + 20, piece->Y() + 90);
        mMoveBezier.ResetPivotPoint(2, x, y);
        mWasReseted = false;
        if (const auto clock = GoalsShared::Clock()) clock->add(this->shared_from_this());
    }

    std::shared_ptr<Piece> mPiece;
    double mTime = 0;

private:
    Bezier2D mMoveBezier;
    engine::Point mHelperPoint;
    double mTimeToFly = 0;
    bool mWasReseted = true;
    Callback mOnComplete;
};
