#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

namespace Common::LevelData {
class LevelData;
}
class ItemsCollecter;
class ShapeData;
class ShapeDataPool;
class ShapeRecognitor;

// The match phase of a turn: matching steps and collecting in turn until a step finds no
// shape, with the cascade counter that multiplies every score. A step here takes every
// recognised shape off the board with the plain vanish and adds its score.
class ShapeMatcherController : public IDeleteable {
public:
    // The recognitor is the field's, shared with the board filling.
    ShapeMatcherController(const Common::LevelData::LevelData& levelModel, std::shared_ptr<ShapeRecognitor> recognitor);

    // A turn-flow step; true while running, changing nothing.
    bool MatchAllMatches(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void ResetCascadesCount() { mCascadesCount = 0; }
    void IncCascadesCount();
    int GetCascadesNum() const { return mCascadesCount; }

    const std::shared_ptr<ShapeRecognitor>& ShapeRecognitorInstance() const { return mShapeRecognitor; }
    const std::shared_ptr<ItemsCollecter>& ItemsCollecterInstance() const { return mItemsCollecter; }
    void Delete() override;

private:
    // One step: false when the board holds no shape.
    bool MatchOneStep();
    void OnStepCollected();
    void Finish();
    static int ShapeScore(ShapeData& shape, int cascades);

    std::shared_ptr<ShapeRecognitor> mShapeRecognitor;
    std::shared_ptr<ShapeDataPool> mShapeDataPool;
    std::shared_ptr<ItemsCollecter> mItemsCollecter;
    std::vector<std::shared_ptr<ShapeData>> mShapes;
    int mCascadesCount = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
