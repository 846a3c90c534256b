#include "Common/Utils/UtilFunctions.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "ZestrelGame.h"
#include "engine/core/Log.h"

void UtilFunctions::FatalError(const std::string& text)
{
    // Raised before the root made its parameters, the level reads as 0.
    int level = 0;
    if (auto parameters = ZestrelGame::GamePlayParametersInstance()) {
        level = parameters->CurrentLevelNum();
    }
    throw FatalErrorException("[Error] " + text + ";l=" + std::to_string(level));
}

void UtilFunctions::DebugLog(const std::string& text)
{
    engine::Log::debug("[DEBUG LOG] " + text);
}
