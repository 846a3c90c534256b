#pragma once

#include "Common/Interfaces/IDeleteable.h"

#include <functional>
#include <memory>

class ExitLevelParams;
class ForceLevelWinHandler;
class LevelCompleteHandler;
class OnHamsterGoneHandler;
class OnMovesRunOutHandler;
class OnQuitPressedHandler;
class OnReshuffleIsImpossibleHandler;

// Gives every way out of a level its road and hands the level's exit record on, once.
class LevelExitHandler : public IDeleteable {
public:
    LevelExitHandler();

    void OnLevelComplete();
    void ForceLevelWin();
    void OnMovesRunOutAndGoalsUndone();
    void OnHamsterGone();
    void OnReshuffleIsImpossible();
    void OnQuitPressed();
    // How often the player asked to quit this level.
    int QuitRequests() const { return mQuitRequests; }

    // In the designer's host every call returns to the host; else only the first acts.
    void DelegateExitingToGameFlow(int reason, bool retry = false);
    void ToMenu();
    void LeaveToMenu() { ToMenu(); }
    void CallBackOnMenuEnter(std::function<void()> callback) { mToMenuCallBackFunction = std::move(callback); }
    void SetMenuEnterCallback(std::function<void()> callback) { CallBackOnMenuEnter(std::move(callback)); }
    const std::shared_ptr<ExitLevelParams>& ExitLevelParamsInstance() const { return mExitLevelParams; }
    bool DelegatedOnce() const { return mDelegatedOnce; }
    // The roads of a lost level, for hosts that watch how a level ends.
    const std::shared_ptr<OnMovesRunOutHandler>& OnMovesRunOutHandlerInstance() const { return mOnMovesRunOutHandler; }
    const std::shared_ptr<OnHamsterGoneHandler>& OnHamsterGoneHandlerInstance() const { return mOnHamsterGoneHandler; }
    const std::shared_ptr<OnReshuffleIsImpossibleHandler>& OnReshuffleIsImpossibleHandlerInstance() const { return mOnReshuffleIsImpossibleHandler; }

    void Delete() override;

private:
    void FillExitRecord(int reason);

    std::shared_ptr<LevelCompleteHandler> mLevelCompleteHandler;
    std::shared_ptr<ForceLevelWinHandler> mForceLevelWinHandler;
    std::shared_ptr<OnMovesRunOutHandler> mOnMovesRunOutHandler;
    std::shared_ptr<OnHamsterGoneHandler> mOnHamsterGoneHandler;
    std::shared_ptr<OnReshuffleIsImpossibleHandler> mOnReshuffleIsImpossibleHandler;
    std::shared_ptr<OnQuitPressedHandler> mOnQuitPressedHandler;
    std::shared_ptr<ExitLevelParams> mExitLevelParams;
    std::function<void()> mToMenuCallBackFunction;
    bool mDelegatedOnce = false;
    int mQuitRequests = 0;
};
