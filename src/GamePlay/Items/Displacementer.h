/*
 * Holds the state of one push and return. Forces are loaded first, because Start looks at them to
 * decide whether there is anything to move; then advanceTime is called until IsComplete is true.
 */
#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"
#include "engine/anim/Transitions.h"

namespace engine {
class DisplayObjectContainer;
}

// Pushes a piece out along the forces that matches loaded into it and springs it back.
// Its piece advances it; it is on no clock itself.
class Displacementer : public engine::Animatable, public IDeleteable {
public:
    // Start accepts only these two presets; any other number is fatal.
    static constexpr int PRESET_BULLET_MATCHES = 1;
    static constexpr int PRESET_MATCHES_OF_FIVE = 2;
    static constexpr double BULLET_MATCHES_EXPAND_TIME = 0.3;
    static constexpr double BULLET_MATCHES_COLLAPSE_TIME = 0.3;
    static constexpr double MATCHES_OF_FIVE_EXPAND_TIME = 0.3;
    static constexpr double MATCHES_OF_FIVE_COLLAPSE_TIME = 0.4;

    explicit Displacementer(std::shared_ptr<engine::DisplayObjectContainer> itemRootSprite);

    void AddForce(double fx, double fy);
    void Start(double delay, int preset);
    bool IsComplete() const { return mIsDone; }
    double ForceX() const { return mForceX; }
    double ForceY() const { return mForceY; }

    void advanceTime(double seconds) override;
    void Delete() override;

private:
    std::shared_ptr<engine::DisplayObjectContainer> mItemRootSpriteRef;
    // The sprite's position at Start, restored at the end.
    double mStartX = 0;
    double mStartY = 0;
    // A distance in the sprite's own position units, reached in full at the peak of the push.
    double mForceX = 0;
    double mForceY = 0;
    double mTime = 0;
    // Despite the order, this curve drives the return and mEaseOutFunc the push outwards. Both are
    // empty until Start sets them.
    engine::Transitions::Curve mEaseInFunc;
    engine::Transitions::Curve mEaseOutFunc;
    double mExpandTime = 0;
    double mCollapseTime = 0;
    double mTimeDelay = 0;
    // True while idle as well, so a new object can be started.
    bool mIsDone = true;
};
