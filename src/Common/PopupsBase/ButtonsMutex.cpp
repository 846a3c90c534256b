/*
 * Defines the one shared slot, which starts empty and keeps no button alive.
 */
#include "Common/PopupsBase/ButtonsMutex.h"

std::weak_ptr<engine::DisplayObject> ButtonsMutex::sCurrentInstanceActive;
