#include "GamePlay/GamePlay.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/MenuPage.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

std::shared_ptr<LevelExitHandler>& GamePlay::Handler()
{
    static std::shared_ptr<LevelExitHandler> handler;
    return handler;
}

std::shared_ptr<LevelExitHandler> GamePlay::LevelExitHandlerInstance()
{
    return Handler();
}

GamePlay::GamePlay()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mLevelFieldJuggler(std::make_shared<engine::Clock>())
{
    if (const auto parameters = ZestrelGame::CommonParametersInstance())
        parameters->UserEnteredAtLeastOnceInGamePlay(true);
    if (const auto menu = ZestrelGame::MenuParametersInstance())
        menu->CurrentMenuPage(MenuPage::MAP);
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(mLevelFieldJuggler);
    Handler() = std::make_shared<LevelExitHandler>();

    const float w = static_cast<float>(VisibleStage::Width());
    const float h = static_cast<float>(VisibleStage::Height());
    auto background = engine::Quad::create(w, h, 0x6D3B1F);
    background->setVertexColor(2, 0xC98A4B);
    background->setVertexColor(3, 0xC98A4B);
    mSprite->addChild(background);
    const auto level = ZestrelGame::GamePlayParametersInstance();
    engine::TextFormat format;
    format.font = std::string(CommonConstants::ROBOTO_FONT_NAME);
    format.size = 28;
    format.color = 0xFFFFFF;
    auto label = engine::TextField::create(w, 60, "Level " + std::to_string(level ? level->CurrentLevelNum() : 0), format);
    label->setY(h / 2 - 30);
    mSprite->addChild(label);
}

void GamePlay::CallBackOnMenuEnter(std::function<void()> callback)
{
    if (Handler())
        Handler()->SetMenuEnterCallback(std::move(callback));
}

void GamePlay::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    layer->addChild(mSprite);
}

void GamePlay::RemoveFromParent()
{
    mSprite->removeFromParent();
}

bool GamePlay::CanUseBackSystemButton() const
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    return (!popups || popups->CurrentlyVisiblePopupsCount() == 0) && parameters && parameters->MovesLeft() > 0;
}

void GamePlay::Delete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(mLevelFieldJuggler);
    mLevelFieldJuggler->purge();
    if (Handler()) {
        Handler()->Delete();
        Handler().reset();
    }
    mSprite->removeFromParent();
    mSprite->removeChildren();
}
