/*
 * Builds the start page and the map page out of display containers, where the order of adding
 * children is the drawing order. The start page creates each part only when its texture is there,
 * places the parts from the visible stage size and reports taps through callbacks set by its
 * owner. The map page stacks the map, the bonus location, the interface bar and a loading layer,
 * and passes resize and delete calls on to them. Both pages are shown and hidden by attaching or
 * detaching their container, so their contents survive a switch.
 */
#include "Menu/MainPage.h"
#include "Menu/MapPage.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/PopupLibrary/NetworkActivity.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/MapUIResources.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "BonusLocation/ChristmasLocation.h"
#include "Menu/MapPage/Map.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Menu/MapPage/UserInterface/MobileUserInterface.h"
#include "Menu/MapPage/UserInterface/WebUserInterface.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

#include <algorithm>

namespace {
constexpr float BUTTON_WIDTH = 150;
constexpr float BUTTON_HEIGHT = 48;

// Null when the popup textures are not there, so callers test the result before using it. The
// caption box is 150 - 24 = 126 wide.
std::shared_ptr<TiledButton3> WoodenButton(const std::string& caption)
{
    const auto popups = ZestrelGame::PopupsResourcesInstance();
    if (!popups || !popups->GetTexture("wooden_play_button_0"))
        return nullptr;
    auto text = std::make_shared<TiledButton3TextParams>(caption, 0xFFFFFF, BUTTON_WIDTH - 24, 26, "Roboto-Black", 20);
    auto button = TiledButton3::Create(popups->GetTexture("wooden_play_button_0"),
        popups->GetTexture("wooden_play_button_1"), popups->GetTexture("wooden_play_button_2"), text, nullptr,
        nullptr, nullptr, false);
    button->setWidth(BUTTON_WIDTH);
    button->setHeight(BUTTON_HEIGHT);
    return button;
}

bool LoggedIn()
{
    const auto facebook = ZestrelGame::FacebookInstance();
    return facebook && facebook->isLoggedIn();
}
} // namespace

// The background is added first so that it lies under the logo and the buttons. Any part may stay
// null, and the later methods test for that.
MainPage::MainPage()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto menu = ZestrelGame::MenuResourcesInstance();
    if (const auto splash = menu ? menu->GetSplashScreenBackGround() : nullptr) {
        mBackground = engine::Image::create(splash);
        mContainer->addChild(mBackground);
    }
    const auto assets = ZestrelGame::PopupAssetsResourcesInstance();
    if (const auto logo = assets ? assets->GetTexture("menu_logo") : nullptr) {
        mLogo = engine::Image::create(logo);
        mContainer->addChild(mLogo);
    }
    mPlay = WoodenButton("Play");
    mConnect = WoodenButton("Connect");
    if (mPlay) {
        mContainer->addChild(mPlay);
        mPlay->CallBackOnTriggered([this](const auto&) { OnPlay(); });
    }
    if (mConnect) {
        mContainer->addChild(mConnect);
        mConnect->CallBackOnTriggered([this](const auto&) {
            if (mOnConnect)
                mOnConnect();
        });
    }
    const auto ui = ZestrelGame::MapUIResourcesInstance();
    const auto settings = ui ? ui->GetTexture("map_ui_settings_button_0") : nullptr;
    if (settings) {
        mSettings = SimpleButton::Create(settings, ui->GetTexture("map_ui_settings_button_1"),
            ui->GetTexture("map_ui_settings_button_1"), nullptr, nullptr, false);
        mContainer->addChild(mSettings);
        mSettings->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) {
            if (mOnSettings)
                mOnSettings();
        });
    }
    // Replaces the captions given above with those for the current login state.
    HandleFacebookState();
    UpdatePlacement();
}

