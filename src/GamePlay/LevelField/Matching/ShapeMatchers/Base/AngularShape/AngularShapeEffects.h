/*
 * Groups the three visual parts of an angular shape behind one start, one clock entry and one
 * completion. The parts are held by value and report back through a shared counter, so their
 * callbacks live no longer than the object that owns them.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/InShapeItemsAnimation.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/InShapeItemsShine.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/MatchDirectionArrows.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Clock;
}

namespace AngularShapeFX {

// The deformation, shines and arrows of one G, T or cross, started and advanced together;
// calls back once all three have ended.
class AngularShapeEffects : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<AngularShapeEffects> {
public:
    // Only the shines and arrows need a texture; the deformation scales the pieces already on the
    // board.
    struct Textures {
        std::shared_ptr<engine::Texture> shine, arrow;
    };

    AngularShapeEffects(const Textures& textures, const ShapeEffectsStage& stage, std::weak_ptr<InMatchItemExplosions> explosions,
                        std::weak_ptr<engine::Clock> clock);

    // The object must be owned by a shared_ptr, because Start gives shared_from_this to the clock.
    // Calling it while active is a fatal error.
    void Start(ShapeData& shape, std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mIsActive; }
    void Reset() {}
    InShapeItemsAnimation& Deformation() { return mAnimation; }
    InShapeItemsShine& Shine() { return mShine; }
    MatchDirectionArrows& Arrows() { return mArrows; }
    // Ends the effect early; the completion is dropped and not called.
    void Delete() override;

private:
    void OnPartDone();

    InShapeItemsAnimation mAnimation;
    InShapeItemsShine mShine;
    MatchDirectionArrows mArrows;
    // Parts still running, from 3 down to 0.
    int mPartsToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::weak_ptr<engine::Clock> mClock;
};

}  // namespace AngularShapeFX
