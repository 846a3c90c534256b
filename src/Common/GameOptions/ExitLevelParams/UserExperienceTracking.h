#pragma once

#include <map>
#include <string>

// The play counters of one level attempt; they end up in the level-end analytics event.
class UserExperienceTracking {
public:
    void IncActionsDone() { ++mActionsDone; }
    int ActionsDone() const { return mActionsDone; }
    // Program clock in milliseconds when the level was shown; replaced at the exit by the
    // milliseconds played since.
    void SetLevelTime(int milliseconds) { mLevelTime = milliseconds; }
    int GetLevelTime() const { return mLevelTime; }
    void IncThreeInLineMatchCount() { ++mThreeInLine; }
    int ThreeInLineMatchCount() const { return mThreeInLine; }
    void IncFourInLineMatchCount() { ++mFourInLine; }
    int FourInLineMatchCount() const { return mFourInLine; }
    void IncFiveInLineMatchCount() { ++mFiveInLine; }
    int FiveInLineMatchCount() const { return mFiveInLine; }
    void IncLMatchCount() { ++mL; }
    int LMatchCount() const { return mL; }
    void IncTMatchCount() { ++mT; }
    int TMatchCount() const { return mT; }
    void IncBoosterUseCount(const std::string& boosterName) { ++mBoosterUses[boosterName]; }
    // The map itself: uses per booster name, empty when no booster was used.
    std::map<std::string, int>& BoosterUseCount() { return mBoosterUses; }
    void IncSwapFailedCount() { ++mSwapFailed; }
    int SwapFailedCount() const { return mSwapFailed; }

private:
    int mActionsDone = 0;
    int mLevelTime = 0;
    int mThreeInLine = 0;
    int mFourInLine = 0;
    int mFiveInLine = 0;
    int mL = 0;
    int mT = 0;
    int mSwapFailed = 0;
    std::map<std::string, int> mBoosterUses;
};
