#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

// The shapes of one matching step in recognition order; keeps its storage between steps.
class ShapeDataCollector : public IDeleteable {
public:
    void AddShapeData(std::shared_ptr<ShapeData> shape) { mShapes.push_back(std::move(shape)); }
    const std::shared_ptr<ShapeData>& GetShapeData(int i) const { return mShapes[static_cast<size_t>(i)]; }
    int CountShapeData() const { return static_cast<int>(mShapes.size()); }
    std::vector<std::shared_ptr<ShapeData>>& Entries() { return mShapes; }
    // Empties the list; the records stay with whoever released them.
    void Reset() { mShapes.clear(); }
    void Delete() override { mShapes.clear(); }

private:
    std::vector<std::shared_ptr<ShapeData>> mShapes;
};
