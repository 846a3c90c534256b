#pragma once

#include "Common/PopupsBase/CommonNotificationBase.h"
#include "engine/anim/Animatable.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class DelayedCall;
class Image;
class TextField;
}
class GoalsData;

// The goals row of the banner: the goal icons with their targets, the mission and score lines.
class NotificationGoals : public engine::DisplayObjectContainer {
public:
    static constexpr float center_x = 85;
    explicit NotificationGoals(const GoalsData& goals) : mSource(&goals) {}
    void Build();
    void Delete();
    const std::shared_ptr<engine::TextField>& MissionText() const { return mMission; }
    const std::shared_ptr<engine::TextField>& ScoreText() const { return mScore; }
    // The icon centres' x, in row order.
    std::vector<float> IconCentres() const;
    std::vector<std::string> Counts() const;

private:
    void AddGoal(const std::string& texture, int count, float x);

    const GoalsData* mSource;
    std::vector<std::shared_ptr<engine::DisplayObjectContainer>> mGoals;
    std::vector<std::shared_ptr<engine::TextField>> mCounts;
    std::shared_ptr<engine::TextField> mMission;
    std::shared_ptr<engine::TextField> mScore;
};

// The banner that announces a level's goals before the first move; a touch or 2 s close it.
class GoalsMessageNotification : public CommonNotificationBase, public engine::Animatable {
public:
    GoalsMessageNotification();
    void Build() override;

    void AlignToStageCenter(float dx = 0, float dy = 0) override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnShowed() override;
    void OnTapOnScreen(float x, float y) override;
    void OnHiding() override;
    void OnHided() override;
    void advanceTime(double dt) override;

    bool AcceptsTap() const { return mAcceptTap; }
    const std::shared_ptr<NotificationGoals>& Goals() const { return goals; }

private:
    void Close();

    bool mAcceptTap = false;
    std::function<void()> mOnComplete;
    double mTime = 0;
    std::shared_ptr<engine::Image> mTitlePlate;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<NotificationGoals> goals;
    std::shared_ptr<engine::DelayedCall> mDelay;
};
