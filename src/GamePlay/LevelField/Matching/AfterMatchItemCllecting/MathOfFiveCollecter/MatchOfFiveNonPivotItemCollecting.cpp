/*
 * Moves one board piece to an end point and reports when it is there. Start records the cell, both
 * points and a random wait; advanceTime uses up the wait, then writes an interpolated position to
 * the field on each step.
 */
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/MatchOfFiveNonPivotItemCollecting.h"

#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/IMatchOfFiveField.h"

void MatchOfFiveNonPivotItemCollecting::Start(std::shared_ptr<IMatchOfFiveField> field, int fromX, int fromY, const engine::Point& end,
                                              std::function<void(MatchOfFiveNonPivotItemCollecting&)> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("MatchOfFiveNonPivotItemCollecting::Start - called when is active");
    mIsActive = true;
    mField = field;
    mItemX = fromX;
    mItemY = fromY;
    mStart = field->PiecePosition(fromX, fromY);
    mEnd = end;
    mTimeDelay = RandomSource::Next() * MAX_DELAY;
    mTimeElapsed = 0;
    mOnComplete = std::move(onComplete);
}

void MatchOfFiveNonPivotItemCollecting::advanceTime(double seconds)
{
    if (!mIsActive) return;
    // The step that ends the wait also counts in full as flight time: with 0.05 s left, a step of
    // 0.1 s starts the flight at 0.1 s.
    mTimeDelay -= seconds;
    if (mTimeDelay > 0) return;
    mTimeElapsed += seconds;
    const double t = mTimeElapsed / FLIGHT_TIME;
    // Cubing makes the start slow: after 0.25 s t is 0.5, but only 0.125 of the way is covered.
    const double eased = t * t * t;
    // The finishing step writes no position, so the piece stays where the previous step put it
    // until the handler deals with it.
    if (eased > 1) {
        mIsActive = false;
        // Emptied before the call, so a handler that starts this flight again keeps its new
        // callback.
        auto onComplete = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (onComplete) onComplete(*this);
        return;
    }
    if (auto field = mField.lock()) {
        field->SetPiecePosition(mItemX, mItemY,
                                engine::Point(static_cast<float>(mStart.x + (mEnd.x - mStart.x) * eased),
                                              static_cast<float>(mStart.y + (mEnd.y - mStart.y) * eased)));
    }
}

void MatchOfFiveNonPivotItemCollecting::Delete()
{
    // Ends the flight without calling back and leaves the piece where it is.
    mIsActive = false;
    mOnComplete = nullptr;
}
