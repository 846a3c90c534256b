#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"

// One in-level booster, started and stopped by its id; each callback is called once, with
// the booster. Its container calls act on its one layer.
class IBooster : public LayerSpriteChild, public IPlacementUpdater, public IDeleteable, public std::enable_shared_from_this<IBooster> {
public:
    using Callback = std::function<void(const std::shared_ptr<IBooster>&)>;

    virtual void Activate(Callback onComplete) = 0;
    virtual void Deactivate(Callback onComplete) = 0;
    virtual void Start() = 0;
    virtual std::string Name() const = 0;
};
