#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"

namespace engine {
class DisplayObjectContainer;
}

// The reshuffle of a board without moves. It finds whether a move exists; rearranging the
// board is not built yet, so a board without moves is answered as impossible.
class ReshuffleController : public IPlacementUpdater, public IDeleteable {
public:
    ReshuffleController();
    bool ReshuffleLevel(std::function<void()> onComplete);
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

private:
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
};
