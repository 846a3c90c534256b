/*
 * Declares a figure that switches itself between pausing and sneezing, driven by advanceTime while
 * enabled.
 */
#pragma once

#include <memory>

#include "Common/AnimationUtils/PartFigureGroup.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "GamePlay/Items/FoxItem/FoxFigure.h"
#include "engine/anim/Animatable.h"

// The fox at rest: its idle pose, and a sneeze after a pause of 4 to 10 s.
class FoxSneeze : public IDeleteable, public IPlacementUpdater, public LayerSpriteChild, public engine::Animatable {
public:
    static constexpr double ANIMATION_SCALE = FoxFigure::ANIMATION_SCALE;
    static constexpr double IDLE_PERIOD = 4;
    // Scales one random draw, so the extra wait added to IDLE_PERIOD runs from 0 to 6 s.
    static constexpr double THRESHOLD_TIME_MULTIPLIER = 6;

    FoxSneeze();

    void Enable();
    void Disable();
    bool IsEnabled() const { return mIsEnabled; }
    // Stays false during the pause, even when enabled.
    bool IsInSneeze() const { return mIsInFoxSneezeAnimation; }
    // The whole pause before the next sneeze.
    double PauseTime() const { return IDLE_PERIOD + mThresholdTime; }
    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    void OnSneezeEnded();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    FoxFigure::PartImages mParts;
    std::shared_ptr<PartFigureGroup> mFoxSneezeAnimation;
    bool mIsInFoxSneezeAnimation = false;
    // Drawn again at Enable, at Disable and at the start of each sneeze; before the first draw it
    // is 0, which makes PauseTime 4.
    double mThresholdTime = 0;
    // Grows only while enabled and outside a sneeze.
    double mTimeElapse = 0;
    bool mIsEnabled = false;
};
