#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlowStep.h"

class LevelField;
class OnGoalsDoneTester;
class OnHamsterGoneTester;
class OnMovesRunOuTester;

// The turn flow: from a start (level start, a player's move, a booster, bought moves or a
// hamster skip) it runs the board's steps one after another, each choosing the next by a
// fixed table, until none has work; then it rests and runs the level-end tests.
class LevelFlow : public IDeleteable {
public:
    LevelFlow();

    void LastInit();
    void OnLevelStart();
    void OnUserMadeMove();
    void AfterUsedDestructiveBooster();
    void AfterBoughtMoves();
    void AfterBoughtHamsterSkip();
    void StopFurtherFlow() { mIsRunning = false; }
    void Reset(int startAction);

    int LastAction() const { return mLastAction; }
    int StartAction() const { return mStartAction; }
    bool IsRunning() const { return mIsRunning; }
    bool IsAtRest() const { return mLastAction == 0 && mStartAction == 0; }
    // How often the flow came to rest; for tests and tools.
    int RestCount() const { return mRestCount; }

    // Replaces the step behind an action (for tests of the flow itself).
    void SetStepForTests(int action, LevelFlowStep step);

    void Delete() override;

private:
    bool TryStep(int action);
    bool TrySteps(std::initializer_list<int> actions);
    void TestNextAction();
    void SetAction(int action);
    void OnFlowComplete();
    LevelFlowStep StepOf(int action) const;

    std::shared_ptr<OnHamsterGoneTester> mOnHamsterGoneTester;
    std::shared_ptr<OnMovesRunOuTester> mOnMovesRunOutTester;
    std::shared_ptr<OnGoalsDoneTester> mOnGoalsDoneTester;
    std::weak_ptr<LevelField> mLevelFieldRef;
    int mLastAction = 0;
    int mStartAction = 0;
    bool mAnimalsWasAwaken = false;
    bool mGrassDidInfecting = false;
    bool mAnimalsWasReSpawned = false;
    bool mIsRunning = true;
    // A step may complete inside its own call, before it is made current: that completion
    // is held and run right after.
    bool mTrying = false;
    bool mCompletedDuringTry = false;
    int mRestCount = 0;
    LevelFlowStep mSteps[9];
    LevelFlowStep mTestSteps[9];
    std::function<void()> mTestNextAction;
};
