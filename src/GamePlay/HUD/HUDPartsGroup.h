#pragma once

#include "Common/Interfaces/HUD/IHUD.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The parts of the HUD frame or of the web side panel: the owner forwards its calls to
// them in creation order and waits for all their entries with one counting callback.
class HUDPartsGroup {
public:
    // The fatal text for a callback that comes once too often.
    explicit HUDPartsGroup(std::string underZeroText) : mUnderZeroText(std::move(underZeroText)) {}

    void Add(std::shared_ptr<IHUD> part) { mParts.push_back(std::move(part)); }
    const std::vector<std::shared_ptr<IHUD>>& Parts() const { return mParts; }

    void UpdateHUD() const;
    void OnResize() const;
    void OnNormalizeCoords() const;
    void PrepareForLevelShowing() const;
    // Starts every part's entry; calls back when the last has, at once without parts.
    void OnShowingLevel(std::function<void()> onComplete);
    // Deletes every part and drops them.
    void Delete();
    int ComponentsToShowing() const { return mComponentsToShowing; }

    // The first part that implements the contract, or null.
    template <class Contract>
    std::shared_ptr<Contract> First() const
    {
        for (const auto& part : mParts)
            if (auto found = std::dynamic_pointer_cast<Contract>(part))
                return found;
        return nullptr;
    }

private:
    void OnComponentShowed();

    std::string mUnderZeroText;
    std::vector<std::shared_ptr<IHUD>> mParts;
    int mComponentsToShowing = 0;
    std::function<void()> mOnShowed;
};
