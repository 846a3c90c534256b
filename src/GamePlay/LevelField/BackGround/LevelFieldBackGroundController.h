#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"

namespace engine {
class DisplayObjectContainer;
class Texture;
}
class LevelFieldBackGroundData;

// The drawn board: a checkerboard of cells on every cell that is no hole, grass, and a
// wooden rim with rounded outer corners along the board's edge.
class LevelFieldBackGroundController : public IPlacementUpdater, public IDeleteable {
public:
    LevelFieldBackGroundController(std::shared_ptr<LevelFieldBackGroundData> data, bool blended);

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;
    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }

private:
    void AddPiece(const std::shared_ptr<engine::DisplayObjectContainer>& layer, const std::shared_ptr<engine::Texture>& texture,
                  double x, double y, double pivotX, double pivotY, double degrees, double alpha = 1);

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mCells;
    std::shared_ptr<engine::DisplayObjectContainer> mBorder;
    double mScale = 1;
};
