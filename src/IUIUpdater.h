#pragma once

// The counters of whichever page is active, refreshed by the player model and the popups.
class IUIUpdater {
public:
    virtual ~IUIUpdater() = default;
    virtual void UpdateLife() = 0;
    virtual void UpdateCash() = 0;
    virtual void UpdateCoins() = 0;
    virtual void UpdateButtons() = 0;
    virtual void UpdateInbox() = 0;
};
