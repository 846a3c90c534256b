/*
 * Fans each HUD call out to the parts in the order they were added and joins their entries into
 * one callback. OnShowingLevel stores the callback and the number of parts, OnComponentShowed
 * counts down, and the last part fires it. A new entry overwrites both, so one must end before the
 * next begins.
 */
#include "GamePlay/HUD/HUDPartsGroup.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"

void HUDPartsGroup::UpdateHUD() const
{
    for (const auto& part : mParts)
        part->UpdateHUD();
}

void HUDPartsGroup::OnResize() const
{
    for (const auto& part : mParts)
        part->OnResize();
}

void HUDPartsGroup::OnNormalizeCoords() const
{
    for (const auto& part : mParts)
        part->OnNormalizeCoords();
}

void HUDPartsGroup::PrepareForLevelShowing() const
{
    for (const auto& part : mParts)
        part->PrepareForLevelShowing();
}

void HUDPartsGroup::OnShowingLevel(std::function<void()> onComplete)
{
    if (mParts.empty()) {
        if (onComplete)
            onComplete();
        return;
    }
    mOnShowed = std::move(onComplete);
    // Counted before any part starts, so that a part calling back at once is counted.
    mComponentsToShowing = static_cast<int>(mParts.size());
    // The loop runs over a copy, because a callback may lead to Delete, which clears mParts; the
    // copy also keeps the parts alive until the loop ends.
    const auto parts = mParts;
    for (const auto& part : parts)
        part->OnShowingLevel([this] { OnComponentShowed(); });
}

void HUDPartsGroup::OnComponentShowed()
{
    --mComponentsToShowing;
    if (mComponentsToShowing < 0)
        UtilFunctions::FatalError(mUnderZeroText);
    if (mComponentsToShowing > 0)
        return;
    GamePlay::TakeAndCall(mOnShowed);
}

void HUDPartsGroup::Delete()
{
    for (const auto& part : mParts)
        part->Delete();
    for (auto& part : mParts)
        part.reset();
    mParts.clear();
    mOnShowed = nullptr;
}
