/*
 * Resets, locks and unlocks the multipliers of berries on the current level field, and does
 * nothing when there is no field. Locking follows a list of cells while unlocking covers the whole
 * board, so nobody has to remember which cells were locked.
 */
#include "GamePlay/LevelField/MultipliersReseter.h"

#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/LevelField.h"

namespace {

template <class Action>
void ForEachBerry(Action&& action)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    field->ForEachItem([&action](int, int, const std::shared_ptr<VisibleItem>& item) {
        // The IsBerry test is what makes the downcast valid.
        if (item->IsBerry())
            action(static_cast<BerryItem&>(*item));
    });
}

}  // namespace

void MultipliersReseter::ResetAllMultipliers()
{
    ForEachBerry([](BerryItem& berry) {
        berry.Multiplier(0);
        // The image is refreshed after the value changes, so that it can show the new one.
        berry.UpdateMultiplierImage();
    });
}

void MultipliersReseter::LockMultipliers(IntCoordsVector& cells)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    for (int i = 0; i < cells.Size(); ++i) {
        const IntPoint& cell = cells.GetElementRef(i);
        const auto& item = field->GetItem(cell.x, cell.y);
        if (item->IsBerryWithoutIce())
            static_cast<BerryItem&>(*item).MultiplierLocked(true);
    }
}

void MultipliersReseter::UnlockAllMultipliers()
{
    ForEachBerry([](BerryItem& berry) {
        if (berry.IsBerryWithoutIce())
            berry.MultiplierLocked(false);
    });
}
