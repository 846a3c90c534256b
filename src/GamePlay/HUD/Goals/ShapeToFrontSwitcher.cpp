/*
 * Runs one ItemToFrontSwitcher for each cell of a shape and reports once when the last of them is
 * done. Start hands out the cells, the owner passes time on through advanceTime, and a countdown
 * gathers the single completions.
 */
#include "GamePlay/HUD/Goals/ShapeToFrontSwitcher.h"

#include <algorithm>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

ShapeToFrontSwitcher::ShapeToFrontSwitcher()
{
    for (auto& switcher : mSwitchers) switcher = std::make_unique<ItemToFrontSwitcher>();
}

void ShapeToFrontSwitcher::Start(ShapeData& shape, std::function<void()> onComplete)
{
    if (mActive) UtilFunctions::FatalError("ShapeToFrontSwitcher::Start - called when is active");
    auto& cells = shape.GetIntCoordsVectorInstance();
    // Cells past the fifteenth get no switcher and are not waited for.
    const int count = std::min(cells.Size(), SWITCHERS_COUNT);
    mOnComplete = std::move(onComplete);
    // The full count is set before any switcher starts, so an early completion can't bring it to
    // zero too soon.
    mToComplete = count;
    mActive = true;
    if (count == 0) {
        OnItemToFrontSwitcherComplete();
        return;
    }
    for (int i = 0; i < count; ++i) {
        const auto& cell = cells.GetElementRef(i);
        // The callbacks hold a bare this, so this object must outlive the running switchers.
        mSwitchers[static_cast<size_t>(i)]->Start(cell.x, cell.y, 0.2, [this] { OnItemToFrontSwitcherComplete(); });
    }
}

void ShapeToFrontSwitcher::OnItemToFrontSwitcherComplete()
{
    if (--mToComplete < 0) UtilFunctions::FatalError("ShapeToFrontSwitcher::OnItemToFrontSwitcherComplete - counter is somehow under zero");
    if (mToComplete > 0) return;
    mActive = false;
    // The object is already inactive and its callback emptied when the call is made, so the
    // callback may call Start again.
    auto done = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (done) done();
}

void ShapeToFrontSwitcher::advanceTime(double seconds)
{
    if (!mActive) return;
    for (auto& switcher : mSwitchers) switcher->advanceTime(seconds);
}

void ShapeToFrontSwitcher::Delete()
{
    for (auto& switcher : mSwitchers)
        if (switcher) switcher->Delete();
    mOnComplete = nullptr;
    mActive = false;
}
