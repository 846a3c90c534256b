#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/LevelArranger/ItemFallingData.h"
#include "GamePlay/LevelField/LevelArranger/ItemFallingDataPool.h"

// All paths of one fall and refill, in their order of creation.
class AllItemsFallingData : public IDeleteable {
public:
    explicit AllItemsFallingData(std::shared_ptr<ItemFallingDataPool> pool);

    void Reset();
    // Extends the first path that ends at (fromX, fromY); false when none does.
    bool AddStepForItem(int fromX, int fromY, int toX, int toY);
    void AddNewEntry(int fromX, int fromY, int toX, int toY, int step, int itemType, bool isNew = false);
    // Fatal outside 0 .. count - 1.
    ItemFallingData& GetItemFallingDataByID(int index) const;
    // The first path that starts at (x, y), or null.
    ItemFallingData* GetItemFallingDataByFirstStep(int x, int y) const;
    int CountItemsInFalling() const { return static_cast<int>(mAllItemsFallingData.size()); }
    // Normalises every path and drops the empty ones (the last path takes an empty one's place).
    void Normalize();
    void Delete() override;

private:
    std::shared_ptr<ItemFallingDataPool> mPool;
    std::vector<std::shared_ptr<ItemFallingData>> mAllItemsFallingData;
};
