/*
 * Declares a reusable step object: MatchOneStep starts it, advanceTime carries it on, and the
 * callback given at the start tells of the end. Its pools, lists and counters serve one step after
 * another, so two steps cannot overlap.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Interfaces/IDeleteable.h"
#include "engine/core/CallbackSlot.h"
#include "GamePlay/LevelField/Matching/OneStepMatching/ShapeDataCollector.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeMatcherPool.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeDataPool.h"

namespace engine {
class Clock;
}
class IMatchField;
class PatternsMatchTesterAndExecutor;
class ShapeRecognitor;

// One matching step: every shape of the board, the pattern goal's pick, then the matchers in
// two stages, lines of five last, each stage followed by the push-aside motion.
class OneStepShapesMatcher : public IDeleteable, public std::enable_shared_from_this<OneStepShapesMatcher> {
public:
    static constexpr int OTHER_SHAPES_IN_MATCHING = 1;
    static constexpr int SHAPES_OF_FIVE_IN_MATCHING = 2;
    static constexpr int PRESET_BULLET_MATCHES = 1;
    static constexpr int PRESET_MATCHES_OF_FIVE = 2;

    // cascades reads the match controller's counter.
    OneStepShapesMatcher(std::shared_ptr<IMatchField> field, std::shared_ptr<ShapeRecognitor> recognitor, int width, int height,
                         std::shared_ptr<engine::Clock> clock, std::function<int()> cascades);

    bool MatchOneStep(std::function<void()> onComplete);
    void advanceTime(double seconds);
    const std::shared_ptr<ShapeRecognitor>& ShapeRecognitorInstance() const { return mShapeRecognitor; }
    // Keeps the last stage's number after a step ends, so it does not tell whether a step is
    // running.
    int CurrentStage() const { return mCurrentShapeTypeInMatching; }
    void Delete() override;

private:
    void OnPatternDone();
    void StartStage(int stage);
    void OnShapeMatcherComplete();
    void OnAllMatchesDone();
    void StartDisplacement(double delay, int preset);
    bool IsDisplacementComplete() const;

    std::weak_ptr<IMatchField> mField;
    std::shared_ptr<ShapeRecognitor> mShapeRecognitor;
    int mWidth;
    int mHeight;
    // A function, not a number, because the count changes between steps and is read afresh at each
    // use.
    std::function<int()> mCascades;
    ShapeDataCollector mShapeDataCollector;
    // Entry i handles shape i of mShapeDataCollector, so the two lists must be filled and emptied
    // together.
    std::vector<std::shared_ptr<ShapeMatcher>> mShapeMatcherCollector;
    std::shared_ptr<PatternsMatchTesterAndExecutor> mPatternsMatchTesterAndExecutor;
    ShapeDataPool mShapeDataPool;
    ShapeMatcherPool mShapeMatcherPool;
    // Shapes of both stages whose matchers have not finished; zero is needed before the step can
    // end.
    int mShapesToMatch = 0;
    int mOtherMatchesToComplete = 0;
    int mCurrentShapeTypeInMatching = OTHER_SHAPES_IN_MATCHING;
    bool mMatchesOfFiveStarted = false;
    // False while the pattern pick is pending, when the counters are not yet valid for this step.
    bool mMatchingIsStarted = false;
    bool mItemsDisplacementCompleted = false;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    engine::CallbackGuard<OneStepShapesMatcher> mCallbacks;
};