// Goes on at once when a login or guest data is there. Otherwise it loads the guest first and
// calls mOnPlay when the progress reaches 1.
void MainPage::OnPlay()
{
    if (LoggedIn() || MenuParameters::guest_loaded) {
        if (mOnPlay)
            mOnPlay();
        return;
    }
    // Further taps during loading are ignored, so the load is started once.
    if (mWaitingForGuest)
        return;
    mWaitingForGuest = true;
    if (const auto overlay = ZestrelGame::NetworkActivityInstance())
        overlay->turnOn(UtilFunctions::GetTranslatedString("NetworkActivity/gettingGuestData"));
    const auto& model = GameDates::getInstance();
    // Registered before init, so progress reported during that call is not missed.
    model->CallbackOnProgress([this](double progress) {
        // Progress of 0.5 is passed over. At 1 the flag is cleared first, so a repeated final
        // report does not trigger play twice.
        if (progress < 1 || !mWaitingForGuest)
            return;
        mWaitingForGuest = false;
        if (const auto overlay = ZestrelGame::NetworkActivityInstance())
            overlay->turnOff();
        if (mOnPlay)
            mOnPlay();
    });
    model->init(true);
}

// Must be called again after each login or logout, since the captions are not tied to the login
// state by themselves.
void MainPage::HandleFacebookState()
{
    const bool in = LoggedIn();
    mPlayCaption = in ? "Play" : "Play as guest";
    mConnectCaption = in ? "Disconnect" : "Connect";
    if (mPlay)
        mPlay->SetText(mPlayCaption);
    if (mConnect)
        mConnect->SetText(mConnectCaption);
}

void MainPage::UpdatePlacement()
{
    const float w = static_cast<float>(VisibleStage::Width()), h = static_cast<float>(VisibleStage::Height());
    const bool landscape = VisibleStage::IsLandscape();
    if (mBackground) {
        mBackground->readjustSize();
        // The larger ratio covers both directions and lets the other side overflow. For an 800x600
        // stage and a 1000x500 picture the ratios are 0.8 and 1.2; at 1.2 the width is 1200 and x
        // becomes -200, which centres it.
        const float scale = std::max(w / mBackground->width(), h / mBackground->height());
        mBackground->setScale(scale);
        mBackground->setX((w - mBackground->width()) / 2);
        mBackground->setY(h - mBackground->height() + (landscape ? 75.0f : 0.0f));
    }
    if (mLogo) {
        // In landscape the logo is centred on the left quarter line and the buttons on the right
        // one; in portrait everything is centred.
        mLogo->setX(landscape ? w / 4 - mLogo->width() / 2 : (w - mLogo->width()) / 2);
        mLogo->setY(landscape ? 10.0f : h * 0.08f);
    }
    // The two buttons are placed from each other, so both are needed.
    if (mPlay && mConnect) {
        if (landscape) {
            mPlay->setX(w * 0.75f - BUTTON_WIDTH / 2);
            mConnect->setX(w * 0.75f - BUTTON_WIDTH / 2);
            // Connect comes first here because Play is measured up from it. At a height of 600,
            // Connect is at 528 and Play at 468.
            mConnect->setY(h - BUTTON_HEIGHT - 24);
            mPlay->setY(mConnect->y() - BUTTON_HEIGHT - 12);
        } else {
            mPlay->setX((w - BUTTON_WIDTH) / 2);
            mConnect->setX((w - BUTTON_WIDTH) / 2);
            // In portrait the order turns round and Connect hangs below Play. Without a logo and
            // at a height of 800, Play is at 320 + 40 = 360 and Connect at 422.
            mPlay->setY((mLogo ? mLogo->y() + mLogo->height() : h * 0.4f) + 40);
            mConnect->setY(mPlay->y() + BUTTON_HEIGHT + 14);
        }
    }
    if (mSettings) {
        mSettings->setX(8);
        mSettings->setY(h - mSettings->height() - 8);
    }
}

void MainPage::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mContainer);
}

void MainPage::RemoveFromParent()
{
    mContainer->removeFromParent();
}

// Being attached to a parent is what counts as visible here, not a visibility flag.
bool MainPage::main_visible() const
{
    return mContainer->parent() != nullptr;
}

