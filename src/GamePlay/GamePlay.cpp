#include "GamePlay/GamePlay.h"

#include "Common/Constants/MenuPage.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "PageBackdrop.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"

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

    const auto level = ZestrelGame::GamePlayParametersInstance();
    mBackdrop = std::make_shared<PageBackdrop>(
        0x6D3B1F, 0xC98A4B, "Level " + std::to_string(level ? level->CurrentLevelNum() : 0));
    mSprite->addChild(mBackdrop->Container());
}

void GamePlay::OnResize()
{
    if (mBackdrop)
        mBackdrop->Layout();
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
    mBackdrop.reset();
}
