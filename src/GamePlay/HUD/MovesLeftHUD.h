/*
 * Declares a counter made of two text fields, which remembers the count it last drew and how many
 * bonus moves to subtract.
 */
#pragma once

#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "GamePlay/HUD/HUDPart.h"

// The moves counter.
class MovesLeftHUD : public HUDPartOf<IMovesLeftHUD> {
public:
    MovesLeftHUD();
    void OnResize() override;
    void UpdateHUD() override;
    // This only counts; the number on screen follows at the next UpdateHUD.
    void IncBonusMovesStarted() override { ++mBonusMovesStarted; }
    void VisuallyAddMoves(int count, std::function<void()> onComplete) override;
    void GetGlobalPosition(engine::Point& out) override;
    void OnGameEnded() override { mWarning = false; }
    int ShownMoves() const { return mShownMoves; }

private:
    std::shared_ptr<engine::TextField> mLabel;
    std::shared_ptr<engine::TextField> mNumber;
    int mBonusMovesStarted = 0;
    int mShownMoves = -1;
    bool mWarning = true;
};
