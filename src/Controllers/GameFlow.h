#pragma once

#include "Model/LevelResult.h"

#include <functional>
#include <memory>

class ExitLevelParams;
class GoalsData;

// Level entry and exit: enters a level when Play is pressed and applies a finished level's
// result to the player's record, the map's arrival records and the reports.
class GameFlow {
public:
    void EnterLevel(int level, bool retry = false);
    void ExitLevel(const std::shared_ptr<ExitLevelParams>& record, bool noPopups = false);
    // The social login started from inside the game; the handler runs at most once.
    static void connectToFacebook(std::function<void()> handler = nullptr);

    // The bodies of the level's win and loss writes.
    static LevelResult BuildLevelResult(const ExitLevelParams& record, bool win);
    // "LevelEnd" st2: which goals were missed.
    static std::string FailReason(const ExitLevelParams& record);
    static nlohmann::json LevelEndReport(const ExitLevelParams& record);

    const std::shared_ptr<ExitLevelParams>& LastExitRecord() const { return mLastExit; }

private:
    void WinSteps(int level, const ExitLevelParams& record, bool noPopups,
        const std::shared_ptr<ExitLevelParams>& shared);
    void LossSteps(int level, const ExitLevelParams& record, bool noPopups,
        const std::shared_ptr<ExitLevelParams>& shared);
    void FindBeatenFriends(int level, double score);
    void FindPassedFriend(int level);
    static void ReportOnce(const std::string& event);
    static void HandleFacebookStatusChangeOnNextFrame();

    std::shared_ptr<ExitLevelParams> mLastExit;
    static std::function<void()> sPendingLoginHandler;
};
