#pragma once

#include <cstddef>
#include <array>
#include <memory>
#include <vector>

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/BestShapeMatrixItem.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeMatrixItem.h"

namespace Common::LevelData {
class LevelData;
}
namespace GamePlay::LevelField {
class LevelData;
}
class ShapeData;
class ShapeDataPool;

// Finds the best shape in a group of matching pieces, and counts the ready lines of three
// on the whole board. Everything it works with is made once per level.
class ShapeRecognitor : public IDeleteable {
public:
    ShapeRecognitor(const Common::LevelData::LevelData& levelModel, std::shared_ptr<GamePlay::LevelField::LevelData> board);

    // The cells with at least two matching pieces straight below or straight right of them.
    int ShapesCountInLevel();
    // The best shape made only of the group's cells; false (and out reset) when there is none.
    bool GetBestShape(IntCoordsVector& group, ShapeData& out);
    bool AnyShapeExistInGroup(IntCoordsVector& group);
    // Every shape of the board, group by group, each the best of what its group still held.
    // Records come from the pool and are appended to shapes.
    void GetAllShapesInLevel(std::vector<std::shared_ptr<ShapeData>>& shapes, ShapeDataPool& pool);

    void Delete() override;

private:
    ShapeMatrixItem& At(int x, int y) { return mMatrix[static_cast<size_t>(y * mWidth + x)]; }
    void ComputeGroupRuns(IntCoordsVector& group);
    void FillShapeData(ShapeData& out);
    void FillShapeDataAsThreeLine(ShapeData& out);
    void FillShapeDataAsFourLine(ShapeData& out);
    void FillShapeDataAsFiveLine(ShapeData& out);
    void FillShapeDataAsGShaped(ShapeData& out);
    void FillShapeDataAsTShaped(ShapeData& out);
    void FillShapeDataAsCrossShaped(ShapeData& out);
    void AddItemsToShapeData(ShapeData& out, int direction, int count);

    int mWidth;
    int mHeight;
    std::shared_ptr<GamePlay::LevelField::LevelData> mBoard;
    std::vector<ShapeMatrixItem> mMatrix;
    BestShapeMatrixItem mBestShapeMatrixItem;
    std::array<int, ShapeType::LAST_SHAPE_TYPE + 1> mPriorities{};
    IntCoordsVector mGroup;
    IntCoordsVector mRest;
};
