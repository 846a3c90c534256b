/*
 * Runs one matching step: finds the board's shapes, lets the pattern goal pick first, then starts
 * one matcher per shape in two stages. Shape i in the data collector belongs to matcher i in the
 * matcher list. Matcher callbacks lower two counters and clear the lists at zero, while
 * advanceTime opens the second stage and ends the step, so it must keep being called after
 * MatchOneStep returns true.
 */
#include "GamePlay/LevelField/Matching/OneStepMatching/OneStepShapesMatcher.h"

#include "Common/Items/Item.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/PatternsMatchTesterAndExecutor.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShape.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeOfFive.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"

// The field is held weakly, so its owner must keep it alive while a step runs.
OneStepShapesMatcher::OneStepShapesMatcher(std::shared_ptr<IMatchField> field, std::shared_ptr<ShapeRecognitor> recognitor, int width,
                                           int height, std::shared_ptr<engine::Clock> clock, std::function<int()> cascades)
    : mField(field),
      mShapeRecognitor(std::move(recognitor)),
      mWidth(width),
      mHeight(height),
      mCascades(std::move(cascades)),
      mPatternsMatchTesterAndExecutor(std::make_shared<PatternsMatchTesterAndExecutor>(field, width * height)),
      mShapeDataPool(width * height),
      mShapeMatcherPool(field, width, height, clock)
{
    // A board holds at most a shape for every three cells: the lists never grow mid-move.
    const auto shapes = static_cast<size_t>(width * height / 3 + 1);
    // A 9 by 9 board gives 81 / 3 + 1 = 28 entries.
    mShapeDataCollector.Entries().reserve(shapes);
    mShapeMatcherCollector.reserve(shapes);
}

// Returns false when the board has no shapes, and onComplete is then never called. True means a
// step is running; its onComplete comes later, from advanceTime. A call during a running step
// drops the new onComplete and keeps the first.
bool OneStepShapesMatcher::MatchOneStep(std::function<void()> onComplete)
{
    if (mIsActive) return true;
    auto field = mField.lock();
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // Holds advanceTime off until OnPatternDone has set the counters; a zero left from the
    // previous step would otherwise read as finished.
    mMatchingIsStarted = false;
    mItemsDisplacementCompleted = false;
    mCallbacks.Advance();
    field->OnComponentBecomeActive(this);
    mShapeDataCollector.Reset();
    mShapeRecognitor->GetAllShapesInLevel(mShapeDataCollector.Entries(), mShapeDataPool);
    if (mShapeDataCollector.CountShapeData() == 0) {
        field->OnComponentBecomeIdle(this);
        mIsActive = false;
        mOnComplete = nullptr;
        return false;
    }
    if (field->WasSwapUsed() && mCascades() == 1) {
        for (int i = 0; i < mShapeDataCollector.CountShapeData(); ++i) {
            const int type = mShapeDataCollector.GetShapeData(i)->ShapeType();
            if (!ShapeType::IsCross(type)) field->CountShapeForPlayStatistics(type);
        }
    }
    // The callback's weak pointer is empty unless a shared_ptr owns this object. When no pattern
    // is taken, the step goes on at once.
    const bool taken = mPatternsMatchTesterAndExecutor->TestAndExecuteAllPatterns(
        mShapeDataCollector, mCallbacks.Make(weak_from_this(), [](OneStepShapesMatcher& step) { step.OnPatternDone(); }));
    if (!taken) OnPatternDone();
    return true;
}

// Counts what the collector holds after the pattern pick. Three shapes with one line of five give
// mShapesToMatch 3 and mOtherMatchesToComplete 2. With no shapes both are 0, and the second stage
// runs without matchers so that the step can still end.
void OneStepShapesMatcher::OnPatternDone()
{
    mShapesToMatch = mShapeDataCollector.CountShapeData();
    mOtherMatchesToComplete = 0;
    mMatchesOfFiveStarted = false;
    mMatchingIsStarted = true;
    for (int i = 0; i < mShapeDataCollector.CountShapeData(); ++i) {
        const int type = mShapeDataCollector.GetShapeData(i)->ShapeType();
        mShapeMatcherCollector.push_back(mShapeMatcherPool.GetInstanceFromPool(type));
        if (!ShapeType::IsFiveLine(type)) ++mOtherMatchesToComplete;
    }
    StartStage(mOtherMatchesToComplete > 0 ? OTHER_SHAPES_IN_MATCHING : SHAPES_OF_FIVE_IN_MATCHING);
}

