#pragma once

namespace Common::LevelData {
class LevelData;
}

// The level being played: its number, the moves left and the bonus-mode flag.
class GamePlayParameters {
public:
    int CurrentLevelNum() const { return mCurrentLevelNum; }
    void CurrentLevelNum(int value) { mCurrentLevelNum = value; }
    int MovesLeft() const { return mMovesLeft; }
    void MovesLeft(int value) { mMovesLeft = value; }

    // No lower bound: the swap rules only allow a swap while moves are left.
    void MakeMove() { --mMovesLeft; }

    bool IsBerryCatchingMode() const { return mBerryCatchingMode; }
    void EnableBerryCatchingMode() { mBerryCatchingMode = true; }

    // Stars of the current level's collected score, 0 to 3.
    int StarsEarned() const;
    // Stars that a score earns against the level's three thresholds; a score exactly on a
    // threshold earns it.
    static int StarsFor(double score, int oneStarScore, int twoStarScore, int threeStarScore);

    // A level was built from its file (entry or replay).
    void InitFromLevelData(const Common::LevelData::LevelData& level);

private:
    int mCurrentLevelNum = 0;
    int mMovesLeft = 0;
    bool mBerryCatchingMode = false;
};
