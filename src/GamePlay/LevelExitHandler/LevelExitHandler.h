#pragma once

#include "Common/Interfaces/IDeleteable.h"

#include <functional>
#include <memory>

class ExitLevelParams;

// Ends a level: fills the exit record and hands it on, or leaves for the menu.
class LevelExitHandler : public IDeleteable {
public:
    LevelExitHandler();

    void SetMenuEnterCallback(std::function<void()> callback) { mOnMenuEnter = std::move(callback); }
    const std::shared_ptr<ExitLevelParams>& ExitLevelParamsInstance() const { return mExitLevelParams; }

    // The player pressed quit: the quit confirmation is asked for.
    void OnQuitPressed();
    int QuitRequests() const { return mQuitRequests; }
    // Hands the record on; only the first call per level screen acts.
    void DelegateExitingToGameFlow(int reason, bool noPopups = false);
    // The player leaves the level for the menu.
    void LeaveToMenu();

    void Delete() override;

private:
    std::shared_ptr<ExitLevelParams> mExitLevelParams;
    std::function<void()> mOnMenuEnter;
    bool mDelegated = false;
    int mQuitRequests = 0;
};
