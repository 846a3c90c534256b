#include "Menu/Menu.h"

#include "Common/Constants/MenuPage.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Menu/MainPage.h"
#include "Model/GameDates.h"
#include "Menu/MapPage.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"

Menu::Menu()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto parameters = ZestrelGame::MenuParametersInstance();
    if (parameters && parameters->CurrentMenuPage() == MenuPage::UNKNOWN)
        parameters->CurrentMenuPage(ZestrelGame::IsMobile() ? MenuPage::MAIN : MenuPage::MAP);
    if (parameters && parameters->CurrentMenuPage() == MenuPage::MAP)
        GetMapPage()->AddToParent(mSprite);
    else
        GetMainPage()->AddToParent(mSprite);
}

const std::shared_ptr<MainPage>& Menu::GetMainPage()
{
    if (!mMainPage)
        mMainPage = std::make_shared<MainPage>();
    return mMainPage;
}

const std::shared_ptr<MapPage>& Menu::GetMapPage()
{
    if (!mMapPage)
        mMapPage = std::make_shared<MapPage>();
    return mMapPage;
}

void Menu::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    layer->addChild(mSprite);
}

void Menu::RemoveFromParent()
{
    mSprite->removeFromParent();
}

void Menu::Delete()
{
    if (mMainPage)
        mMainPage->RemoveFromParent();
    if (mMapPage)
        mMapPage->RemoveFromParent();
    mMainPage.reset();
    mMapPage.reset();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->removeChildren();
    }
}

void Menu::OnResize()
{
    if (mMainPage)
        mMainPage->OnResize();
    if (mMapPage)
        mMapPage->OnResize();
}

void Menu::OpenLevelEnterPopup()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto& model = GameDates::getInstance();
    if (!popups || !model->user)
        return;
    popups->AddToQueue(PopupId::LEVEL_ENTER_POPUP, 0, PopupArgs{{"level_number", model->user->level + 1}});
    popups->ShowAllQueue();
}
