#pragma once

#include "Common/PopupsBase/ButtonScalingParams.h"

// The scale offsets of the three-tile button: the same fields and defaults.
class TiledButton3ScalingParams : public ButtonScalingParams {
public:
    using ButtonScalingParams::ButtonScalingParams;
};
