#pragma once

#include "Common/PopupsBase/ButtonScalingParams.h"

// The scale offsets of the simple button.
class SimpleButtonScalingParams : public ButtonScalingParams {
public:
    using ButtonScalingParams::ButtonScalingParams;
};
