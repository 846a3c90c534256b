#pragma once

#include "GamePlay/HUD/MovesLeft/MovesLeftHUDBase.h"

namespace WEB {

// The web moves counter in the side panel, below the goal display.
class MovesLeftHUD : public MovesLeftHUDBase {
public:
    static std::shared_ptr<MovesLeftHUD> Create();

    void VisuallyAddMoves(int count, std::function<void()> onComplete) override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override {}
    void OnShowingLevel(std::function<void()> onComplete) override;

    struct Key {};
    explicit MovesLeftHUD(Key);

protected:
    void AfterNumberUpdate() override;

private:
    double mWidth = 0;
    double mHeight = 0;
};

} // namespace WEB
