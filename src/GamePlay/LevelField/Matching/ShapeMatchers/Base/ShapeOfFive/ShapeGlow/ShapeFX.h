/*
 * Groups three visual effects (shines, silhouettes and arrows) into one animation with a single
 * completion callback. Each part is owned by value and has its own done flag beside it, so the
 * parts can end at different times. The clock is held weakly, so this object does not keep it
 * alive.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeGlow/InShapeItemsShine.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeGlow/InShapeItemsSiluet.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeGlow/MatchDirectionArrows.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Clock;
}

namespace ShapeGlow {

// The shines, silhouettes and arrows of one five-line; calls back once all three have ended.
class ShapeFX : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ShapeFX> {
public:
    struct Textures {
        std::shared_ptr<engine::Texture> shine, siluet, arrow;
    };

    ShapeFX(const Textures& textures, const ShapeEffectsStage& stage, std::weak_ptr<engine::Clock> clock);

    // The callback is taken by value, so the caller need not keep its own copy.
    void Start(ShapeData& shape, std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mIsActive; }
    void Reset() {}
    InShapeItemsShine& Shine() { return mShine; }
    InShapeItemsSiluet& Siluet() { return mSiluet; }
    MatchDirectionArrows& Arrows() { return mArrows; }
    void Delete() override;

private:
    // Takes the flag by reference, so one handler can serve the three parts.
    void OnPartDone(bool& flag);

    InShapeItemsShine mShine;
    bool mShineDone = false;
    InShapeItemsSiluet mSiluet;
    bool mSiluetDone = false;
    MatchDirectionArrows mArrows;
    bool mArrowsDone = false;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::weak_ptr<engine::Clock> mClock;
};

}  // namespace ShapeGlow
