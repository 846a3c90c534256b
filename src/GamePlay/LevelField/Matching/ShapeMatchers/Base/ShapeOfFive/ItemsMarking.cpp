/*
 * Starts an effect on each cell whose type equals the colour and which lies outside the shape, and
 * reports once when the last has ended. One pass counts, a second starts, and OnFXComplete counts
 * down.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ItemsMarking.h"

#include <string>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeCells.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

void ItemsMarking::Start(ShapeData& shape, int colour, std::function<void()> onComplete)
{
    mOnComplete = std::move(onComplete);
    mItemsToComplete = 0;
    auto field = mField.lock();
    mCallbacks.Advance();
    // Counted before any effect starts: an effect may end inside its own start.
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (field->ItemType(x, y) == colour && !ShapeCells::Contains(shape, x, y)) ++mItemsToComplete;
        }
    }
    if (mItemsToComplete == 0) {
        // Moved out first, so the callback may call Start again without losing the new callback.
        auto done = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (done) done();
        return;
    }
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            // Must pick the same cells as the counting pass, or the counter never reaches zero or
            // drops below it.
            if (field->ItemType(x, y) != colour || ShapeCells::Contains(shape, x, y)) continue;
            field->StartByFiveInfectedFX(x, y, mCallbacks.Make(weak_from_this(), [](ItemsMarking& marking) { marking.OnFXComplete(); }));
        }
    }
}

void ItemsMarking::OnFXComplete()
{
    if (--mItemsToComplete < 0) {
        UtilFunctions::FatalError("ItemsMarking::OnFXComplete - counter is somehow under zero: " + std::to_string(mItemsToComplete));
    }
    if (mItemsToComplete > 0) return;
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
}

// Advancing the round silences effects still running; the callback is dropped uncalled.
void ItemsMarking::Delete()
{
    mCallbacks.Advance();
    mOnComplete = nullptr;
}
