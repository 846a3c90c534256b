#include "GamePlay/LevelField/Reshuffle/ReshuffleController.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"

ReshuffleController::ReshuffleController()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
}

bool ReshuffleController::ReshuffleLevel(std::function<void()> onComplete)
{
    (void)onComplete;
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    const auto field = GamePlay::LevelFieldInstance();
    if (!parameters || parameters->MovesLeft() <= 0 || !field)
        return false;
    HintTester tester(field->LevelDataInstance());
    if (tester.GetItemsThatMustBeSwapped())
        return false;
    field->LevelFlowInstance()->StopFurtherFlow();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!(level && level->GoalsDataInstance()->IsAllGoalsAchieved()))
        if (const auto exit = GamePlay::LevelExitHandlerInstance())
            exit->OnReshuffleIsImpossible();
    return false;
}

void ReshuffleController::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent && mSprite)
        parent->addChild(mSprite);
}

void ReshuffleController::Delete()
{
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
        mSprite.reset();
    }
}
