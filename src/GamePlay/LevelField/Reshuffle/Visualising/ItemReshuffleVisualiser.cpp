/*
 * Moves a piece by working out its place afresh from the elapsed time, and keeps finished movers
 * for reuse. Start takes the piece from the board and stores both cells as angle and radius about
 * the centre. advanceTime waits out the delay, asks PositionAt for a point in cell units and
 * converts it to sprite units. The piece is written to its new cell only on landing, just before
 * the callback. Start must not be called again until the piece has landed or Reset has run.
 */
#include "GamePlay/LevelField/Reshuffle/Visualising/ItemReshuffleVisualiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "engine/anim/Transitions.h"

using engine::Transitions;

// Cuts 0..1 into seven equal bands: 0.5 is not below 3/7 (0.43) but is below 4/7 (0.57), so it
// gives 4. The last return takes whatever is left, which keeps the result within
// 1..VARIANTS_COUNT.
int ItemReshuffleVisualiser::GetRandomAnimationVariant()
{
    const double r = RandomSource::Next();
    for (int k = 1; k < VARIANTS_COUNT; ++k)
        if (r < static_cast<double>(k) / VARIANTS_COUNT)
            return k;
    return VARIANTS_COUNT;
}

void ItemReshuffleVisualiser::Start(const FromToIntCoords& move, double cx, double cy, int variant, double delay,
                                    std::function<void()> onComplete)
{
    if (mActive)
        UtilFunctions::FatalError("ItemReshuffleVisualizer::Start - called when is active");
    if (variant < 1 || variant > VARIANTS_COUNT)
        UtilFunctions::FatalError("ItemReshuffleVisualizer::Start - animationVariant is invalid: " + std::to_string(variant));
    // Has to come before the assignments below, since it clears the callback, the delay and the
    // piece along with the elapsed time.
    Reset();
    mActive = true;
    mOnComplete = std::move(onComplete);
    mDelay = delay;
    mMove = move;
    mVariant = variant;
    if (const auto field = GamePlay::LevelFieldInstance()) {
        // The piece is held from here on, because another mover may land its own piece in this
        // cell before this one arrives.
        mItem = field->GetItem(move.xFrom, move.yFrom);
        // Moved above the pieces that stay.
        if (const auto parent = mItem->GetParent()) {
            mItem->RemoveFromParent();
            mItem->AddToParent(parent);
        }
        mMaxSide = std::max(field->LevelWidth(), field->LevelHeight());
    }
    mCx = cx;
    mCy = cy;
    // The cells in polar form: with the centre at (4, 4), a piece at (4, 0) has radius 4. The
    // curved paths change angle and radius separately.
    mAngleFrom = MathFunctions::GetVectorAngle(move.xFrom - cx, move.yFrom - cy);
    mRadiusFrom = MathFunctions::Distance2DParam(move.xFrom, move.yFrom, cx, cy);
    mAngleTo = MathFunctions::GetVectorAngle(move.xTo - cx, move.yTo - cy);
    mRadiusTo = MathFunctions::Distance2DParam(move.xTo, move.yTo, cx, cy);
    // Variant 7 has three legs and gets 0.3 s more: 0.8 to 1.1 s against 0.5 to 0.8 s, for draws
    // in 0..1.
    mTotal = (variant == 7 ? 0.8 : 0.5) + RandomSource::Next() * 0.3;
}

void ItemReshuffleVisualiser::Polar(double angle, double radius, double& x, double& y) const
{
    x = mCx + radius * std::cos(angle);
    y = mCy + radius * std::sin(angle);
}

void ItemReshuffleVisualiser::Line(double ax, double ay, double bx, double by, double f, double& x, double& y) const
{
    // An easing that leaves 0..1 is cut here, so on straight paths the piece waits at the end
    // point instead of overshooting it.
    f = std::clamp(f, 0.0, 1.0);
    x = ax + (bx - ax) * f;
    y = ay + (by - ay) * f;
}

