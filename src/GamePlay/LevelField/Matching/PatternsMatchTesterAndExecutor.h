#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

class IMatchField;
class ShapeDataCollector;

// Offers a step's shapes to the pattern goal: at most one is taken per step, cut to the kind
// the goal needs now. The board is not changed.
class PatternsMatchTesterAndExecutor : public IDeleteable, public std::enable_shared_from_this<PatternsMatchTesterAndExecutor> {
public:
    PatternsMatchTesterAndExecutor(std::shared_ptr<IMatchField> field, int capacity) : mField(field), mHelperShapeData(capacity) {}

    // False when nothing is taken (onComplete is then never called).
    bool TestAndExecuteAllPatterns(ShapeDataCollector& shapes, std::function<void()> onComplete);
    // The cut of the needed pattern kind from the shape, written into out.
    static bool GetPatternFromShape(ShapeData& shape, int neededPattern, ShapeData& out);
    const ShapeData& HelperShapeData() const { return mHelperShapeData; }
    void Delete() override;

private:
    bool FindFit(ShapeDataCollector& shapes);
    void OnTaken();

    std::weak_ptr<IMatchField> mField;
    ShapeData mHelperShapeData;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
