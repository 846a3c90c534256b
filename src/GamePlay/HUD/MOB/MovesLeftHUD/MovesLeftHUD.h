#pragma once

#include "GamePlay/HUD/MovesLeft/MovesLeftHUDBase.h"

namespace MOB {

// The phone's moves counter in the top-left corner; it slides in with the level.
class MovesLeftHUD : public MovesLeftHUDBase {
public:
    static constexpr double ON_LEVEL_START_SHOW_TIME = 0.7;

    static std::shared_ptr<MovesLeftHUD> Create();

    void VisuallyAddMoves(int count, std::function<void()> onComplete) override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;

    struct Key {};
    explicit MovesLeftHUD(Key);

private:
    void UpdateLayout();
};

} // namespace MOB