void ItemReshuffleVisualiser::PositionAt(double p, double& x, double& y) const
{
    constexpr double PI = std::numbers::pi;
    const double sx = mMove.xFrom, sy = mMove.yFrom, tx = mMove.xTo, ty = mMove.yTo;
    switch (mVariant) {
    case 1:
    case 2:
    case 3:
        // The shared first half is a half turn inwards. At p = 0.5 the radius is 0, so the second
        // half can leave the centre at a different angle without a jump.
        if (p <= 0.5) {
            const double e = Transitions::easeIn(2 * p);
            Polar(mAngleFrom + PI * e, mRadiusFrom * (1 - e), x, y);
        } else if (mVariant == 1) {
            Polar(mAngleTo, mRadiusTo * Transitions::easeOut(2 * p - 1), x, y);
        } else if (mVariant == 2) {
            // Polar does not clamp, so an easing above 1 carries the piece past its cell before it
            // settles.
            Polar(mAngleTo, mRadiusTo * Transitions::easeOutBack(2 * p - 1), x, y);
        } else {
            const double e = Transitions::easeOut(2 * p - 1);
            // Starts opposite the target's direction and adds a half turn, so the angle ends a
            // full turn on from mAngleTo, which is the same direction.
            Polar(mAngleTo + PI + PI * e, mRadiusTo * e, x, y);
        }
        return;
    case 4:
        Line(sx, sy, tx, ty, Transitions::easeInOutBack(p), x, y);
        return;
    case 5:
        if (p <= 0.5)
            Line(sx, sy, mCx, mCy, Transitions::easeInOut(2 * p), x, y);
        else
            Line(mCx, mCy, tx, ty, Transitions::easeInOut(2 * p - 1), x, y);
        return;
    case 6:
        if (p <= 0.5)
            Line(sx, sy, mCx, mCy, Transitions::easeIn(2 * p), x, y);
        else
            Line(mCx, mCy, tx, ty, Transitions::easeOut(2 * p - 1), x, y);
        return;
    default: {
        // mMaxSide is a double, so a side of 9 gives 4.5. The first third brings each piece to
        // this radius whatever its start, the second spirals it into the centre, and the last goes
        // straight to the cell.
        const double half = mMaxSide / 2;
        if (p <= 1.0 / 3) {
            const double e = Transitions::easeInOut(3 * p);
            Polar(mAngleFrom + 0.2 * PI * e, mRadiusFrom + (half - mRadiusFrom) * e, x, y);
        } else if (p <= 2.0 / 3) {
            const double e = Transitions::easeInOut(3 * p - 1);
            // The angle goes on from the 0.2 PI reached in the first third, so the two legs join
            // without a jump.
            Polar(mAngleFrom + 0.2 * PI + 0.2 * PI * e, half * (1 - e), x, y);
        } else {
            Line(mCx, mCy, tx, ty, Transitions::easeOutBack(3 * p - 2), x, y);
        }
    }
    }
}

void ItemReshuffleVisualiser::advanceTime(double seconds)
{
    if (!mActive)
        return;
    // The delay is left negative once it has run out, so every later step goes straight on to the
    // flight.
    mDelay -= seconds;
    if (mDelay >= 0)
        return;
    mElapsed += seconds;
    const double p = mElapsed / mTotal;
    const auto field = GamePlay::LevelFieldInstance();
    if (!field || !mItem)
        return;
    if (p > 1) {
        field->SetItemByLevelCoords(mMove.xTo, mMove.yTo, mItem);
        mItem->SetInLevelPos(mMove.xTo, mMove.yTo);
        mItem->SetPos(field->LevelCoordToSpriteCoord(mMove.xTo), field->LevelCoordToSpriteCoord(mMove.yTo));
        // State is cleared before the callback, because the last mover's callback returns the
        // movers to the pool, which resets this one too. Nothing here may use the fields after
        // that call.
        mActive = false;
        mItem.reset();
        GamePlay::TakeAndCall(mOnComplete);
        return;
    }
    double x = 0, y = 0;
    PositionAt(p, x, y);
    mItem->SetPos(field->LevelCoordToSpriteCoord(x), field->LevelCoordToSpriteCoord(y));
}

void ItemReshuffleVisualiser::Reset()
{
    mActive = false;
    mOnComplete = nullptr;
    mDelay = 0;
    mElapsed = 0;
    mItem.reset();
}

void ItemReshuffleVisualiser::Delete()
{
    Reset();
}

std::shared_ptr<ItemReshuffleVisualiser> ItemReshuffleVisualiserPool::GetInstanceFromPool()
{
    if (mPool.empty())
        return std::make_shared<ItemReshuffleVisualiser>();
    auto mover = std::move(mPool.back());
    mPool.pop_back();
    return mover;
}

// The reset drops the piece and the callback, so a spare mover keeps neither alive. Release a
// mover once per use: a second entry in the pool would hand the same object out twice.
void ItemReshuffleVisualiserPool::ReleaseToPool(const std::shared_ptr<ItemReshuffleVisualiser>& mover)
{
    mover->Reset();
    mPool.push_back(mover);
}

void ItemReshuffleVisualiserPool::Delete()
{
    for (const auto& mover : mPool)
        mover->Delete();
    mPool.clear();
}
