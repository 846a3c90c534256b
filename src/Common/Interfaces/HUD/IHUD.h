#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ILevelShowing.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"

// Every part of the in-level HUD.
class IHUD : public IPlacementUpdater, public IDeleteable, public ILevelShowing, public ISpriteChild {
public:
    // Redraws from the level state; never changes it.
    virtual void UpdateHUD() = 0;
};
