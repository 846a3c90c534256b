#pragma once

#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

// Spare shape records of the level.
class ShapeDataPool : public IDeleteable {
public:
    explicit ShapeDataPool(int capacity) : mCapacity(capacity) {}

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
