/*
 * Owns the start page and the map page, builds each on first request and shows them inside
 * mSprite. The start page's buttons call back into this class, which moves on to the map, logs in
 * or out, or opens the settings. Logging out is spread over time: a guest switch and a timeout
 * race to end it, and mDisconnecting lets one of them win. The Update calls pass on to the map's
 * interface when a map page exists. Delete must run before the menu is dropped, to stop the timer
 * and take both pages apart.
 */
#include "Menu/Menu.h"

#include "Common/Constants/MenuPage.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/NetworkActivity.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/GameFlow.h"
#include "Menu/MainPage.h"
#include "Model/GameDates.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/UserInterface/UserInterface.h"
#include "Menu/MenuPopups.h"
#include "Server/facebook/IFacebook.h"
#include "WhenContextExistCaller.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/timer/Timer.h"

namespace {
// Weak, so this record does not keep a menu alive. AddToParent fills it and Delete clears it.
std::weak_ptr<Menu>& Live()
{
    static std::weak_ptr<Menu> menu;
    return menu;
}
} // namespace

Menu::GuestSwitch Menu::sGuestSwitch;

void Menu::SetGuestSwitch(GuestSwitch guestSwitch)
{
    sGuestSwitch = std::move(guestSwitch);
}

Menu::Menu()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto parameters = ZestrelGame::MenuParametersInstance();
    // The default page is picked only while none is set, so a menu built again later opens on the
    // page chosen before.
    if (parameters && parameters->CurrentMenuPage() == MenuPage::UNKNOWN)
        parameters->CurrentMenuPage(ZestrelGame::IsMobile() ? MenuPage::MAIN : MenuPage::MAP);
    if (parameters && parameters->CurrentMenuPage() == MenuPage::MAP)
        GetMapPage()->AddToParent(mSprite);
    else
        GetMainPage()->AddToParent(mSprite);
    // Both calls visit only pages that exist, so they have to come after the page above is built.
    OnResize();
    OnNormalizeCoords();
    if (const auto sounds = ZestrelGame::SoundsManagerInstance())
        sounds->AddBackGroundMusic(&SoundsResources::GetMenuBackGroundSound);
}

// The game's own menu comes first; the fallback is the one last added to a layer, and null when
// that is gone.
std::shared_ptr<Menu> Menu::Instance()
{
    if (auto menu = ZestrelGame::MenuInstance())
        return menu;
    return Live().lock();
}

std::shared_ptr<MainPage> Menu::MainPageInstance()
{
    // Reads the member instead of calling the getter, so asking for a page does not build it. The
    // result is null before the first use.
    const auto menu = Instance();
    return menu ? menu->mMainPage : nullptr;
}

std::shared_ptr<MapPage> Menu::MapPageInstance()
{
    const auto menu = Instance();
    return menu ? menu->mMapPage : nullptr;
}

const std::shared_ptr<MainPage>& Menu::GetMainPage()
{
    if (!mMainPage) {
        mMainPage = std::make_shared<MainPage>();
        // The callbacks hold a plain pointer to this menu; MainPage::Delete, called from Delete,
        // drops them.
        mMainPage->CallbackOnPlayTriggered([this] { OnMainPagePlayTriggered(); });
        mMainPage->CallbackOnConnectTriggered([this] { OnMainPageConnectTriggered(); });
        mMainPage->CallbackOnSettingsTriggered([this] { OnMainPageSettingsTriggered(); });
    }
    return mMainPage;
}

const std::shared_ptr<MapPage>& Menu::GetMapPage()
{
    if (!mMapPage)
        mMapPage = std::make_shared<MapPage>();
    return mMapPage;
}

void Menu::OnMainPagePlayTriggered()
{
    ZestrelGame* root = ZestrelGame::Instance();
    // The first play of a new user skips the map, so the stored page and the attached page stay as
    // they are.
    if (root && root->IsNewUserFirstPlay()) {
        root->EnterDirectToGamePlayForFirstTime();
        return;
    }
    // Stored so that a menu constructed later starts on the map too.
    if (const auto parameters = ZestrelGame::MenuParametersInstance())
        parameters->CurrentMenuPage(MenuPage::MAP);
    GetMainPage()->RemoveFromParent();
    GetMapPage()->AddToParent(mSprite);
}

