#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animatable.h"

namespace engine {
class DisplayObjectContainer;
class TextField;
}

// A pooled, fire-and-forget text that drifts, sinks and fades out within a second of the
// engine's root clock (it keeps floating across page changes), then returns to the pool.
class FloatingText : public engine::Animatable, public std::enable_shared_from_this<FloatingText> {
public:
    static constexpr double GRAVITY = -3;

    // x, y in the coordinates of the layer the caller then adds it to; dx, dy are whole
    // numbers (a fraction is cut toward zero).
    static std::shared_ptr<FloatingText> Factory(const std::string& text, double x, double y, double dx, double dy,
                                                 unsigned color);

    const std::shared_ptr<engine::TextField>& GetTextField() const { return mTextField; }
    // A stage point, converted into the field's parent's coordinates.
    void SetGlobalPosition(double x, double y);
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    void advanceTime(double seconds) override;

    static int PoolSize() { return static_cast<int>(sPool.size()); }

    // Only the pool makes floating texts.
    class PoolKey {
        friend class FloatingText;
        PoolKey() = default;
    };
    explicit FloatingText(PoolKey);

private:
    double mX = 0;
    double mY = 0;
    double mDx = 0;
    double mDy = 0;
    double mForceDown = 0;
    double mSpeed = 1;
    std::shared_ptr<engine::TextField> mTextField;

    static std::vector<std::shared_ptr<FloatingText>> sPool;
};
