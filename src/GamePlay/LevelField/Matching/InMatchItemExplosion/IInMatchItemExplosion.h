#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"

namespace engine {
class DisplayObjectContainer;
}

// A ring of particles flying out from a point, from an inner to an outer radius.
class IInMatchItemExplosion : public engine::Animatable, public IDeleteable {
public:
    using Callback = std::function<void(IInMatchItemExplosion&)>;

    virtual void Reset() = 0;
    virtual void Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double minRadius, double maxRadius,
                       double scaleBase, double delay, Callback onComplete) = 0;
    virtual bool IsActive() const = 0;
};
