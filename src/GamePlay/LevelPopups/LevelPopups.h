#pragma once

#include <functional>

// The level's notices and popups as the level screen calls them: the goals notice, the
// level-end notice, the out-of-moves, reshuffle-impossible and quit questions, and the
// level-enter popup queued for a retry.
class LevelPopups {
public:
    LevelPopups() = delete;

    static void ShowGoalsMessage(std::function<void()> onComplete);
    static void ShowLevelEndNotification(bool isSuccess, std::function<void()> onComplete);
    static void ShowOutOfMoves(std::function<void()> ifBoughtMoves, std::function<void()> ifClosePressed,
                               std::function<void()> ifRetryPressed);
    static void ShowReshuffleImpossible(std::function<void()> onComplete);
    static void ShowQuitLevelConfirmation(std::function<void()> onYesPressed, std::function<void()> onNoPressed);
    static void QueueLevelEnter(int levelNumber);
};
