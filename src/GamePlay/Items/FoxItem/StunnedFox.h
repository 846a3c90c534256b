#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/PartFigureGroup.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "GamePlay/Items/FoxItem/FoxFigure.h"
#include "engine/anim/Animatable.h"

// The dizzy fox with stars around its head: a begin stage, a loop for as long as the stun
// lasts, and an end stage.
class StunnedFox : public LayerSpriteChild, public IDeleteable, public IPlacementUpdater, public engine::Animatable {
public:
    static constexpr double ANIMATION_SCALE = FoxFigure::ANIMATION_SCALE;
    static constexpr int NO_STATE = 0;
    static constexpr int STATE_INTRODUCTION = 1;
    static constexpr int STATE_LOOP = 2;
    static constexpr int STATE_ENDING = 3;

    StunnedFox();

    void StartStunAnimation();
    // onEnded comes after the end stage; never when no stun shows.
    void StopStunAnimation(std::function<void()> onEnded);
    int CurrentState() const { return mCurrentState; }
    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mSprite; }

private:
    void StopAll();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    FoxFigure::PartImages mParts;
    std::shared_ptr<PartFigureGroup> mFoxStunBeginAnimation;
    std::shared_ptr<PartFigureGroup> mFoxStunLoopAnimation;
    std::shared_ptr<PartFigureGroup> mFoxStunEndAnimation;
    int mCurrentState = NO_STATE;
    std::function<void()> mOnStunComplete;
};
