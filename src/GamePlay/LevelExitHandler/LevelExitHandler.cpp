/*
 * Sends each way of ending a level to its own road and collects the results in one shared exit
 * record. The roads come back through DelegateExitingToGameFlow, which fills the record and passes
 * it to the designer's host or to the game flow. ToMenu is a separate way out that runs the
 * registered menu callback and leaves the record unfilled.
 */
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"

#include <chrono>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/ForceLevelWinHandler.h"
#include "GamePlay/LevelExitHandler/LevelCompleteHandler.h"
#include "GamePlay/LevelExitHandler/OnHamsterGoneHandler.h"
#include "GamePlay/LevelExitHandler/OnMovesRunOutHandler.h"
#include "GamePlay/LevelExitHandler/OnQuitPressedHandler.h"
#include "GamePlay/LevelExitHandler/OnReshuffleIsImpossibleHandler.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"

namespace {

int NowMilliseconds()
{
    using namespace std::chrono;
    // The start is fixed at the first call, so that call gives 0 or close to it and later ones the
    // milliseconds since. Small values like these fit an int, and the steady clock is not moved by
    // changes to the system time.
    static const auto start = steady_clock::now();
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

// All roads exist from the start, so the calls below can forward without a null check.
LevelExitHandler::LevelExitHandler()
    : mLevelCompleteHandler(std::make_shared<LevelCompleteHandler>())
    , mForceLevelWinHandler(std::make_shared<ForceLevelWinHandler>())
    , mOnMovesRunOutHandler(std::make_shared<OnMovesRunOutHandler>())
    , mOnHamsterGoneHandler(std::make_shared<OnHamsterGoneHandler>())
    , mOnReshuffleIsImpossibleHandler(std::make_shared<OnReshuffleIsImpossibleHandler>())
    , mOnQuitPressedHandler(std::make_shared<OnQuitPressedHandler>())
    , mExitLevelParams(std::make_shared<ExitLevelParams>())
{
}

void LevelExitHandler::OnLevelComplete() { mLevelCompleteHandler->Handle(); }
void LevelExitHandler::ForceLevelWin() { mForceLevelWinHandler->WinLevel(); }
void LevelExitHandler::OnMovesRunOutAndGoalsUndone() { mOnMovesRunOutHandler->Handle(); }
void LevelExitHandler::OnHamsterGone() { mOnHamsterGoneHandler->Handle(); }
void LevelExitHandler::OnReshuffleIsImpossible() { mOnReshuffleIsImpossibleHandler->Handle(); }

void LevelExitHandler::OnQuitPressed()
{
    // Counted before the road runs, so a request that the player then cancels still counts.
    ++mQuitRequests;
    mOnQuitPressedHandler->Handle();
}

// Overwrites the one record in place. Each source may be missing, and its fields then keep what
// they held before.
void LevelExitHandler::FillExitRecord(int reason)
{
    mExitLevelParams->reason(reason);
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (level) {
        mExitLevelParams->score_earned(level->GoalsDataInstance()->GetGainScoreGoal()->Collected());
        // The record gets a clone rather than the level's own goals object.
        mExitLevelParams->goal_data(level->GoalsDataInstance()->Clone());
    }
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance()) {
        mExitLevelParams->stars_earned(parameters->StarsEarned());
        mExitLevelParams->moves(parameters->MovesLeft());
    }
    const auto field = GamePlay::LevelFieldInstance();
    const auto catching = field ? field->BerryCatchingInstance() : nullptr;
    // A missing field or berry catching counts as a mixer that was not moved, and the short
    // circuit keeps the null pointer from being used.
    mExitLevelParams->mixer_was_moved(catching && catching->ControlledMixerInstance()->MixerWasMoved());
    const auto& tracking = mExitLevelParams->user_experience_tracking();
    tracking->SetLevelTime(NowMilliseconds() - tracking->GetLevelTime());
}

void LevelExitHandler::DelegateExitingToGameFlow(int reason, bool retry)
{
    // This branch neither checks nor sets mDelegatedOnce, so DelegatedOnce stays false in the
    // designer's host. The retry flag has no effect here either.
    if (ZestrelGame::IsLevelDesigner()) {
        FillExitRecord(reason);
        // Held here: the hand-over deletes the level page and with it this handler.
        const auto record = mExitLevelParams;
        ZestrelGame::CallLevelDesignerReturnFunc(record);
        return;
    }
    // The first exit wins: if a quit was handed on, a later out-of-moves exit returns here and the
    // record keeps the quit's reason.
    if (mDelegatedOnce)
        return;
    // Set before the hand-over, so a second call made during ExitLevel is dropped too.
    mDelegatedOnce = true;
    FillExitRecord(reason);
    if (const auto flow = ZestrelGame::GameFlowInstance())
        flow->ExitLevel(mExitLevelParams, retry);
}

void LevelExitHandler::ToMenu()
{
    if (ZestrelGame::IsLevelDesigner()) {
        ZestrelGame::CallLevelDesignerReturnFunc(mExitLevelParams);
        return;
    }
    // Both marks are set before the callback, so whatever it opens can already read them.
    if (const auto parameters = ZestrelGame::CommonParametersInstance())
        parameters->UserExitedAtLeastOnceToMenu(true);
    if (const auto menu = ZestrelGame::MenuParametersInstance())
        menu->EnteredFromGamePlay(true);
    // A copy is called, because the callback may lead to Delete, which clears the member while the
    // function is still running. The member itself stays set, so a later ToMenu calls it again.
    std::function<void()> callback = mToMenuCallBackFunction;
    if (callback)
        callback();
}

// Deleting the roads turns off their guarded callbacks, so a popup answered later no longer
// reaches them.
void LevelExitHandler::Delete()
{
    for (IDeleteable* handler : std::initializer_list<IDeleteable*>{
             mLevelCompleteHandler.get(), mForceLevelWinHandler.get(), mOnMovesRunOutHandler.get(),
             mOnHamsterGoneHandler.get(), mOnReshuffleIsImpossibleHandler.get(), mOnQuitPressedHandler.get()})
        if (handler)
            handler->Delete();
    mToMenuCallBackFunction = nullptr;
    // Only this handler's share is dropped; a receiver that kept the record still has it.
    // FillExitRecord needs the record, so no exit may be filled in after this point.
    mExitLevelParams.reset();
}
