#pragma once

// Older include path of the praise controller, kept for its callers.
#include "GamePlay/LevelField/RewardingMessage/RewardingMessageController.h"
