#pragma once

#include "Common/GameOptions/CommonParameters.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"

// What every lesson reads of the running level and switches on it.
namespace LessonContext {

inline double CellSize()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters && parameters->LevelCellSize() > 0 ? parameters->LevelCellSize() : 40;
}

inline void SetHints(bool enabled)
{
    if (const auto field = GamePlay::LevelFieldInstance())
        if (const auto& hints = field->HintsControllerInstance())
            enabled ? hints->Enable() : hints->Disable();
}

}  // namespace LessonContext
