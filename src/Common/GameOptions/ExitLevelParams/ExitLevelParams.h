#pragma once

#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"

#include <memory>

class GoalsData;

// The exit record of one level attempt, filled by the level's exit handler and handed to
// the level exit flow.
class ExitLevelParams {
public:
    int reason() const { return mReason; }
    void reason(int value) { mReason = value; }
    int stars_earned() const { return mStarsEarned; }
    void stars_earned(int value) { mStarsEarned = value; }
    double score_earned() const { return mScoreEarned; }
    void score_earned(double value) { mScoreEarned = value; }
    double moves() const { return mMoves; }
    void moves(double value) { mMoves = value; }
    // A copy of the level's goals with their progress at the exit.
    const std::shared_ptr<GoalsData>& goal_data() const { return mGoalData; }
    void goal_data(std::shared_ptr<GoalsData> value) { mGoalData = std::move(value); }
    bool mixer_was_moved() const { return mMixerWasMoved; }
    void mixer_was_moved(bool value) { mMixerWasMoved = value; }
    const std::shared_ptr<UserExperienceTracking>& user_experience_tracking() const { return mTracking; }
    void user_experience_tracking(std::shared_ptr<UserExperienceTracking> value) { mTracking = std::move(value); }

private:
    int mReason = ExitLevelReason::UNKNOWN;
    int mStarsEarned = 0;
    double mScoreEarned = 0;
    double mMoves = 0;
    std::shared_ptr<GoalsData> mGoalData;
    bool mMixerWasMoved = false;
    std::shared_ptr<UserExperienceTracking> mTracking = std::make_shared<UserExperienceTracking>();
};