void Menu::OnMainPageConnectTriggered()
{
    const auto facebook = ZestrelGame::FacebookInstance();
    if (!facebook || !facebook->isLoggedIn()) {
        // The social login and its status popup belong to the level flow's login.
        GameFlow::connectToFacebook([this] {
            if (mMainPage)
                mMainPage->HandleFacebookState();
        });
        return;
    }
    // A second tap while a disconnect is running must not start another switch or timer.
    if (mDisconnecting)
        return;
    mDisconnecting = true;
    if (const auto overlay = ZestrelGame::NetworkActivityInstance())
        overlay->turnOn(UtilFunctions::GetTranslatedString("NetworkActivity/connectingToFacebook"));
    // The switch, the timer and the queued call can all fire after the menu is gone, so they hold
    // it weakly.
    std::weak_ptr<Menu> self = weak_from_this();
    // Reached from the guest switch or the timer, whichever is first. Both may get past this test
    // before the queued step runs, which is why FinishDisconnect tests the flag again.
    auto done = [self](const std::string&) {
        const auto menu = self.lock();
        if (!menu || !menu->mDisconnecting)
            return;
        auto follow = [self]() {
            if (const auto live = self.lock())
                live->FinishDisconnect();
        };
        if (const auto caller = ZestrelGame::WhenContextExistCallerInstance())
            caller->AddCall(follow);
        else
            follow();
    };
    // The switch does not call back without a stored social id; the overlay must not stay.
    mDisconnectTimeout = engine::Timer::delay(DISCONNECT_TIMEOUT, [done]() { done(""); });
    // Started before the switch is asked: if the switch answers at once, FinishDisconnect finds
    // this timer and stops it.
    mDisconnectTimeout->start();
    if (sGuestSwitch)
        sGuestSwitch(done);
    else
        done("");
}

void Menu::FinishDisconnect()
{
    if (!mDisconnecting)
        return;
    // Cleared before anything else, so a late second call returns at the test above.
    mDisconnecting = false;
    if (mDisconnectTimeout)
        mDisconnectTimeout->stop();
    mDisconnectTimeout.reset();
    if (const auto overlay = ZestrelGame::NetworkActivityInstance())
        overlay->turnOff();
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->ShowPopup(PopupId::FACEBOOK_STATUS_POPUP, {{"connected", false}});
    if (const auto facebook = ZestrelGame::FacebookInstance())
        facebook->logOut();
    // The captions follow the login state, so they are refreshed after logOut.
    if (ZestrelGame::IsMobile() && mMainPage)
        mMainPage->HandleFacebookState();
}

void Menu::OnMainPageSettingsTriggered()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->ShowPopup(MenuPopups::SETTINGS_POPUP);
}

void Menu::UpdateLife()
{
    // Tests the member, as the getter would build a whole map page just to update a number. The
    // four methods below do the same.
    if (mMapPage)
        mMapPage->mMapUserInterface->updateLife();
}

void Menu::UpdateCash()
{
    if (mMapPage)
        mMapPage->mMapUserInterface->updateCurrency();
}

void Menu::UpdateCoins()
{
    if (mMapPage)
        mMapPage->mMapUserInterface->updateCoins();
}

void Menu::UpdateButtons()
{
    if (mMapPage)
        mMapPage->mMapUserInterface->UpdateButtons();
}

void Menu::UpdateInbox()
{
    if (mMapPage)
        mMapPage->mMapUserInterface->updateInboxCount();
}

void Menu::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    // weak_from_this works only once a shared_ptr owns the menu, so this cannot be done in the
    // constructor.
    Live() = weak_from_this();
    layer->addChild(mSprite);
}

void Menu::RemoveFromParent()
{
    mSprite->removeFromParent();
}

void Menu::Delete()
{
    // With the timer stopped and the flag cleared, an answer from the guest switch that comes
    // later does nothing.
    if (mDisconnectTimeout)
        mDisconnectTimeout->stop();
    mDisconnectTimeout.reset();
    mDisconnecting = false;
    // Pages are deleted before their pointers are released, because their Delete detaches them and
    // drops callbacks.
    if (mMainPage)
        mMainPage->Delete();
    if (mMapPage)
        mMapPage->Delete();
    mMainPage.reset();
    mMapPage.reset();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->removeChildren();
    }
    Live().reset();
}

void Menu::OnResize()
{
    if (mMainPage)
        mMainPage->OnResize();
    if (mMapPage)
        mMapPage->OnResize();
}

void Menu::OnNormalizeCoords()
{
    if (mMainPage)
        mMainPage->OnNormalizeCoords();
    if (mMapPage)
        mMapPage->OnNormalizeCoords();
}

void Menu::OpenLevelEnterPopup()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto& model = GameDates::getInstance();
    if (!popups || !model->user)
        return;
    // The popup gets the level after the stored one: a stored level of 7 opens level_number 8.
    popups->AddToQueue(PopupId::LEVEL_ENTER_POPUP, 0, PopupArgs{{"level_number", static_cast<int>(model->user->level) + 1}});
    popups->ShowAllQueue();
}
