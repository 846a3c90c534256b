/*
 * Sells the life package, shows the countdown to the next life and lets the player ask friends for
 * lives. Build makes the widgets once; ReInitPopup runs for an opening and sets the flags, the
 * button texts and a one-second timer. What happens after closing is decided in OnHided from
 * show_enter_level and close_button_clicked, so a method that hides the popup must set these
 * first. For a guest the ask button goes through a login: connectedToFaceBook hides the popup and
 * ShowInvitePopup goes on once the popups are rebuilt.
 */
#include "Common/PopupLibrary/Shop/BuyLifePopup.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3IconParams.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "IUIUpdater.h"
#include "Menu/MainPage.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "billing/PurchaseManager.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "engine/timer/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr float WIDTH = 260;
constexpr float HEIGHT = 280;
}

BuyLifePopup::BuyLifePopup()
    : CommonPopupBase(WIDTH, HEIGHT,
          PopupCloseButtonParams(
              [this]() { OnCloseButtonClicked(); }, "wooden_close_button_0", "wooden_close_button_1",
              "wooden_close_button_2", -28, 28))
{
}

BuyLifePopup::~BuyLifePopup()
{
    // Covers a popup destroyed while its countdown still runs, without OnHided having stopped it.
    if (timer)
        timer->stop();
}

void BuyLifePopup::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    ConfirmationParts::AddHeader(*this, WIDTH, "BuyLifePopup/title", 20, mTitle);
    auto picture = PopupRoutines::NewImage("wooden_buy_life_main", true);
    picture->setX(WIDTH / 2);
    picture->setY(88);
    addChild(picture);
    auto label = PopupRoutines::NewText(200, 16, UtilFunctions::GetTranslatedString("BuyLifePopup/timerLabel"), 15,
        0x774113, 0xEEA74B);
    label->setX(WIDTH / 2 - 100);
    label->setY(140);
    TextFieldRoutines::RegisterTextField(label, "BuyLifePopup/timerLabel");
    addChild(label);
    timer_tf = PopupRoutines::NewText(120, 24, GameDates::getInstance()->life_time_text, 24, 0xFFFFFF, 0x8E4B07);
    timer_tf->setX(WIDTH / 2 - 60);
    timer_tf->setY(157);
    addChild(timer_tf);

    const auto green = PopupRoutines::Texture("wooden_common_green");
    auto buyLabel = PopupRoutines::NewButtonLabel("BuyLifePopup/buyButton", 150, 18, 17, 0x128907);
    buyLabel->OffsetX(-12);
    // The icon's place is worked out from the button width of 190 set below: 190 - 15 - 4 = 171
    // across and 15 - 2 = 13 down. Change the two together.
    auto icon = std::make_shared<TiledButton3IconParams>(PopupRoutines::Texture("wooden_gold_icon"), 30, 30, 190 - 15 - 4, 15 - 2);
    mBuyButton = TiledButton3::Create(green, green, green, buyLabel, nullptr, icon);
    mBuyButton->setWidth(190);
    // The pivot is half the current size, so the width has to be set first. The button is then
    // placed by its middle, at WIDTH / 2 = 130.
    mBuyButton->setPivotX(mBuyButton->width() / 2);
    mBuyButton->setPivotY(mBuyButton->height() / 2);
    mBuyButton->setX(WIDTH / 2);
    mBuyButton->setY(210);
    mBuyButton->CallBackOnTriggered([this](const std::optional<std::string>&) { OnBuyButtonClicked(); });
    addChild(mBuyButton);
    SetBuyText();

    ask_btn = ConfirmationParts::NewButton("wooden_share_btn_0", "BuyLifePopup/askFriendsButton", 170, 16, 0x1B5A8C, 190);
    ask_btn->setX(WIDTH / 2);
    ask_btn->setY(250);
    ask_btn->CallBackOnTriggered([this](const std::optional<std::string>&) { OnAskButtonClicked(); });
    addChild(ask_btn);
    AlignToStageCenter();
}

