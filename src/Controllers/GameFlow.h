#pragma once

#include <memory>

class ExitLevelParams;

// Level entry and exit: enters a level when play is pressed and settles the player's record
// when it ends.
class GameFlow {
public:
    // Enters the level (the life, server and analytics bookkeeping comes with the player
    // model).
    void EnterLevel(int level, bool retry = false);
    // A level ended with its record.
    void ExitLevel(const std::shared_ptr<ExitLevelParams>& record, bool noPopups = false);
    const std::shared_ptr<ExitLevelParams>& LastExitRecord() const { return mLastExit; }

private:
    std::shared_ptr<ExitLevelParams> mLastExit;
};
