#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/LevelArranger/ItemFallingData.h"

// Free path records of the level; new ones are made only when none is free.
class ItemFallingDataPool : public IDeleteable {
public:
    // Records are made for paths of `capacity` cells (the level's cell count).
    // As many records as cells are made now: a whole board falling makes none mid-move.
    explicit ItemFallingDataPool(int capacity);

    std::shared_ptr<ItemFallingData> GetInstanceFromPool();
    void ReleaseToPool(std::shared_ptr<ItemFallingData> record);
    int FreeCount() const { return static_cast<int>(mPool.size()); }
    void Delete() override;

private:
    int mCapacity;
    std::vector<std::shared_ptr<ItemFallingData>> mPool;
};
