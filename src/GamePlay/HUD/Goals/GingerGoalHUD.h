#pragma once

#include "Common/Interfaces/HUD/IGingerGoalHUD.h"
#include "GamePlay/HUD/Goals/IconCounterGoalHUD.h"
#include "GamePlay/HUD/Goals/InFlyToGoalGinger.h"

class CollectGingersGoal;

// The gingers still to collect. A ginger credits the level at hand-over and the number
// when it has flown in, 0.1 s after the one handed over before it.
class GingerGoalHUD : public IconCounterGoalHUD<IGingerGoalHUD>, public std::enable_shared_from_this<GingerGoalHUD> {
public:
    explicit GingerGoalHUD(bool mobile);
    void TakeGinger(const std::shared_ptr<Ginger>& ginger, double stageX, double stageY) override;
    void CallWhenBecomeIdle(std::function<void()> onComplete);
    void UpdateHUD() override;
    void OnResize() override;
    void Delete() override;
    int GingersInFlying() const { return mGingersInFlying; }

private:
    void OnGingerFlyComplete(const std::shared_ptr<InFlyToGoalGinger>& flight);
    std::shared_ptr<engine::DisplayObjectContainer> FlyLayer() const;

    std::shared_ptr<InFlyToGoalGingersPool> mInFlyToGoalGingersPool = std::make_shared<InFlyToGoalGingersPool>();
    std::shared_ptr<CollectGingersGoal> mGoalDescriptionRef;
    std::shared_ptr<CollectGingersGoal> mLocalGoalDescription;
    int mGingersInFlying = 0;
    std::function<void()> mOnComplete;
    engine::Point mHelperPoint;
};
