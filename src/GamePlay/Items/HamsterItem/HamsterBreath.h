#pragma once

#include <memory>

#include "GamePlay/Items/IdleFigure.h"

// The hamster resting on the board, taking a breath every 2 to 5 s.
class HamsterBreath : public IdleFigure {
public:
    explicit HamsterBreath(int type);
    bool IsInBreathAnimation() const { return IsPlaying(); }
    const std::shared_ptr<engine::Image>& BodyImage() const { return mBodyImage; }
    void Delete() override;

private:
    void SetRestPose() override;
    void OnRunEnded() override { SetRestPose(); }

    std::shared_ptr<engine::Image> mBodyImage;
};