// Without the life package the button can sell nothing: it stays, dimmed and still.
void BuyLifePopup::SetBuyText()
{
    const LifePackage* package = GameDates::getInstance()->getLifePackage(PRODUCT_ID);
    // The model keeps the price as text and the label shows whole gold: "12.90" becomes 12. Text
    // that doesn't start with a number reads as 0, and a missing package shows a dash.
    const std::string price =
        package ? std::to_string(static_cast<long long>(std::floor(std::strtod(package->price.c_str(), nullptr)))) : "-";
    mBuyButton->SetText(UtilFunctions::GetTranslatedString("BuyLifePopup/buyButton", {price}));
    TextFieldRoutines::RegisterButton(mBuyButton, "BuyLifePopup/buyButton", {price});
    mBuyButton->setTouchable(package != nullptr);
    mBuyButton->setAlpha(package ? 1.0f : 0.5f);
}

void BuyLifePopup::ReInitPopup(const PopupArgs& args)
{
    // Cleared for each opening; a value left from the last one would make OnHided take this
    // closing for a press of the close button.
    close_button_clicked = false;
    // The lives timer writes the countdown into the player model; the map bar reads it there too.
    updateTimer(GameDates::getInstance()->life_time_text);
    // A popup opened again without being hidden still has its old timer, which would go on ticking
    // beside the new one.
    if (timer)
        timer->stop();
    // The popup owns the timer, so a shared pointer in the timer's callback would make a cycle and
    // keep both alive.
    const std::weak_ptr<BuyLifePopup> weak = std::static_pointer_cast<BuyLifePopup>(shared_from_this());
    timer = engine::Timer::every(1.0, [weak] {
        if (const auto self = weak.lock())
            self->updateTimer(GameDates::getInstance()->life_time_text);
    });
    timer->start();
    // Opened without arguments, the popup leads nowhere when it closes. level_number keeps its
    // earlier value if none is given, but it is read only when one of the enter-level flags is
    // set.
    show_enter_level = !args.IsNone() && args.GetBool("show_enter_level");
    if (!args.IsNone() && args.Has("level_number"))
        level_number = args.GetInt("level_number");
    // Chosen at each opening, because a guest may have logged in since the last one.
    const std::string askKey = GameDates::IsGuest() ? "BuyLifePopup/loginAndAskFriendsButton" : "BuyLifePopup/askFriendsButton";
    ask_btn->SetText(UtilFunctions::GetTranslatedString(askKey));
    SetBuyText();
}

void BuyLifePopup::updateTimer(const std::string& text)
{
    if (timer_tf)
        timer_tf->setText(text);
}

void BuyLifePopup::OnBuyButtonClicked()
{
    // Looked up afresh, as the button's state dates from the last SetBuyText and the model may
    // have changed since.
    const LifePackage* package = GameDates::getInstance()->getLifePackage(PRODUCT_ID);
    if (!package)
        return;
    MenuParameters::purchase_item_location = "get_lives";
    const std::weak_ptr<BuyLifePopup> weak = std::static_pointer_cast<BuyLifePopup>(shared_from_this());
    PurchaseManager::getInstance().purchaseItem(package->prod_id, std::strtod(package->price.c_str(), nullptr),
        package->currency, [weak] {
            if (const auto self = weak.lock())
                self->purchaseSucceed();
        });
}

// Runs when the purchase calls back: takes the price off the player's gold, fills the lives,
// stores both and hides the popup. close_button_clicked is still false then, so OnHided can lead
// on to the level entry.
void BuyLifePopup::purchaseSucceed()
{
    auto& model = *GameDates::getInstance();
    const LifePackage* package = model.getLifePackage(PRODUCT_ID);
    if (model.user) {
        const double price = package ? std::strtod(package->price.c_str(), nullptr) : 0;
        // Gold stops at zero: 5 gold less a price of 12 leaves 0, not -7.
        model.user->currency = std::max(0.0, model.user->currency - price);
        model.setUserData();
        if (const auto ui = ZestrelGame::UIUpdater())
            ui->UpdateCash();
        // A full set, never fewer lives than the player already holds.
        model.user->life = std::max(model.user->life, model.user->total_lives);
        if (const auto ui = ZestrelGame::UIUpdater())
            ui->UpdateLife();
        // Comes after the life count is raised, so that the new count is the one saved.
        model.saveLife();
    }
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::BUY_LIFE_POPUP);
}

