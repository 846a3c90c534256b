/*
 * Runs a vertical score bar: its cropped fill, its three stars and their rise at level entry.
 * MakeParts must come first, since the other steps work on its images. UpdateStars compares the
 * capped score with the one stored by the previous call to find the stars to light. For the entry,
 * PrepareStarsEntry notes the destinations and TweenStarsIn moves the stars there; in between,
 * mIsInLevelShowing keeps PlaceStarsOnMarks from disturbing them.
 */
#include "GamePlay/HUD/ScoreBar/ScoreBarCore.h"

#include "Common/Utils/ImageRoutines.h"
#include "GamePlay/HUD/StarReachedFX/StarReachedFX.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"

namespace {

// The last star must keep the longest time, because its arrival ends the entry for all three.
constexpr std::array<double, ScoreBarCore::STARS> STAR_RISE_TIMES = {0.3, 0.6, 0.8};

} // namespace

void ScoreBarCore::MakeParts(const std::shared_ptr<engine::Texture>& fill, const std::array<StarTextures, STARS>& stars)
{
    mStarTextures = stars;
    mFill = ImageRoutines::NewDefaultImage(fill, false);
    for (int n = 0; n < STARS; ++n) {
        mStars[Index(n)] = ImageRoutines::NewDefaultImage(stars[Index(n)].unlit, false);
        mWhiteStars[Index(n)] = ImageRoutines::NewDefaultImage(stars[Index(n)].white, false);
        mWhiteStars[Index(n)]->setVisible(false);
        mBursts[Index(n)] = std::make_shared<StarReachedFX>();
    }
}

double ScoreBarCore::SetProgressPercents(double p)
{
    // Scale and crop use the same fraction, so the picture is cut and not squashed. With a length
    // of 200, mProgressY 10 and p 0.25, the fill is 50 long, its top is at 160 and its texture
    // starts at v 0.75.
    const double length = mMaxProgressLength * p;
    const double top = mProgressY + mMaxProgressLength - length;
    mFill->setScaleY(static_cast<float>(p));
    mFill->setY(static_cast<float>(top));
    const auto v = static_cast<float>(1.0 - p);
    mFill->setTexCoords(0, 0, v);
    mFill->setTexCoords(1, 1, v);
    return top;
}

void ScoreBarCore::UpdateStars(const ScoreBarMath& math)
{
    const int capped = math.GetOutsideScore();
    for (int n = 0; n < STARS; ++n) {
        if (!math.Crossed(n, mCurrentScore, capped))
            continue;
        ShowLit(n);
        const auto& white = mWhiteStars[Index(n)];
        const auto& star = mStars[Index(n)];
        // An earlier flash would have left the alpha at 0, so it is restored before the white star
        // is shown.
        white->setAlpha(1);
        white->setVisible(true);
        const auto& burst = mBursts[Index(n)];
        const auto offset = BurstOffset(n);
        burst->X(star->x() + offset[0]);
        burst->Y(star->y() + offset[1]);
        std::weak_ptr<engine::Image> weakWhite = white;
        burst->Start([weakWhite] {
            const auto flash = weakWhite.lock();
            const auto clock = ZestrelGame::GamePlayJuggler();
            if (!flash || !clock)
                return;
            // The white star stays at full strength until the burst reports back, then fades and
            // is hidden.
            clock->tween(flash, 0.3)->fadeTo(0).setOnComplete([weakWhite] {
                if (const auto faded = weakWhite.lock())
                    faded->setVisible(false);
            });
        });
    }
    // Stored after the loop, so that one big jump in score tests all three stars against the same
    // old score and can light several.
    mCurrentScore = capped;
}

void ScoreBarCore::PlaceStarsOnMarks(const ScoreBarMath& math, double x)
{
    if (mIsInLevelShowing)
        return;
    for (int n = 0; n < STARS; ++n) {
        const auto y = static_cast<float>(math.MarkY(n, mProgressY, mMaxProgressLength));
        for (const auto& image : {mStars[Index(n)], mWhiteStars[Index(n)]}) {
            image->setX(static_cast<float>(x));
            image->setY(y);
        }
        // Without a maximum the bar has no scale to put marks on.
        mStars[Index(n)]->setVisible(math.HasScale());
        if (!math.HasScale())
            mWhiteStars[Index(n)]->setVisible(false);
    }
}

void ScoreBarCore::PrepareStarsEntry(const ScoreBarMath& math, double x, double lowestFraction)
{
    // The flag is lowered so that PlaceStarsOnMarks does its work even if an entry was already
    // running; the destinations are read from the positions it sets.
    mIsInLevelShowing = false;
    PlaceStarsOnMarks(math, x);
    mIsInLevelShowing = true;
    for (int n = 0; n < STARS; ++n) {
        auto& star = *mStars[Index(n)];
        mStarDestinations[Index(n)] = star.y();
        // With the bar's lower end at 210, a star 40 high and a fraction of 0.5, the rise starts
        // at y 190.
        star.setY(static_cast<float>(mProgressY + mMaxProgressLength - lowestFraction * star.height()));
    }
}

void ScoreBarCore::TweenStarsIn(const ScoreBarMath& math, double x, std::function<void()> onComplete)
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    for (int n = 0; n < STARS; ++n) {
        auto& tween = clock->tween(mStars[Index(n)], STAR_RISE_TIMES[Index(n)], engine::Transitions::EASE_OUT)
                          ->animate("y", mStarDestinations[Index(n)]);
        if (n != STARS - 1)
            continue;
        // The callback outlives this call, so it copies math and x, but it holds a bare this:
        // DeleteParts, which removes the star tweens, must run before the bar is destroyed.
        tween.setOnComplete([this, math, x, done = std::move(onComplete)] {
            mIsInLevelShowing = false;
            PlaceStarsOnMarks(math, x);
            if (done)
                done();
        });
    }
}

void ScoreBarCore::DeleteParts()
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    for (int n = 0; n < STARS; ++n) {
        // The null checks let this run even if MakeParts never did.
        if (mBursts[Index(n)])
            mBursts[Index(n)]->Delete();
        if (clock) {
            if (mStars[Index(n)])
                clock->removeTweens(mStars[Index(n)]);
            if (mWhiteStars[Index(n)])
                clock->removeTweens(mWhiteStars[Index(n)]);
        }
    }
}
