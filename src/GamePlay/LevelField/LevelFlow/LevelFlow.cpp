/*
 * Carries the board from a start event to rest. A start method records what began the turn and
 * tries steps in order of priority; TryStep hands the step mTestNextAction, and on completion
 * TestNextAction picks the next candidates by the step that just ended. When none has work,
 * SetAction adds the animal and grass steps of a player's move, and then OnFlowComplete marks the
 * rest and runs the end tests. LastInit must come before a start, because it builds the steps.
 */
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/AnimalsActions/AnimalsActionsHandler.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemsSwapper.h"
#include "GamePlay/LevelField/LevelArranger/LevelArrangerHandler.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlowActions.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlowStartAction.h"
#include "GamePlay/LevelField/LevelFlow/OnGoalsDoneTester.h"
#include "GamePlay/LevelField/LevelFlow/OnHamsterGoneTester.h"
#include "GamePlay/LevelField/LevelFlow/OnMovesRunOuTester.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "GamePlay/LevelField/ObstaclesActions/FireInfectingHandler.h"
#include "GamePlay/LevelField/GrassInfecter/GrassInfecting.h"
#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"
#include "GamePlay/LevelField/Reshuffle/ReshuffleController.h"
#include "GamePlay/LevelField/RewardingMessages/RewardingMessageController.h"

LevelFlow::LevelFlow()
    : mOnHamsterGoneTester(std::make_shared<OnHamsterGoneTester>())
    , mOnMovesRunOutTester(std::make_shared<OnMovesRunOuTester>())
    , mOnGoalsDoneTester(std::make_shared<OnGoalsDoneTester>())
{
    mTestNextAction = [this]() { TestNextAction(); };
}

void LevelFlow::LastInit()
{
    // Weak, because the field owns the flow: a shared pointer here would form a cycle and neither
    // would be freed.
    mLevelFieldRef = GamePlay::LevelFieldInstance();
    // Made once: trying a step then allocates nothing.
    for (int action = LevelFlowActions::MATCH_SHAPES; action <= LevelFlowActions::ANIMALS_RESPAWN; ++action)
        if (!mTestSteps[action])
            mSteps[action] = StepOf(action);
}

void LevelFlow::SetStepForTests(int action, LevelFlowStep step)
{
    mTestSteps[action] = std::move(step);
}

LevelFlowStep LevelFlow::StepOf(int action) const
{
    if (mTestSteps[action])
        return mTestSteps[action];
    // The steps are stored in the flow, so they too hold the field weakly. If it is gone, the
    // wrapper answers false without calling done, which the flow reads as nothing to do.
    const std::weak_ptr<LevelField> weak = mLevelFieldRef;
    const auto call = [weak](auto&& invoke) {
        return [weak, invoke](std::function<void()> done) {
            const auto field = weak.lock();
            return field && invoke(*field, std::move(done));
        };
    };
    switch (action) {
    case LevelFlowActions::MATCH_SHAPES:
        return call([](LevelField& field, std::function<void()> done) { return field.ShapeMatcherHandlerInstance()->MatchAllMatches(std::move(done)); });
    case LevelFlowActions::ARRANGE_LEVEL:
        return call([](LevelField& field, std::function<void()> done) { return field.LevelArangerHandlerInstance()->ArrangeLevel(std::move(done)); });
    case LevelFlowActions::THORNS_INFECTING:
        return call([](LevelField& field, std::function<void()> done) { return field.ThornsInfectingHandlerInstance()->Infect(std::move(done)); });
    case LevelFlowActions::FIRE_INFECTING:
        return call([](LevelField& field, std::function<void()> done) { return field.FireInfectingHandlerInstance()->StartInfecting(std::move(done)); });
    case LevelFlowActions::RESHUFFLE:
        return call([](LevelField& field, std::function<void()> done) { return field.ReshuffleControllerInstance()->ReshuffleLevel(std::move(done)); });
    case LevelFlowActions::ANIMALS_WAKE_UP:
        return call([](LevelField& field, std::function<void()> done) { return field.AllAnimalsActionsHandlerInstance()->WakeUpAnimals(std::move(done)); });
    case LevelFlowActions::GRASS_INFECTING:
        return call([](LevelField& field, std::function<void()> done) { return field.GrassInfecterInstance()->Infect(std::move(done)); });
    case LevelFlowActions::ANIMALS_RESPAWN:
        return call([](LevelField& field, std::function<void()> done) { return field.AllAnimalsActionsHandlerInstance()->ReSpawnAnimals(std::move(done)); });
    default:
        return nullptr;
    }
}

bool LevelFlow::TryStep(int action)
{
    // Stopping does not freeze the flow: later tries fail, so the next completion falls through to
    // SetAction and OnFlowComplete, and the end tests still run.
    if (!mIsRunning)
        return false;
    const LevelFlowStep& step = mTestSteps[action] ? mTestSteps[action] : mSteps[action];
    if (!step)
        return false;
    // If the step completes inside its own call, mLastAction still names the previous step. The
    // flag makes TestNextAction just note the completion, since choosing now would follow the
    // wrong row of the table.
    mTrying = true;
    mCompletedDuringTry = false;
    const bool started = step(mTestNextAction);
    mTrying = false;
    const bool completed = std::exchange(mCompletedDuringTry, false);
    if (!started)
        return false;
    mLastAction = action;
    // By the time this returns, the flow may be several steps on or at rest, so the true below
    // says only that this step started.
    if (completed)
        TestNextAction();
    return true;
}

// The order of the list is the priority: the first step with work wins. A false result need not
// mean rest, since SetAction may have started an animal or grass step.
bool LevelFlow::TrySteps(std::initializer_list<int> actions)
{
    for (const int action : actions)
        if (TryStep(action))
            return true;
    SetAction(LevelFlowActions::NO_ACTION);
    return false;
}