void OneStepShapesMatcher::StartStage(int stage)
{
    auto field = mField.lock();
    mCurrentShapeTypeInMatching = stage;
    const bool fives = stage == SHAPES_OF_FIVE_IN_MATCHING;
    if (fives) mMatchesOfFiveStarted = true;
    const std::function<void()> matcherDone =
        mCallbacks.Make(weak_from_this(), [](OneStepShapesMatcher& step) { step.OnShapeMatcherComplete(); });
    // The lists empty themselves when the last matcher ends inside its own start.
    for (size_t i = 0; i < mShapeMatcherCollector.size() && i < static_cast<size_t>(mShapeDataCollector.CountShapeData()); ++i) {
        const auto& shape = mShapeDataCollector.GetShapeData(static_cast<int>(i));
        if (ShapeType::IsFiveLine(shape->ShapeType()) != fives) continue;
        field->IncrementMatchesCount();
        // Copied, because the last completion clears the vector and would leave a reference
        // dangling during DoMatch.
        auto matcher = mShapeMatcherCollector[i];
        if (!matcher->DoMatch(shape, matcherDone, mCascades())) OnShapeMatcherComplete();
    }
    field->UpdateScoreBar();
    if (fives) {
        StartDisplacement(ShapeOfFive::TIME_TO_START_SHOT, PRESET_MATCHES_OF_FIVE);
    } else {
        StartDisplacement(AngularShape::TIME_TO_START_INFECTING_LINE, PRESET_BULLET_MATCHES);
    }
}

// Serves both stages, so the second counter can pass zero. From 3 and 2 the pair goes to 2 and 1,
// 1 and 0, then 0 and -1 when the line of five ends; hence the <= 0 test in advanceTime.
void OneStepShapesMatcher::OnShapeMatcherComplete()
{
    --mShapesToMatch;
    if (mShapesToMatch == 0) OnAllMatchesDone();
    if (mShapesToMatch < 0) UtilFunctions::FatalError("ShapeMatcherController::OnShapeMatherComplete - counter is under zero");
    --mOtherMatchesToComplete;
}

void OneStepShapesMatcher::OnAllMatchesDone()
{
    for (auto& matcher : mShapeMatcherCollector) {
        matcher->ShowMatchFlyingScore(matcher->GetMatchScore());
        matcher->RegisterBerriesNumForRewardingMessage();
    }
    mShapeMatcherPool.ReleaseItemsVector(mShapeMatcherCollector, static_cast<int>(mShapeMatcherCollector.size()));
    mShapeMatcherCollector.clear();
    // Shapes go back to the pool before Reset, since this loop still reads the collector's
    // entries.
    for (auto& shape : mShapeDataCollector.Entries()) mShapeDataPool.ReleaseToPool(shape);
    mShapeDataCollector.Reset();
}

void OneStepShapesMatcher::StartDisplacement(double delay, int preset)
{
    auto field = mField.lock();
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (Item::IsDisplacementAble(field->ItemType(x, y))) field->StartDisplacement(x, y, delay, preset);
        }
    }
}

// Cells whose item cannot be displaced are skipped, so a board with none that can counts as
// complete.
bool OneStepShapesMatcher::IsDisplacementComplete() const
{
    auto field = mField.lock();
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (Item::IsDisplacementAble(field->ItemType(x, y)) && !field->IsDisplacementComplete(x, y)) return false;
        }
    }
    return true;
}

void OneStepShapesMatcher::advanceTime(double)
{
    if (!mIsActive || !mMatchingIsStarted) return;
    // Without lines of five this stage still runs: it starts no matcher but does start its
    // displacement. The next test therefore asks about displacement afresh.
    if (mOtherMatchesToComplete <= 0 && !mMatchesOfFiveStarted && IsDisplacementComplete()) StartStage(SHAPES_OF_FIVE_IN_MATCHING);
    if (mShapesToMatch == 0 && !mItemsDisplacementCompleted && IsDisplacementComplete()) {
        mItemsDisplacementCompleted = true;
        if (auto field = mField.lock()) field->OnComponentBecomeIdle(this);
        mIsActive = false;
        // Moved out after mIsActive is cleared, so the callback may call MatchOneStep again
        // without overwriting the function being run.
        auto onComplete = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (onComplete) onComplete();
    }
}

// Drops the pending onComplete uncalled, and also deletes the recognitor passed to the
// constructor.
void OneStepShapesMatcher::Delete()
{
    mCallbacks.Advance();
    mIsActive = false;
    mOnComplete = nullptr;
    for (auto& matcher : mShapeMatcherCollector) matcher->Delete();
    mShapeMatcherCollector.clear();
    mShapeDataCollector.Delete();
    mPatternsMatchTesterAndExecutor->Delete();
    mShapeDataPool.Delete();
    mShapeMatcherPool.Delete();
    if (mShapeRecognitor) mShapeRecognitor->Delete();
}
