#pragma once

#include "Common/Interfaces/HUD/IScoreBarHUD.h"
#include "GamePlay/HUD/HUDPart.h"

// The score with a bar that fills towards the level's best score and its three star marks.
class ScoreBarHUD : public HUDPartOf<IScoreBarHUD> {
public:
    ScoreBarHUD();
    void OnResize() override;
    void UpdateHUD() override;
    int ShownScore() const { return mShownScore; }

private:
    std::shared_ptr<engine::TextField> mText;
    std::shared_ptr<engine::Quad> mTrack;
    std::shared_ptr<engine::Quad> mFill;
    std::shared_ptr<engine::Quad> mStarMarks[3];
    double mBarWidth = 100;
    int mShownScore = -1;
};
