#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"
#include "engine/core/CallbackSlot.h"

namespace engine {
class Clock;
}
class IMatchField;
class OneStepShapesMatcher;
class ShapeRecognitor;

// The match phase of a turn: matching steps and collecting in turn until a step finds no
// shape, with the cascade counter that multiplies every score and picks the chain sound.
class ShapeMatcherController : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ShapeMatcherController> {
public:
    ShapeMatcherController(std::shared_ptr<IMatchField> field, std::shared_ptr<ShapeRecognitor> recognitor, int width, int height,
                           std::shared_ptr<engine::Clock> clock);

    // Adds itself to the clock; separate from construction, which cannot hand out itself.
    void Init();
    // The matching step of the turn flow: false when the board holds no shape.
    bool MatchAllMatches(std::function<void()> onComplete);
    void advanceTime(double seconds) override;
    void ResetCascadesCount() { mCascadesCount = 0; }
    void IncCascadesCount();
    int GetCascadesNum() const { return mCascadesCount; }
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<ShapeRecognitor>& ShapeRecognitorInstance() const;
    void Delete() override;

private:
    void OnStepComplete();
    void OnCollectingComplete();
    void Finish();

    std::weak_ptr<IMatchField> mField;
    std::weak_ptr<engine::Clock> mClock;
    std::shared_ptr<OneStepShapesMatcher> mOneStepShapesMatcher;
    int mCascadesCount = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    engine::CallbackGuard<ShapeMatcherController> mCallbacks;
};
