#include "GamePlay/LevelField/LevelArranger/ItemFallingDataPool.h"

std::shared_ptr<ItemFallingData> ItemFallingDataPool::GetInstanceFromPool()
{
    if (mPool.empty()) return std::make_shared<ItemFallingData>(mCapacity);
    auto record = std::move(mPool.back());
    mPool.pop_back();
    return record;
}

void ItemFallingDataPool::ReleaseToPool(std::shared_ptr<ItemFallingData> record)
{
    record->Reset();
    mPool.push_back(std::move(record));
}

void ItemFallingDataPool::Delete()
{
    for (auto& record : mPool) record->Delete();
    mPool.clear();
}
