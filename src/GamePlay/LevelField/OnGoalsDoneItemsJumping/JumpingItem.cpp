/*
 * Plays a timed jump on one piece in three parts: a squash, a hop and a softer landing. Start
 * records the rest position and advanceTime derives scale and height from the elapsed time alone.
 */
#include "GamePlay/LevelField/OnGoalsDoneItemsJumping/JumpingItem.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/VisibleItem.h"
#include "engine/display/DisplayObjectContainer.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double DURATION = 0.6;
} // namespace

void JumpingItem::Start(const std::shared_ptr<VisibleItem>& piece, double delay, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("JumpingItem::Start - called when is active");
    mIsActive = true;
    mPiece = piece;
    mOnComplete = std::move(onComplete);
    mHeight = piece->GetSprite()->height();
    mStartX = piece->X();
    mStartY = piece->Y();
    mDelay = delay;
    mElapsed = 0;
}

void JumpingItem::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mDelay -= seconds;
    if (mDelay > 0)
        return;
    // The step that uses up the delay counts in full: with a delay of 0.15 and steps of 0.1, the
    // second step sets mElapsed to 0.1.
    mElapsed += seconds;
    const double u = mElapsed / DURATION;
    double sx = 1, sy = 1, y = mStartY;
    if (u < 0.3) {
        // A half sine starts and ends at zero, so the parts join without a jump. For height 60 at
        // u = 0.15, s is 1: the scale is 1.2 by 0.8 and y moves by 6.
        const double s = std::sin(u / 0.3 * std::numbers::pi);
        sx = 1 + 0.2 * s, sy = 1 - 0.2 * s, y = mStartY + mHeight * 0.1 * s;
    } else if (u < 0.7) {
        const double s = std::sin((u - 0.3) / 0.4 * std::numbers::pi);
        sx = 1 - 0.06 * s, sy = 1 + 0.06 * s, y = mStartY - 7 * s;
    } else if (u < 1) {
        const double s = std::sin((u - 0.7) / 0.3 * std::numbers::pi);
        sx = 1 + 0.1 * s, sy = 1 - 0.1 * s, y = mStartY + mHeight * 0.05 * s;
    }
    // From u = 1 on, the defaults apply, so even a long last step leaves the piece exactly at
    // rest.
    mPiece->SetScale(sx, sy);
    mPiece->SetPos(mStartX, y);
    if (u < 1)
        return;
    mIsActive = false;
    auto callback = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (callback)
        callback();
}

void JumpingItem::Delete()
{
    mPiece.reset();
    mOnComplete = nullptr;
    mIsActive = false;
}
