/*
 * Declares a three-part stun animation driven from outside by advanceTime(), with the current
 * state and the running part open to query. The state and the running figure can differ for a
 * while: after a stop request the state is already STATE_ENDING while the loop finishes its pass.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "GamePlay/Items/MoleItem/MoleParts.h"

// The dizzy mole with stars round its head: a begin part, a loop that always plays a
// pass to its end, and an end part.
class StunnedMole : public HUDSpriteChild<ISpriteChild, IDeleteable, IPlacementUpdater> {
public:
    static constexpr int NO_STATE = 0;
    static constexpr int STATE_INTRODUCTION = 1;
    static constexpr int STATE_LOOP = 2;
    static constexpr int STATE_ENDING = 3;

    StunnedMole();
    void StartStunAnimation();
    // onEnded is called after the end part, not on return; a later request replaces an earlier one
    // still waiting.
    void StopStunAnimation(std::function<void()> onEnded);
    void advanceTime(double seconds);
    int CurrentState() const { return mCurrentState; }
    bool IsInStunBeginAnimation() const { return mStunBeginAnimation->IsRunning(); }
    bool IsInStunLoopAnimation() const { return mStunLoopAnimation->IsRunning(); }
    bool IsInStunEndAnimation() const { return mStunEndAnimation->IsRunning(); }

    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

private:
    void StartPart(PartFigure& part);
    void OnBeginEnded();
    void OnLoopEnded();
    void OnEndEnded();
    void StopAll();

    // Declared before the figures, so it is destroyed after them.
    MoleParts mParts;
    std::unique_ptr<PartFigure> mStunBeginAnimation;
    std::unique_ptr<PartFigure> mStunLoopAnimation;
    std::unique_ptr<PartFigure> mStunEndAnimation;
    int mCurrentState = NO_STATE;
    std::function<void()> mOnStunComplete;
};
