/*
 * Keeps the paths of one fall, borrowing the records from a shared pool. During the solver's run a
 * path is found by its last cell and extended, or a new one is opened; Normalize then removes
 * those without movement. Reset returns every record to the pool, so references to paths must not
 * be kept beyond it.
 */
#include "GamePlay/LevelField/LevelArranger/AllItemsFallingData.h"

#include <cstddef>
#include <string>

#include "Common/Utils/UtilFunctions.h"

AllItemsFallingData::AllItemsFallingData(std::shared_ptr<ItemFallingDataPool> pool) : mPool(std::move(pool))
{
    mAllItemsFallingData.reserve(64);
}

void AllItemsFallingData::Reset()
{
    for (auto& record : mAllItemsFallingData) mPool->ReleaseToPool(std::move(record));
    mAllItemsFallingData.clear();
}

bool AllItemsFallingData::AddStepForItem(int fromX, int fromY, int toX, int toY)
{
    // The search relies on no two paths ending in one cell. The solver ensures this by scanning
    // from the bottom row up: a piece's move out of a cell is recorded before another piece's move
    // into it.
    for (auto& record : mAllItemsFallingData) {
        const IntPoint* last = record->GetLastStep();
        if (last != nullptr && last->x == fromX && last->y == fromY) {
            record->AddStep(toX, toY);
            return true;
        }
    }
    return false;
}

void AllItemsFallingData::AddNewEntry(int fromX, int fromY, int toX, int toY, int step, int itemType, bool isNew)
{
    auto record = mPool->GetInstanceFromPool();
    record->Reset();
    // A path starts with two cells, equal when the piece waits: (3,5), (3,5) is later dropped by
    // Normalize if the piece never moves.
    record->AddStep(fromX, fromY);
    record->AddStep(toX, toY);
    record->StepWhereWasAdded(step);
    record->ItemType(itemType);
    record->IsNewOnLevel(isNew);
    mAllItemsFallingData.push_back(std::move(record));
}

ItemFallingData& AllItemsFallingData::GetItemFallingDataByID(int index) const
{
    if (index < 0 || index >= CountItemsInFalling()) {
        UtilFunctions::FatalError("AllItemsFallingData::GetItemFallingDataByID - wrong idx: " + std::to_string(index));
    }
    return *mAllItemsFallingData[static_cast<size_t>(index)];
}

ItemFallingData* AllItemsFallingData::GetItemFallingDataByFirstStep(int x, int y) const
{
    for (const auto& record : mAllItemsFallingData) {
        if (record->CountSteps() > 0 && record->GetStep(0).x == x && record->GetStep(0).y == y) return record.get();
    }
    return nullptr;
}

void AllItemsFallingData::Normalize()
{
    for (auto& record : mAllItemsFallingData) record->Normalize();
    // The index stays put after a removal, because the slot now holds the former last record,
    // which is still unchecked.
    for (size_t i = 0; i < mAllItemsFallingData.size();) {
        if (mAllItemsFallingData[i]->CountSteps() != 0) {
            ++i;
            continue;
        }
        mPool->ReleaseToPool(std::move(mAllItemsFallingData[i]));
        mAllItemsFallingData[i] = std::move(mAllItemsFallingData.back());
        mAllItemsFallingData.pop_back();
    }
}

void AllItemsFallingData::Delete()
{
    // The records go back while the pool is still held; a second call finds no pool and skips
    // this.
    if (mPool) Reset();
    mAllItemsFallingData.clear();
    mPool.reset();
}
