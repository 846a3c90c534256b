#pragma once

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

private:
    int mCurrentLevelNum = 0;
    int mMovesLeft = 0;
    bool mBerryCatchingMode = false;
};