// Three ways out: a logged-in player gets the invite popup, or the no-connection notice if his
// friends are out of reach, and a guest is sent to log in. With no Facebook instance the reach
// test is skipped and the invite popup opens.
void BuyLifePopup::OnAskButtonClicked()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    if (!GameDates::IsGuest()) {
        // His friends are the social network's: out of its reach he is offline for them.
        if (const auto facebook = ZestrelGame::FacebookInstance(); facebook && !facebook->FriendsReachable()) {
            popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
            return;
        }
        popups->ShowPopup(PopupId::INVITE_POPUP, PopupArgs{{"type", std::string(CommonConstants::INVITE_TYPE_REQUEST_LIFE)}});
        return;
    }
    // A guest has no friends to ask: he logs in first.
    if (const auto common = ZestrelGame::CommonParametersInstance())
        common->ConnectingToFaceBookFromGame(true);
    const std::weak_ptr<BuyLifePopup> weak = std::static_pointer_cast<BuyLifePopup>(shared_from_this());
    GameFlow::connectToFacebook([weak] {
        if (const auto self = weak.lock())
            self->connectedToFaceBook();
    });
}

void BuyLifePopup::connectedToFaceBook()
{
    if (const auto common = ZestrelGame::CommonParametersInstance())
        common->ConnectingToFaceBookFromGame(false);
    // Moves the wish to enter the level into a second flag. Left in show_enter_level, it would
    // make OnHided queue the level entry on the hide below, before the popups are rebuilt;
    // ShowInvitePopup reads the copy instead.
    also_show_enter_level = show_enter_level;
    show_enter_level = false;
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    // Zero means no listener is registered, so a repeated login doesn't add a second one. It is
    // added before the popup is hidden, so that a rebuild set off by the hiding is not missed.
    if (mPopupsRebuiltListener == 0) {
        const std::weak_ptr<BuyLifePopup> weak = std::static_pointer_cast<BuyLifePopup>(shared_from_this());
        mPopupsRebuiltListener = popups->addEventListener(PopupsManager::INIT_POPUP_COMPLETE, [weak](engine::Event&) {
            if (const auto self = weak.lock())
                self->ShowInvitePopup();
        });
    }
    popups->HidePopup(PopupId::BUY_LIFE_POPUP);
}

void BuyLifePopup::ShowInvitePopup()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    // One rebuild is enough: without this, each later rebuild would queue the popups again. The
    // zero lets a later login register anew.
    popups->removeEventListener(PopupsManager::INIT_POPUP_COMPLETE, mPopupsRebuiltListener);
    mPopupsRebuiltListener = 0;
    if (also_show_enter_level)
        popups->AddToQueue(PopupId::LEVEL_ENTER_POPUP, 2, PopupArgs{{"level_number", level_number}});
    popups->AddToQueue(PopupId::INVITE_POPUP, 1, PopupArgs{{"type", std::string(CommonConstants::INVITE_TYPE_REQUEST_LIFE)}});
}

void BuyLifePopup::OnCloseButtonClicked()
{
    // Must be set before HidePopup, since OnHided reads it to tell a refusal from a purchase.
    close_button_clicked = true;
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::BUY_LIFE_POPUP);
}

// Stops the countdown, then decides where the player goes. If the popup was not opened on the way
// to a level, nothing follows. Otherwise the close button means giving the level up, and any other
// closing leads back to the level entry.
void BuyLifePopup::OnHided()
{
    if (timer) {
        timer->stop();
        timer.reset();
    }
    if (!show_enter_level)
        return;
    if (!close_button_clicked) {
        const auto menu = ZestrelGame::MenuInstance();
        // On mobile the level entry is not queued while the menu's main page is showing; elsewhere
        // it always is, provided there is a popups manager.
        const bool startPage = ZestrelGame::IsMobile() && menu && menu->GetMainPage() && menu->GetMainPage()->main_visible();
        if (!startPage)
            if (const auto popups = ZestrelGame::PopupsManagerInstance())
                popups->AddToQueue(PopupId::LEVEL_ENTER_POPUP, 0, PopupArgs{{"level_number", level_number}});
        return;
    }
    // With the menu already active there is no level to leave.
    if (!ZestrelGame::IsMenuActive())
        if (const auto exit = GamePlay::GamePlay::LevelExitHandlerInstance())
            exit->ToMenu();
}