void MainPage::Delete()
{
    mWaitingForGuest = false;
    // The callbacks point back to the owner, so they are dropped before the page is taken apart.
    mOnPlay = mOnConnect = mOnSettings = nullptr;
    mContainer->removeChildren();
    mContainer->removeFromParent();
}

// Holds the map and forwards the page's calls to it. The loading layer belongs to the page, which
// adds it last, so what the map puts there lies above the interface.
MapPageContent::MapPageContent(const std::shared_ptr<engine::DisplayObjectContainer>& loadingLayer)
    : mMap(Map::Create(loadingLayer))
{
}

void MapPageContent::OnResize()
{
    mMap->OnResize();
}

void MapPageContent::OnNormalizeCoords()
{
    mMap->OnNormalizeCoords();
}

void MapPageContent::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    mMap->AddToParent(parent);
}

void MapPageContent::RemoveFromParent()
{
    mMap->RemoveFromParent();
}

void MapPageContent::Delete()
{
    mMap->Delete();
}

MapPage::MapPage()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mBonusHolder(std::make_shared<engine::DisplayObjectContainer>())
    , mLoadingLayer(std::make_shared<engine::DisplayObjectContainer>())
{
    mMapPageContent = std::make_shared<MapPageContent>(mLoadingLayer);
    if (ZestrelGame::IsMobile())
        mMapUserInterface = MobileUserInterface::Create();
    else
        mMapUserInterface = std::make_shared<WebUserInterface>();
    // From here on the order sets what covers what: map, bonus location, interface, then loading
    // layer.
    mMapPageContent->AddToParent(mContainer);
    mContainer->addChild(mBonusHolder);
    mMapUserInterface->AddToParent(mContainer);
    // Needs the finished interface, as the inset of the scrolling map is taken from its bar.
    if (const auto& map = mMapPageContent->MapInstance())
        map->Scrolling()->SetTopInset(mMapUserInterface->BarHeight(), mMapUserInterface->BarSpansWidth());
    mContainer->addChild(mLoadingLayer);
    // A location index other than 0 means the bonus location was open, so it comes up without its
    // transition.
    if (MenuParameters::current_location_index != 0)
        LoadBonusLocation(true);
}

// Works as a toggle: a hidden bonus location is shown and a visible one is hidden. The instant
// flag matters only for showing.
void MapPage::LoadBonusLocation(bool instant)
{
    if (!mBonus) {
        mBonus = ChristmasLocation::Create();
        // Starts hidden so that the test below takes the showing branch on the first call.
        mBonus->setVisible(false);
        mBonusHolder->addChild(mBonus);
        mBonus->OnShown([] {});
        mBonus->OnHided([] {});
    }
    if (!mBonus->visible()) {
        mBonus->setVisible(true);
        if (instant)
            mBonus->InstantShow();
        else
            mBonus->Show();
        mBonus->Init();
    } else {
        mBonus->Hide();
    }
    // Runs after hiding as well as after showing.
    if (const auto gameplay = ZestrelGame::GamePlayResourcesInstance())
        gameplay->RemoveAllLoadedBackgrounds();
}

void MapPage::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mContainer);
    // Comes after attaching, so the map is already under the new parent, and it runs on each
    // return to the page.
    mMapPageContent->MapInstance()->BackToStage();
}

void MapPage::RemoveFromParent()
{
    mContainer->removeFromParent();
}

bool MapPage::Attached() const
{
    return mContainer->parent() != nullptr;
}

void MapPage::OnResize()
{
    mMapPageContent->OnResize();
    mMapUserInterface->OnResize();
    // The bonus location is created on demand and is often null.
    if (mBonus)
        mBonus->Fit();
}

void MapPage::OnNormalizeCoords()
{
    mMapPageContent->OnNormalizeCoords();
    mMapUserInterface->OnNormalizeCoords();
}

void MapPage::Delete()
{
    // The parts are deleted while still attached, and the container is emptied and detached
    // afterwards.
    mMapPageContent->Delete();
    mMapUserInterface->Delete();
    if (mBonus)
        mBonus->Delete();
    mContainer->removeChildren();
    mContainer->removeFromParent();
}
