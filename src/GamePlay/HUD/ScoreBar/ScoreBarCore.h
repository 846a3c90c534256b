#pragma once

#include "GamePlay/HUD/ScoreBar/ScoreBarMath.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
class DisplayObjectContainer;
class Image;
class Texture;
}
class StarReachedFX;

// What the mobile and the web score bar share: a fill cropped by its texture coordinates,
// three star marks with their white flashes and bursts, the lighting of a star when the
// capped score crosses its threshold, and the stars' rise at level entry.
class ScoreBarCore {
public:
    static constexpr int STARS = 3;

    ScoreBarCore(const ScoreBarCore&) = delete;
    ScoreBarCore& operator=(const ScoreBarCore&) = delete;

    int CurrentScore() const { return mCurrentScore; }
    double ProgressY() const { return mProgressY; }
    double MaxProgressLength() const { return mMaxProgressLength; }
    bool IsInLevelShowing() const { return mIsInLevelShowing; }
    const std::shared_ptr<engine::Image>& Fill() const { return mFill; }
    const std::shared_ptr<engine::Image>& StarImage(int n) const { return mStars[Index(n)]; }
    const std::shared_ptr<engine::Image>& WhiteStar(int n) const { return mWhiteStars[Index(n)]; }
    const std::shared_ptr<StarReachedFX>& Burst(int n) const { return mBursts[Index(n)]; }

protected:
    struct StarTextures {
        std::shared_ptr<engine::Texture> unlit, white, lit;
    };

    ScoreBarCore() = default;
    ~ScoreBarCore() = default;

    static std::size_t Index(int n) { return static_cast<std::size_t>(n); }

    // Makes the fill and the six star images (not yet added anywhere) and the bursts.
    void MakeParts(const std::shared_ptr<engine::Texture>& fill, const std::array<StarTextures, STARS>& stars);
    // The fill shows the lower fraction p of its texture, growing up from the bar's end.
    // Returns the fill's top y.
    double SetProgressPercents(double p);
    // Lights the stars the capped score has crossed since the last call.
    void UpdateStars(const ScoreBarMath& math);
    // Places every star and its white twin on its mark (skipped during the entry).
    void PlaceStarsOnMarks(const ScoreBarMath& math, double x);
    void PrepareStarsEntry(const ScoreBarMath& math, double x, double lowestFraction);
    void TweenStarsIn(const ScoreBarMath& math, double x, std::function<void()> onComplete);
    void DeleteParts();

    // A star lights: the bar swaps its picture.
    virtual void ShowLit(int n) = 0;
    virtual std::array<double, 2> BurstOffset(int n) const = 0;

    std::array<StarTextures, STARS> mStarTextures;
    std::shared_ptr<engine::Image> mFill;
    std::array<std::shared_ptr<engine::Image>, STARS> mStars;
    std::array<std::shared_ptr<engine::Image>, STARS> mWhiteStars;
    std::array<std::shared_ptr<StarReachedFX>, STARS> mBursts;
    std::array<double, STARS> mStarDestinations{};
    double mProgressY = 0;
    double mMaxProgressLength = 0;
    int mCurrentScore = 0;
    bool mIsInLevelShowing = false;
};
