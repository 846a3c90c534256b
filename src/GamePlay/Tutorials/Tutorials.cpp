#include "GamePlay/Tutorials/Tutorials.h"

#include "Common/LevelData/LevelData.h"
#include "ZestrelGame.h"

Tutorials::Tutorials()
{
    if (const auto level = ZestrelGame::CurrentLevelDataInstance())
        mTutorialID = level->TutorialID();
}
