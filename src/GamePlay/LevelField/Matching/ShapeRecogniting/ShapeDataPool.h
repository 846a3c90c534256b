#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

// Spare shape records of the level.
class ShapeDataPool : public IDeleteable {
public:
    // Filled up front with as many records as the board holds shapes (three cells at least
    // each), so that matching makes none while the level runs.
    explicit ShapeDataPool(int capacity) : mCapacity(capacity)
    {
        mPool.reserve(static_cast<size_t>(capacity / 3));
        for (int i = 0; i < capacity / 3; ++i) mPool.push_back(std::make_shared<ShapeData>(capacity));
    }

    std::shared_ptr<ShapeData> GetInstanceFromPool()
    {
        if (mPool.empty()) return std::make_shared<ShapeData>(mCapacity);
        auto record = std::move(mPool.back());
        mPool.pop_back();
        return record;
    }
    void ReleaseToPool(std::shared_ptr<ShapeData> record)
    {
        record->Reset();
        mPool.push_back(std::move(record));
    }
    void Delete() override
    {
        for (auto& record : mPool) record->Delete();
        mPool.clear();
    }

private:
    int mCapacity;
    std::vector<std::shared_ptr<ShapeData>> mPool;
};
