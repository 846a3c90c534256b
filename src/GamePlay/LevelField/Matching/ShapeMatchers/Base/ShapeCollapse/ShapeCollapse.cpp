/*
 * Gathers the pieces of a matched shape in one pivot cell and replaces them with a single new
 * item. Collapse starts a move for every cell but the pivot, the last move to finish triggers the
 * removal, and the end of the spawn animation clears the active flag. Callbacks carry a weak
 * pointer and the generation they were started in, so those left over from a cancelled run do
 * nothing.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeCollapse/ShapeCollapse.h"

#include <string>

#include "Common/Items/Item.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

// In lines of three or four the pivot is the one cell that was swapped or fell. With no such cell,
// or with several, it is index 1: flags on 0 and 2 give 1, a flag on 3 alone gives 3. A line of
// five uses its middle, index 2, and angular shapes the cell where the arms meet, index 0.
int ShapeCollapse::PivotIndex(ShapeData& shape, const IMatchField& field)
{
    const int type = shape.ShapeType();
    if (ShapeType::IsThreeLine(type) || ShapeType::IsFourLine(type)) {
        // The piece the player moved or that fell in; a newly made piece carries no flag.
        auto& cells = shape.GetIntCoordsVectorInstance();
        int flagged = -1;
        for (int i = 0; i < cells.Size(); ++i) {
            const IntPoint c = cells.GetElementRef(i);
            if (!field.SwappedInLastMove(c.x, c.y) && !field.FalledInLastMove(c.x, c.y)) continue;
            if (flagged >= 0) return 1;
            flagged = i;
        }
        return flagged >= 0 ? flagged : 1;
    }
    if (ShapeType::IsFiveLine(type)) return 2;
    if (ShapeType::IsG(type) || ShapeType::IsT(type) || ShapeType::IsCross(type)) return 0;
    UtilFunctions::FatalError("ShapeCollapse - unknown shape type: " + std::to_string(type));
}

void ShapeCollapse::Collapse(std::shared_ptr<ShapeData> shape)
{
    if (mIsActive) UtilFunctions::FatalError("ShapeCollapse::Collapse - called when is active");
    auto field = mField.lock();
    mIsActive = true;
    mShapeDataRef = std::move(shape);
    ++mGeneration;
    mPivotItemIdx = PivotIndex(*mShapeDataRef, *field);
    auto& cells = mShapeDataRef->GetIntCoordsVectorInstance();
    // The pivot doesn't move, so a shape of three waits for two moves. The counter is set before
    // any move starts, so that no completion can find an old value.
    mStartedItem = mItemsToComplete = cells.Size() - 1;
    const IntPoint pivot = cells.GetElementRef(mPivotItemIdx);
    // The object must be owned by a shared_ptr; otherwise this pointer is empty and no completion
    // is ever counted.
    std::weak_ptr<ShapeCollapse> self = weak_from_this();
    const int generation = mGeneration;
    for (int i = 0; i < cells.Size(); ++i) {
        if (i == mPivotItemIdx) continue;
        const IntPoint c = cells.GetElementRef(i);
        field->StartCollapseMove(c.x, c.y, pivot.x, pivot.y, [self, generation] {
            auto collapse = self.lock();
            if (collapse && collapse->mGeneration == generation) collapse->OnItemComplete();
        });
    }
}

void ShapeCollapse::OnItemComplete()
{
    if (--mItemsToComplete < 0) UtilFunctions::FatalError("ShapeCollapse::OnItemComplete - counter is somehow under zero");
    if (mItemsToComplete == 0) DeleteCollapsedItems();
}

// Item types are read now, after the moves, and each cell is removed according to its own type.
// The pivot comes last because it is also where the new item appears.
void ShapeCollapse::DeleteCollapsedItems()
{
    auto field = mField.lock();
    if (!field) return;
    auto& cells = mShapeDataRef->GetIntCoordsVectorInstance();
    for (int i = 0; i < cells.Size(); ++i) {
        if (i == mPivotItemIdx) continue;
        const IntPoint c = cells.GetElementRef(i);
        const int type = field->ItemType(c.x, c.y);
        if (Item::IsHoneycomb(type)) {
            field->RemoveHoneycomb(c.x, c.y);
        } else if (Item::IsBeehive(type)) {
            field->RemoveBeehive(c.x, c.y);
        } else {
            UtilFunctions::FatalError("ShapeCollapse::DeleteCollapsedItems - unknown item: " + std::to_string(type));
        }
    }
    const IntPoint pivot = cells.GetElementRef(mPivotItemIdx);
    const int type = field->ItemType(pivot.x, pivot.y);
    std::weak_ptr<ShapeCollapse> self = weak_from_this();
    const int generation = mGeneration;
    auto onSpawned = [self, generation] {
        auto collapse = self.lock();
        if (!collapse || collapse->mGeneration != generation) return;
        collapse->mIsActive = false;
        collapse->mShapeDataRef = nullptr;
    };
    // Honeycombs become a beehive that stays on the field, while beehives become honey that is
    // marked for collecting as well. The old item is removed before the new one is set in its
    // cell.
    if (Item::IsHoneycomb(type)) {
        field->RemoveHoneycomb(pivot.x, pivot.y);
        field->SetNewItem(pivot.x, pivot.y, Item::BEEHIVE);
        field->StartSpawnAnimation(pivot.x, pivot.y, onSpawned);
    } else if (Item::IsBeehive(type)) {
        field->RemoveBeehive(pivot.x, pivot.y);
        field->SetNewItem(pivot.x, pivot.y, Item::HONEY);
        field->MarkItemForCollecting(pivot.x, pivot.y);
        field->StartSpawnAnimation(pivot.x, pivot.y, onSpawned);
    } else {
        UtilFunctions::FatalError("ShapeCollapse::DeleteCollapsedItems - unknown item: " + std::to_string(type));
    }
}

void ShapeCollapse::Delete()
{
    // Callbacks already handed to the field can't be taken back. The new number makes them fail
    // their check, even if another Collapse starts before they arrive.
    ++mGeneration;
    mShapeDataRef = nullptr;
    mIsActive = false;
}