void LevelFlow::Reset(int startAction)
{
    mStartAction = startAction;
    mAnimalsWasAwaken = mGrassDidInfecting = mAnimalsWasReSpawned = false;
}

void LevelFlow::OnLevelStart()
{
    Reset(LevelFlowStartAction::LEVEL_START);
    TrySteps({LevelFlowActions::ARRANGE_LEVEL, LevelFlowActions::MATCH_SHAPES, LevelFlowActions::RESHUFFLE});
}

// The move must already have made a match, so there is no fallback step. A stopped flow also ends
// in the fatal error here, because TryStep then answers false.
void LevelFlow::OnUserMadeMove()
{
    Reset(LevelFlowStartAction::USER_MOVE);
    if (!TryStep(LevelFlowActions::MATCH_SHAPES))
        UtilFunctions::FatalError("LevelFlow::OnUserMadeMove - after match no matches");
}

void LevelFlow::AfterUsedDestructiveBooster()
{
    Reset(LevelFlowStartAction::NEED_TO_ARRANGE);
    TrySteps({LevelFlowActions::ARRANGE_LEVEL, LevelFlowActions::MATCH_SHAPES, LevelFlowActions::RESHUFFLE});
}

void LevelFlow::AfterBoughtMoves()
{
    Reset(LevelFlowStartAction::AFTER_BOUGHT_MOVES);
    TrySteps({LevelFlowActions::RESHUFFLE});
}

void LevelFlow::AfterBoughtHamsterSkip()
{
    // Without this, a flow halted by StopFurtherFlow would refuse the steps below.
    mIsRunning = true;
    Reset(LevelFlowStartAction::AFTER_HAMSTER_SKIP);
    TrySteps({LevelFlowActions::MATCH_SHAPES, LevelFlowActions::ARRANGE_LEVEL, LevelFlowActions::RESHUFFLE});
}

void LevelFlow::TestNextAction()
{
    if (mTrying) {
        mCompletedDuringTry = true;
        return;
    }
    using A = LevelFlowActions;
    switch (mLastAction) {
    case A::ARRANGE_LEVEL:
    case A::MATCH_SHAPES:
        // Matching and arranging alternate: match, arrange, match, arrange, and when no new match
        // appears the turn moves on to thorns.
        TrySteps({mLastAction == A::ARRANGE_LEVEL ? A::MATCH_SHAPES : A::ARRANGE_LEVEL, A::THORNS_INFECTING,
                  A::FIRE_INFECTING, A::RESHUFFLE});
        break;
    case A::RESHUFFLE: TrySteps({A::MATCH_SHAPES}); break;
    case A::THORNS_INFECTING: TrySteps({A::FIRE_INFECTING, A::RESHUFFLE}); break;
    case A::FIRE_INFECTING: TrySteps({A::RESHUFFLE}); break;
    case A::ANIMALS_WAKE_UP:
        TrySteps({A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE});
        break;
    case A::GRASS_INFECTING: SetAction(A::NO_ACTION); break;
    // A hamster put in place of a berry may take the board's last move: without the
    // reshuffle the flow would rest on a board nobody can play.
    case A::ANIMALS_RESPAWN: TrySteps({A::MATCH_SHAPES, A::RESHUFFLE}); break;
    default: break;
    }
}

void LevelFlow::SetAction(int action)
{
    mLastAction = action;
    if (action != LevelFlowActions::NO_ACTION)
        return;
    if (mStartAction == LevelFlowStartAction::USER_MOVE) {
        if (!mAnimalsWasAwaken) {
            // Set before the try, because a step that has no work or ends at once leads back here
            // and must find the next stage. With no work in all three, SetAction nests four deep
            // and OnFlowComplete runs once.
            mAnimalsWasAwaken = true;
            if (!TryStep(LevelFlowActions::ANIMALS_WAKE_UP))
                SetAction(LevelFlowActions::NO_ACTION);
            // The started step or the nested call carries the flow on; falling through could rest
            // twice.
            return;
        }
        if (!mGrassDidInfecting) {
            mGrassDidInfecting = true;
            if (!TryStep(LevelFlowActions::GRASS_INFECTING))
                SetAction(LevelFlowActions::NO_ACTION);
            return;
        }
        if (!mAnimalsWasReSpawned) {
            mAnimalsWasReSpawned = true;
            if (!TryStep(LevelFlowActions::ANIMALS_RESPAWN))
                SetAction(LevelFlowActions::NO_ACTION);
            return;
        }
    }
    OnFlowComplete();
}

void LevelFlow::OnFlowComplete()
{
    const auto field = mLevelFieldRef.lock();
    if (field) {
        field->ZOrder();
        field->ItemsSwapperInstance()->ResetUsedState();
    }
    mStartAction = LevelFlowStartAction::UNKNOWN;
    ++mRestCount;
    if (field)
        field->RewardingMessageControllerInstance()->OnAllCascadesDone();
    // The first tester to answer true ends the chain. A hamster gone on the last move reports only
    // the hamster; goals reached on the last move pass the moves test, which declines when they
    // are done.
    if (!mOnHamsterGoneTester->Test() && !mOnMovesRunOutTester->Test())
        mOnGoalsDoneTester->Test();
}

void LevelFlow::Delete()
{
    // Deleting the goals tester turns its pending callbacks into no-ops.
    for (IDeleteable* tester : std::initializer_list<IDeleteable*>{mOnHamsterGoneTester.get(), mOnMovesRunOutTester.get(),
                                                                    mOnGoalsDoneTester.get()})
        if (tester)
            tester->Delete();
    mLevelFieldRef.reset();
    for (auto& step : mSteps)
        step = nullptr;
    mTestNextAction = nullptr;
}
