#pragma once

#include <functional>

#include "Common/Interfaces/HUD/IHUD.h"

class ISettingsHUD : public IHUD {
public:
    // Closes the in-level settings if open, then calls back.
    virtual void CloseSettingsWindow(std::function<void()> onComplete) = 0;
    virtual void SetTouchableStatus(bool touchable) = 0;
    // Whether the back key may ask to leave the level.
    virtual bool UserCanPressExit() const = 0;
};
