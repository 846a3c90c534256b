/*
 * Holds the state of a collecting sequence that is spread over time: Start takes a cell and a
 * completion, and time enters through advanceTime. The gathering is split into
 * MatchOfFiveNonPivotItemCollecting flights kept by value, and their completion has the same
 * parameter as OnNonItemCollectingComplete. The later stages have their own flags, elapsed times
 * and end points, so progress lives in these fields between steps. Display objects are held as
 * shared pointers, while the field is only observed.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/MatchOfFiveNonPivotItemCollecting.h"
#include "engine/anim/Animatable.h"
#include "engine/geom/Point.h"

namespace engine {
class DisplayObjectContainer;
class FrameClip;
class Image;
}
class IMatchOfFiveField;
class RasterDigitText;

// One match-of-five jar: every plain berry of the pivot's colour flies into the pivot, which
// grows and counts them, flies to its goal, turns into a filling jar, and the goal is credited
// with the count at once.
class MatchOfFiveCollecter : public engine::Animatable, public IDeleteable {
public:
    static constexpr double PIVOT_ITEM_MAX_SCALE = 1;
    static constexpr double GO_TO_GOAL_TIME = 0.6;
    static constexpr double COUNTER_FLIGHT_TIME = 0.2;

    MatchOfFiveCollecter(std::shared_ptr<IMatchOfFiveField> field, int itemsCount);

    // onComplete once, at the end, or inside Start when there is nothing to play.
    void Start(int x, int y, std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    void Reset();
    bool IsActive() const { return mIsActive; }
    int CounterValue() const { return mPivotItemCounterValue; }
    // Returns the stored count, not the size of mNonPivotItems, so do not use it as a bound for
    // indexing that vector.
    int FlightsCount() const { return mNonPivotItemsCount; }
    void Delete() override;

private:
    // A flight clears its active flag and empties its stored callback before it reports, so a
    // handler sees IsActive() as false on the flight it receives.
    void OnNonItemCollectingComplete(MatchOfFiveNonPivotItemCollecting& flight);
    void UpdateCounterAndShine(double scale);
    void EndOfGathering();
    void TestIfNeedToStartGoToGoal();
    void StartJar();
    // BorderJam's track callback takes a null frame as the end of the track, so test the pointer
    // before reading from it.
    void OnJarFrame(const AnimationFrameData* frame);
    void StartCounterFlight();
    void EndJar();
    void PlaceCounter(const engine::Point& at);

    std::weak_ptr<IMatchOfFiveField> mField;
    int mPivotX = 0;
    int mPivotY = 0;
    int mPivotType = 0;
    int mColour = 0;
    std::shared_ptr<engine::Image> mPivotItemImageBig;
    SingleAnimation mPivotItemFinalScaling;
    std::shared_ptr<engine::FrameClip> mShine;
    int mPivotItemFXFrames = 0;
    std::shared_ptr<RasterDigitText> mPivotItemCounterText;
    SingleAnimation mPivotItemTextAnimation;
    int mPivotItemCounterValue = 0;
    // Flights pass themselves by reference to their completion. Growing this vector while one is
    // being advanced could move the elements and leave that reference dangling.
    std::vector<MatchOfFiveNonPivotItemCollecting> mNonPivotItems;
    int mNonPivotItemsCount = 0;
    int mNonPivotItemsToComplete = 0;
    bool mPivotItemScalingComplete = false;
    bool mPivotTextScalingComplete = false;
    double mFirstPivotScaleX = 0, mFirstPivotScaleY = 0, mFirstTextScaleX = 0, mFirstTextScaleY = 0;
    bool mGoToGoalActive = false;
    bool mGoToGoalStarted = false;
    engine::Point mStart;
    engine::Point mEnd;
    double mInGoToGoalTimeElapsed = 0;
    bool mJarActive = false;
    std::shared_ptr<engine::Image> mJarGlowImage;
    std::shared_ptr<engine::Image> mJarImage;
    SingleAnimation mJarAnimation;
    bool mJarComplete = false;
    std::shared_ptr<engine::Image> mGoalJarStarImage;
    SingleAnimation mGoalJarStartAnimation;
    bool mCounterTextActive = false;
    bool mCounterTextStarted = false;
    bool mCounterTextComplete = false;
    double mCounterTextTimeElapsed = 0;
    double mCounterTextStartRotation = 0;
    engine::Point mCounterTextStart;
    engine::Point mCounterTextEnd;
    std::shared_ptr<engine::DisplayObjectContainer> mJarFillingSprite;
    MultipleAnimation mJarFillingAnimation;
    std::vector<std::shared_ptr<engine::Image>> mJarFillingImages;
    std::vector<SingleAnimation::Callback> mJarFillingAnimationCallbacks;
    bool mJarFillingActive = false;
    bool mIsActive = false;
    // Empty by default. Calling an empty std::function throws, so it has to be tested first.
    std::function<void()> mOnComplete;
};
