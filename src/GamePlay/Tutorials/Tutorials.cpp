#include "GamePlay/Tutorials/Tutorials.h"

#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "engine/display/DisplayObjectContainer.h"

#include "Common/LevelData/LevelData.h"
#include "ZestrelGame.h"

Tutorials::Tutorials()
{
    if (const auto level = ZestrelGame::CurrentLevelDataInstance())
        mTutorialID = level->TutorialID();
}

void Tutorials::OnBerryCatchingModeEnter(std::function<void()> onComplete)
{
    if (const auto mixer = BerryCatching::CurrentMixer())
        mixer->GetSprite()->setVisible(true);
    if (onComplete)
        onComplete();
}
