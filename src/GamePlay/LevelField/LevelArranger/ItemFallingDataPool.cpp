/*
 * Lends out path records and takes them back, keeping extra ones made when it ran dry, so the pool
 * can outgrow its initial size.
 */
#include "GamePlay/LevelField/LevelArranger/ItemFallingDataPool.h"

#include <algorithm>

ItemFallingDataPool::ItemFallingDataPool(int capacity) : mCapacity(capacity)
{
    mPool.reserve(static_cast<size_t>(std::max(capacity, 0)));
    for (int i = 0; i < capacity; ++i) mPool.push_back(std::make_shared<ItemFallingData>(mCapacity));
}

std::shared_ptr<ItemFallingData> ItemFallingDataPool::GetInstanceFromPool()
{
    if (mPool.empty()) return std::make_shared<ItemFallingData>(mCapacity);
    auto record = std::move(mPool.back());
    mPool.pop_back();
    return record;
}

void ItemFallingDataPool::ReleaseToPool(std::shared_ptr<ItemFallingData> record)
{
    // Resetting on return means free records hold no old path, while their storage stays ready for
    // reuse.
    record->Reset();
    mPool.push_back(std::move(record));
}

void ItemFallingDataPool::Delete()
{
    for (auto& record : mPool) record->Delete();
    mPool.clear();
}
