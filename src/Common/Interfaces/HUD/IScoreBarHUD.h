#pragma once

#include "Common/Interfaces/HUD/IHUD.h"

// Shows the level score and the star marks it has reached.
class IScoreBarHUD : public IHUD {};
