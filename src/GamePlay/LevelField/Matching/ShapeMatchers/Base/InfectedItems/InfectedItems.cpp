/*
 * Tracks hits on board cells in a pool of width * height reusable entries. The live ones fill the
 * first mElementsCount slots: adding a hit takes the next slot, and an entry's completion callback
 * swaps finished entries behind that boundary for reuse. The order of live entries therefore
 * changes over time.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectedItems/InfectedItems.h"

#include <utility>

InfectedItems::InfectedItems(int width, int height, const std::shared_ptr<IMatchField>& field, const std::shared_ptr<engine::Clock>& clock)
    : mWidth(width), mHeight(height)
{
    mElements.reserve(static_cast<size_t>(width * height));
    for (int i = 0; i < width * height; ++i) mElements.push_back(std::make_shared<InfectedItem>(field, clock));
}

bool InfectedItems::AddIfNotExist(int x, int y, double delay, int kind, int direction)
{
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight) return false;
    if (mElementsCount >= static_cast<int>(mElements.size())) return false;
    for (int i = 0; i < mElementsCount; ++i) {
        auto& entry = *mElements[static_cast<size_t>(i)];
        if (!entry.IsEqualTo(x, y)) continue;
        // A line takes over the cell: its delay unless an earlier line's is smaller.
        if (kind == InfectedItem::INFECTED_BY_BULLET) {
            // The old kind must still be readable here, so the new kind is set last. An entry of
            // another kind with delay 1, hit by a bullet at 3, becomes 3; a later bullet at 2
            // lowers it to 2.
            if (entry.InfectedBy() != InfectedItem::INFECTED_BY_BULLET) entry.TimeDelay(delay);
            if (entry.TimeDelay() > delay) entry.TimeDelay(delay);
            entry.InfectingWaveDirection(direction);
            entry.InfectedBy(InfectedItem::INFECTED_BY_BULLET);
        }
        return false;
    }
    mElements[static_cast<size_t>(mElementsCount++)]->Infect(x, y, [this] { OnInfectedItemComplete(); }, delay, kind, direction);
    return true;
}

void InfectedItems::OnInfectedItemComplete()
{
    for (int i = 0; i < mElementsCount;) {
        if (mElements[static_cast<size_t>(i)]->IsDone()) {
            // The entry swapped in from the end has not been tested yet, so i stays put and the
            // same slot is checked again.
            std::swap(mElements[static_cast<size_t>(i)], mElements[static_cast<size_t>(mElementsCount - 1)]);
            --mElementsCount;
        } else {
            ++i;
        }
    }
}

void InfectedItems::Delete()
{
    for (auto& element : mElements) element->Delete();
    mElements.clear();
    mElementsCount = 0;
}
