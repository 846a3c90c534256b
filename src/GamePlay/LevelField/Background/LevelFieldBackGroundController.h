#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <memory>
#include <vector>

namespace engine {
class DisplayObjectContainer;
class Image;
class Texture;
}
class LevelFieldBackGroundData;

// What lies under the pieces: cell tiles, grass tiles, and the outline of the board with
// its inner and outer corners. Built once; tiles and outline are frozen into static
// batches, and only single grass tiles are hidden and shown afterwards.
class LevelFieldBackGroundController : public IPlacementUpdater, public IDeleteable, public LayerSpriteChild {
public:
    LevelFieldBackGroundController(std::shared_ptr<LevelFieldBackGroundData> data, bool blendCells);

    void HideGrass(int x, int y);
    void ShowGrass(int x, int y);

    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;


    const std::shared_ptr<engine::DisplayObjectContainer>& CellLayer() const { return mCellLayer; }
    const std::shared_ptr<engine::DisplayObjectContainer>& BorderLayer() const { return mBorderLayer; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GrassLayer() const { return mGrassLayer; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mRoot; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mRoot; }

private:
    bool IsBoard(int x, int y) const;
    int TypeAt(int x, int y) const;
    void AddTiles();
    void AddGrass();
    void AddSegments();
    void AddInnerCorners();
    void AddOuterCorners();
    void AddSegment(double x, double y, int direction);
    void AddCorner(const std::shared_ptr<engine::Texture>& texture, double x, double y, double degrees);
    std::shared_ptr<engine::Image> GrassAt(int x, int y, const char* operation) const;

    std::shared_ptr<LevelFieldBackGroundData> mData;
    std::shared_ptr<engine::DisplayObjectContainer> mRoot;
    std::shared_ptr<engine::DisplayObjectContainer> mCellLayer;
    std::shared_ptr<engine::DisplayObjectContainer> mBorderLayer;
    std::shared_ptr<engine::DisplayObjectContainer> mGrassLayer;
    std::vector<std::vector<std::shared_ptr<engine::Image>>> mGrassGrid;
    // Item types with a ring of outside cells around the board, read once so that random
    // ids draw their colour once.
    std::vector<int> mTypes;
    int mWidth = 0;
    int mHeight = 0;
    double mCell = 0;
};
