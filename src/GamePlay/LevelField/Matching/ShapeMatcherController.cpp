/*
 * Runs one chain of matching steps: a step marks items, the field collects them, and the next step
 * looks at the board again until one finds nothing. MatchAllMatches starts the loop,
 * OnStepComplete and OnCollectingComplete keep it turning, and Finish ends it. The cascade counter
 * lives across calls and falls to 0 when a call finds no match at its first step.
 */
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"

#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/OneStepMatching/OneStepShapesMatcher.h"
#include "engine/anim/Clock.h"

ShapeMatcherController::ShapeMatcherController(std::shared_ptr<IMatchField> field, std::shared_ptr<ShapeRecognitor> recognitor, int width,
                                               int height, std::shared_ptr<engine::Clock> clock)
    : mField(field), mClock(clock)
{
    // The matcher reads the counter through this lambda when it needs it, so it sees the current
    // value. The raw this requires the controller to outlive the matcher's use of it.
    mOneStepShapesMatcher =
        std::make_shared<OneStepShapesMatcher>(field, std::move(recognitor), width, height, clock, [this] { return mCascadesCount; });
}

void ShapeMatcherController::Init()
{
    if (auto clock = mClock.lock()) clock->add(shared_from_this());
}

const std::shared_ptr<ShapeRecognitor>& ShapeMatcherController::ShapeRecognitorInstance() const
{
    return mOneStepShapesMatcher->ShapeRecognitorInstance();
}

void ShapeMatcherController::IncCascadesCount()
{
    ++mCascadesCount;
    if (auto field = mField.lock()) field->IncrementCascadesCount();
}

bool ShapeMatcherController::MatchAllMatches(std::function<void()> onComplete)
{
    // During a running chain the call only reports true; its onComplete is not stored.
    if (mIsActive) return true;
    auto field = mField.lock();
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mCallbacks.Advance();
    field->OnComponentBecomeActive(this);
    field->ResetMarkedItemsForCollecting();
    // Rises here and again when the call ends: the n-th cascade of a chain scores 2n - 1 times.
    IncCascadesCount();
    const bool started = mOneStepShapesMatcher->MatchOneStep(mCallbacks.Make(weak_from_this(), [](ShapeMatcherController& c) { c.OnStepComplete(); }));
    if (!started) {
        // Nothing was matched, so the field goes idle again and onComplete is dropped uncalled.
        field->OnComponentBecomeIdle(this);
        mCascadesCount = 0;
        mIsActive = false;
        mOnComplete = nullptr;
        return false;
    }
    return true;
}

void ShapeMatcherController::OnStepComplete()
{
    mField.lock()->CollectMarkedItems(mCallbacks.Make(weak_from_this(), [](ShapeMatcherController& c) { c.OnCollectingComplete(); }));
}

void ShapeMatcherController::OnCollectingComplete()
{
    // Further steps of the same call do not raise the counter.
    const bool started = mOneStepShapesMatcher->MatchOneStep(mCallbacks.Make(weak_from_this(), [](ShapeMatcherController& c) { c.OnStepComplete(); }));
    if (!started) Finish();
}

void ShapeMatcherController::Finish()
{
    auto field = mField.lock();
    IncCascadesCount();
    // Starting from 0, the first chain arrives here with 2 and plays sound 1, the second with 4
    // and plays sound 3. Counts above the number of sounds stay silent.
    if (mCascadesCount > 1 && mCascadesCount <= field->MatchChainSoundsCount()) field->PlayMatchChainSound(mCascadesCount - 1);
    field->OnComponentBecomeIdle(this);
    mIsActive = false;
    // The controller is idle before the callback runs, so onComplete may call MatchAllMatches
    // again.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete) onComplete();
}

void ShapeMatcherController::advanceTime(double seconds)
{
    if (mIsActive) mOneStepShapesMatcher->advanceTime(seconds);
}

void ShapeMatcherController::Delete()
{
    if (auto clock = mClock.lock()) clock->remove(this);
    mCallbacks.Advance();
    mIsActive = false;
    mOnComplete = nullptr;
    if (mOneStepShapesMatcher) mOneStepShapesMatcher->Delete();
}
