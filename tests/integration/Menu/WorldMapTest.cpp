#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Controllers/GameFlow.h"
#include "TopMostFade.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "Menu/MainPage.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/MapPage/LevelThumbnail/LevelThumbnail.h"
#include "Menu/MapPage/MapElements/AvatarsGroup.h"
#include "Menu/MapPage/MapElements/AvatarsLayer.h"
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"
#include "Menu/MapPage/MapElements/MovingAvatar.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Menu/MapPlayerData.h"
#include "Menu/Menu.h"
#include "Menu/MenuPopups.h"
#include "Model/GameDates.h"
#include "Common/Hint/Hint.h"
#include "Common/Hint/HintManager.h"
#include "engine/text/TextField.h"
#include "Menu/MapPage/UserInterface/MobileUserInterface.h"
#include "Menu/MapPage/UserInterface/WebUserInterface.h"
#include "Server/facebook/IFacebook.h"
#include "engine/timer/TimerScheduler.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using zestrel::test::GameRun;

using zestrel::test::MapReady;
using zestrel::test::ReturningPlayer;
using zestrel::test::TheMap;

engine::Point OnScreen(const std::shared_ptr<MapLevelTrigger>& pin)
{
    return pin->Body()->localToGlobal(engine::Point(0, 0));
}

void ClearPopups()
{
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
}

// Synthetic fingers whose every call also runs one frame of the game.
struct Fingers {
    explicit Fingers(GameRun& game) : run(game), touches(game.App().touchProcessor()) {}
    void press(float x, float y, int id = 0) { touches.press(x, y, id); run.Step(); }
    void move(float x, float y, int id = 0) { touches.move(x, y, id); run.Step(); }
    void release(float x, float y, int id = 0) { touches.release(x, y, id); run.Step(); }
    void tap(float x, float y) { press(x, y); release(x, y); }
    void drag(float x0, float y0, float x1, float y1, int steps)
    {
        press(x0, y0);
        for (int i = 1; i <= steps; ++i)
            move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        release(x1, y1);
    }
    void idle(int frames) { run.Step(frames); }
    GameRun& run;
    zestrel::test::SyntheticTouches touches;
};

TEST(WorldMapTest, PlayDragFlingPinchDoubleTapPinTapAndTheWalkAfterAWin)
{
    MapPlayerData::Reset();
    GameRun run(GameRun::Variant::Mobile, "android", 640, 1136);
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }));
    ReturningPlayer(3);
    run.Step(30);
    Fingers touches(run);
    const auto play = ZestrelGame::MenuInstance()->GetMainPage()->PlayButton();
    ASSERT_NE(play, nullptr);
    const engine::Point button = play->localToGlobal(engine::Point(play->width() / 2, play->height() / 2));
    touches.tap(button.x, button.y);
    const bool ready = run.StepUntil(MapReady);
    run.Shot("worldmap_0_after_play");
    const auto menu = ZestrelGame::MenuInstance();
    ASSERT_TRUE(ready) << button.x << "," << button.y << " map page " << menu->HasMapPage() << " attached "
                       << (menu->HasMapPage() && menu->GetMapPage()->Attached()) << " loading " << MapLoader::MapIsLoading()
                       << " touchable " << ZestrelGame::Instance()->GameCanBeTouchable();
    // A guest is not offered the daily invite: the arrival opens no picker.
    run.Step(40);
    EXPECT_FALSE(ZestrelGame::PopupsManagerInstance()->IsPopupVisible(PopupId::INVITE_POPUP));
    ClearPopups();
    run.Step(40);
    ASSERT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable());
    run.Shot("worldmap_1_first_view");

    const auto map = TheMap();
    const auto layer = map->Scrolling();
    EXPECT_EQ(layer->getZoomState(), 1);
    EXPECT_TRUE(map->ZoomOutButton()->visible());
    EXPECT_FALSE(map->ZoomInButton()->visible());
    const auto& pins = map->Pins();
    ASSERT_EQ(pins.size(), 120u);
    EXPECT_TRUE(pins[2]->Body()->visible());
    EXPECT_FALSE(pins[100]->Body()->visible());

    // A drag moves the map with the finger; a quick one flings on after the release.
    const double y0 = layer->Y();
    touches.drag(160, 400, 160, 300, 5);
    const double afterDrag = layer->Y();
    EXPECT_LT(afterDrag, y0 - 50);
    touches.idle(30);
    EXPECT_LT(layer->Y(), afterDrag - 5);
    run.Shot("worldmap_2_after_fling");

    // A pinch zooms out and the snap settles on one of the two scales.
    touches.press(110, 300, 0);
    touches.press(210, 300, 1);
    for (int step = 1; step <= 6; ++step) {
        touches.move(110.0f + 8 * step, 300, 0);
        touches.move(210.0f - 8 * step, 300, 1);
    }
    EXPECT_LT(layer->Scale(), 1.4);
    touches.release(158, 300, 0);
    touches.release(162, 300, 1);
    touches.idle(90);
    EXPECT_TRUE(layer->getZoomState() == 1 || layer->getZoomState() == 2) << layer->Scale();

    // A double tap jumps to the other scale.
    const int before = layer->getZoomState();
    touches.tap(200, 300);
    touches.tap(200, 300);
    touches.idle(60);
    EXPECT_NE(layer->getZoomState(), before);
    EXPECT_NE(layer->getZoomState(), 0);
    run.Shot("worldmap_3_after_double_tap");
    if (layer->getZoomState() == 2) {
        touches.tap(200, 300);
        touches.tap(200, 300);
        touches.idle(60);
    }
    ASSERT_EQ(layer->getZoomState(), 1);

    // A tap on the open level's pin asks for the level-enter popup.
    map->Scrolling()->SetPosition(160 - pins[2]->currentPosition().x * layer->Scale(),
        284 - pins[2]->currentPosition().y * layer->Scale());
    map->Scrolling()->lineUp();
    touches.idle(2);
    const engine::Point pin = OnScreen(pins[2]);
    touches.tap(pin.x, pin.y);
    const auto popups = ZestrelGame::PopupsManagerInstance();
    EXPECT_TRUE(popups->IsPopupVisible(PopupId::LEVEL_ENTER_POPUP));
    ClearPopups();
    touches.idle(40);

    // A scripted win of level 5: the level flow leaves the walk pending and returns.
    MenuParameters::last_opened_level = 3;
    ZestrelGame::GameFlowInstance()->EnterLevel(3);
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::GamePlayInstance() && GamePlay::LevelExitHandlerInstance(); }));
    run.Step(40);
    ReturningPlayer(4);
    MenuParameters::animate_user_progress = true;
    GamePlay::LevelExitHandlerInstance()->LeaveToMenu();
    ASSERT_TRUE(run.StepUntil(MapReady, 900));
    const auto after = TheMap();
    ASSERT_NE(after, map);
    // The new map opens on the level where the avatar stands: the first view's formula.
    const auto& walkPins = after->Pins();
    const auto layerNow = after->Scrolling();
    const double s = layerNow->Scale();
    const double expectX = std::clamp(160 - walkPins[3]->currentPosition().x * s, 320 - 1024 * s, 0.0);
    // Centred in what the bar leaves free, and never below the stage's top.
    const double bar = layerNow->TopInset();
    const double expectY = std::clamp(bar + (568 - bar) / 2 - walkPins[3]->currentPosition().y * s, 568 - 1792 * s,
        layerNow->RestTop());
    EXPECT_NEAR(layerNow->X(), expectX, 60);
    EXPECT_NEAR(layerNow->Y(), expectY, 60);
    // Until the avatar arrives, the pin beyond it stays closed.
    EXPECT_EQ(walkPins[3]->DigitCount(), 0);
    // The daily invite was stamped on the first arrival, so nothing holds the walk back.
    ASSERT_TRUE(run.StepUntil([after] { return after->Walking(); }, 200));
    int frames = 0;
    while (after->Walking() && frames < 200) {
        run.Step();
        ++frames;
        if (frames == 30) {
            run.Shot("worldmap_4_walking");
            EXPECT_TRUE(after->Walker()->visible());
            EXPECT_GT(after->Trail()->LiveCount(), 0u);
        }
    }
    // One pin a second at 60 frames a second.
    EXPECT_NEAR(frames, 60, 3);
    ASSERT_TRUE(run.StepUntil([] { return !MenuParameters::animate_user_progress; }, 200));
    EXPECT_EQ(MenuParameters::last_opened_level, 4);
    EXPECT_FALSE(after->Walker()->visible());
    EXPECT_EQ(walkPins[2]->StarsCount(), 3);
    EXPECT_EQ(walkPins[3]->DigitCount(), 1);
    run.Step(20);
    run.Shot("worldmap_5_after_walk");
}

TEST(WorldMapTest, LandscapeStartPageAndMap)
{
    MapPlayerData::Reset();
    {
        GameRun run(GameRun::Variant::Mobile, "android", 1136, 640);
        ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() != nullptr; }));
        ReturningPlayer(20);
        GameDates::getInstance()->user->unlocked_locations = 2;
        run.Step(20);
        run.Shot("worldmap_landscape_start");
        ZestrelGame::MenuInstance()->OnMainPagePlayTriggered();
        ASSERT_TRUE(run.StepUntil(MapReady, 900));
        run.Step(40);
        run.Shot("worldmap_landscape_map");
        const auto map = TheMap();
        EXPECT_EQ(map->Pins()[19]->Body()->visible(), true);
    }
}

TEST(WorldMapTest, AWorldWhosePicturesFailShowsPlainMeadowAndFreesTheBackKey)
{
    MapPlayerData::Reset();
    GameRun run(GameRun::Variant::Mobile, "android", 640, 1136);
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() != nullptr; }));
    // Level 541 opens world 4, which has no pictures and no positions files.
    ReturningPlayer(541);
    ZestrelGame::MenuInstance()->OnMainPagePlayTriggered();
    ASSERT_TRUE(run.StepUntil(MapReady, 600));
    const auto map = TheMap();
    EXPECT_EQ(map->current_world_index, 4);
    EXPECT_EQ(map->FilledTiles(), Map::TILES);
    EXPECT_TRUE(map->Pins().empty());
    run.Step(40);
    ClearPopups();
    run.Step(40);
    run.App().lifecycle().backKey();
    EXPECT_TRUE(ZestrelGame::MenuInstance()->GetMainPage()->main_visible());

    // A map deleted while its world loads: the late report reaches nothing and the back
    // key is free again.
    ReturningPlayer(3);
    auto layer = std::make_shared<engine::DisplayObjectContainer>();
    auto doomed = Map::Create(layer);
    EXPECT_TRUE(MapLoader::MapIsLoading());
    doomed->Delete();
    EXPECT_FALSE(MapLoader::MapIsLoading());
    const std::weak_ptr<Map> gone = doomed;
    doomed.reset();
    run.Step(60);
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(MapLoader::MapIsLoading());
}

// A social bridge that reports a login and nothing else.
class LoggedIn : public IFacebook {
public:
    bool isLoggedIn() const override { return true; }
    void init(const std::string&, const std::string&) override {}
    void ogAction(const std::string&, const std::string&, const std::string&) override {}
};

TEST(WorldMapTest, DisconnectGivesUpWaitingForTheGuestSwitch)
{
    MapPlayerData::Reset();
    GameRun run(GameRun::Variant::Mobile, "android", 640, 1136);
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() != nullptr; }));
    double now = 1000;
    engine::TimerScheduler::instance()->setTimeSource([&now] { return now; });
    ZestrelGame::Slots().facebook = std::make_shared<LoggedIn>();
    // Without a stored social id the switch never calls back.
    Menu::SetGuestSwitch([](std::function<void(const std::string&)>) {});
    const auto menu = ZestrelGame::MenuInstance();
    menu->OnMainPageConnectTriggered();
    run.Step(2);
    EXPECT_TRUE(menu->Disconnecting());
    EXPECT_TRUE(MenuParameters::network_activity);
    now += Menu::DISCONNECT_TIMEOUT - 0.5;
    run.Step(2);
    EXPECT_TRUE(menu->Disconnecting());
    now += 1;
    run.Step(3);
    EXPECT_FALSE(menu->Disconnecting());
    EXPECT_FALSE(MenuParameters::network_activity);
    EXPECT_TRUE(ZestrelGame::PopupsManagerInstance()->IsPopupVisible(PopupId::FACEBOOK_STATUS_POPUP));
    Menu::SetGuestSwitch(nullptr);
    engine::TimerScheduler::instance()->stopAll();
    engine::TimerScheduler::instance()->setTimeSource(nullptr);
}

// Last: a mobile run after a web run in one process draws its sprites on black (engine state).
TEST(WorldMapTest, WebVariantOpensOnTheMap)
{
    MapPlayerData::Reset();
    {
        GameRun run(GameRun::Variant::Web, "android", 760, 650);
        ASSERT_TRUE(run.StepUntil(MapReady, 900));
        const auto map = TheMap();
        EXPECT_DOUBLE_EQ(map->Scrolling()->Scale(), MovingSprite::SCALE_STATE_DOWN_WEB);
        run.Step(30);
        run.Shot("worldmap_web");
        // The pointer over a bar button shows its tooltip there; off it, the tooltip goes.
        // The arrival's popups come after a pause; they are closed first.
        run.Step(60);
        ZestrelGame::PopupsManagerInstance()->HideAllPopups();
        run.Step(40);
        const auto bar = std::static_pointer_cast<WebUserInterface>(
            ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance());
        const auto tooltips = ZestrelGame::HintManagerInstance();
        const auto stage = map->Root()->stage();
        zestrel::test::SyntheticTouches pointer(run.App().touchProcessor());
        for (const auto& [index, text] : {std::pair<size_t, const char*>{4, "Buy Gold"}, {6, "Invite Friends"}}) {
            const auto& button = bar->HintedButtons().at(index);
            ASSERT_TRUE(button->visible()) << text;
            engine::Rectangle box;
            button->getBounds(stage, box);
            pointer.hover(box.x + box.width / 2, box.y + box.height / 2);
            pointer.idle(2);
            EXPECT_TRUE(tooltips->HintBox()->visible()) << text;
            EXPECT_EQ(tooltips->HintBox()->Text()->text(), text);
            pointer.hover(380, 400);
            pointer.idle(2);
            EXPECT_FALSE(tooltips->HintBox()->visible()) << text << " stays after the pointer left";
        }
        // The bar is rebuilt on every arrival; a deleted bar leaves no registration behind.
        const size_t before = tooltips->RegisteredCount();
        auto another = std::make_shared<WebUserInterface>();
        another->Delete();
        another.reset();
        tooltips->addHint(bar->HintedButtons().at(0), "Music");
        EXPECT_LE(tooltips->RegisteredCount(), before);
    }
}

// A guest has no social account: the mobile bar hides invite and inbox, the web bar the inbox;
// a signed-in player sees both. The bar follows the player model when it reports a load.
TEST(WorldMapTest, TheMapBarHidesTheSocialButtonsFromAGuest)
{
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        const bool web = variant == GameRun::Variant::Web;
        SCOPED_TRACE(web ? "web" : "mobile");
        MapPlayerData::Reset();
        GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960);
        ASSERT_TRUE(zestrel::test::EnterTheMap(run, variant, 3));
        const auto& model = GameDates::getInstance();
        const auto& bar = ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance();
        const auto inboxShown = [&] {
            return web ? std::static_pointer_cast<WebUserInterface>(bar)->InboxShown()
                       : std::static_pointer_cast<MobileUserInterface>(bar)->InboxShown();
        };
        for (const auto& [userId, guest] : {std::pair{"-4217" "1766966400000", true}, std::pair{"1000", false}}) {
            SCOPED_TRACE(userId);
            model->user->user_id = userId;
            ASSERT_EQ(GameDates::IsGuest(), guest);
            ZestrelGame::MenuInstance()->UpdateButtons();
            EXPECT_EQ(inboxShown(), !guest);
            if (!web) {
                EXPECT_EQ(std::static_pointer_cast<MobileUserInterface>(bar)->InviteShown(), !guest);
            }
        }
        run.Step(2);
        run.Shot(web ? "worldmap_web_signed_in_bar" : "worldmap_mobile_signed_in_bar");
    }
}

// The map bar covers the stage's top: at each zoom, after a pull down to the map's top
// edge and the spring back, the first row of pins and their avatars are below it.
class MapTopRowTest : public ::testing::TestWithParam<zestrel::test::MapScreen> {};

TEST_P(MapTopRowTest, TheFirstRowOfPinsAndTheirAvatarsStayBelowTheBar)
{
    const auto screen = GetParam();
    MapPlayerData::Reset();
    GameRun run(screen.variant, "android", screen.width, screen.height);
    ASSERT_TRUE(zestrel::test::EnterTheMap(run, screen.variant, 1));
    const auto map = TheMap();
    const auto layer = map->Scrolling();
    const auto& ui = ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance();
    const double bar = ui->BarHeight();
    engine::Rectangle barBox;
    ui->Root()->getBounds(map->Root()->stage(), barBox);
    ASSERT_GT(bar, 20) << "the bar has a height";
    EXPECT_DOUBLE_EQ(layer->TopInset(), bar);
    const auto stage = map->Root()->stage();
    const double width = stage->stageWidth(), height = stage->stageHeight();
    const auto expectBelowTheBar = [&](const char* when) {
        int seen = 0;
        bool player = false;
        const auto check = [&](const std::shared_ptr<engine::DisplayObject>& object, const std::string& what) {
            if (!object || !object->visible())
                return;
            engine::Rectangle box;
            object->getBounds(stage, box);
            if (box.width <= 0 || box.height <= 0)
                return; // nothing drawn
            if (box.x + box.width <= 0 || box.x >= width || box.y >= height || box.y + box.height <= 0)
                return;
            ++seen;
            player = player || what == "the avatars of pin 1";
            // Only what lies across the bar's own width can be under it.
            if (box.x + box.width <= barBox.x || box.x >= barBox.x + barBox.width)
                return;
            // A pin wholly below; a pile of avatars at most brushing the strip's grass fringe.
            const double allowed = what.rfind("pin", 0) == 0 ? 1 : box.height / 4;
            EXPECT_GE(box.y, bar - allowed) << when << ": " << what << " top " << box.y << " under the bar's " << bar;
        };
        for (std::size_t i = 0; i < map->Pins().size(); ++i)
            check(map->Pins()[i]->Body(), "pin " + std::to_string(i + 1));
        for (const auto& group : map->Friends()->avatar_groups)
            if (group)
                check(group->Container(), "the avatars of pin " + std::to_string(group->level));
        EXPECT_GT(seen, 3) << when;
        // The web player's own avatar stands on his open level; the mobile guest has none.
        if (screen.variant == GameRun::Variant::Web) {
            EXPECT_TRUE(player) << when << ": the player's own avatar is on screen";
        }
    };
    Fingers touches(run);
    const float x = static_cast<float>(width / 2);
    for (const char* zoom : {"near", "far"}) {
        if (std::string(zoom) == "far") {
            layer->zoomOut();
            touches.idle(90);
        }
        // Pulled down as far as the finger goes, then let go.
        for (int pull = 0; pull < 3; ++pull)
            touches.drag(x, static_cast<float>(height * 0.3), x, static_cast<float>(height * 0.9), 8);
        touches.idle(150);
        if (ui->BarSpansWidth()) {
            EXPECT_LE(layer->Y(), bar) << zoom << ": the map's edge rests under the bar";
        } else {
            EXPECT_LE(layer->Y(), 0.0) << zoom << ": nothing shows above the map's edge at rest";
        }
        expectBelowTheBar(zoom);
        run.Shot(std::string("map_top_row_") + screen.name + "_" + zoom);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MapTopRowTest,
    ::testing::Values(zestrel::test::MapScreen{"portrait", GameRun::Variant::Mobile, 640, 1136},
        zestrel::test::MapScreen{"landscape", GameRun::Variant::Mobile, 1136, 640},
        zestrel::test::MapScreen{"web", GameRun::Variant::Web, 760, 650}),
    [](const ::testing::TestParamInfo<zestrel::test::MapScreen>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The mobile map's settings fan: opened once, both switches can be turned, each tap leaving
// it open; a finger lifted on the map then folds it.
class SettingsFanTest : public ::testing::TestWithParam<zestrel::test::MapScreen> {};

TEST_P(SettingsFanTest, MusicAndSoundTapsLeaveTheFanOpenAndATapOnTheMapFoldsIt)
{
    const auto screen = GetParam();
    MapPlayerData::Reset();
    GameRun run(screen.variant, "android", screen.width, screen.height);
    ASSERT_TRUE(zestrel::test::EnterTheMap(run, screen.variant, 3));
    const auto bar = std::dynamic_pointer_cast<MobileUserInterface>(
        ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance());
    ASSERT_TRUE(bar);
    const auto stage = TheMap()->Root()->stage();
    Fingers fingers(run);
    const auto tapOn = [&](const std::shared_ptr<SimpleButton>& button) {
        ASSERT_TRUE(button->visible());
        engine::Rectangle box;
        button->getBounds(stage, box);
        ASSERT_GE(box.x, 0);
        ASSERT_LE(box.y + box.height, stage->stageHeight()) << "the button is on the screen";
        fingers.tap(box.x + box.width / 2, box.y + box.height / 2);
    };
    const auto out = [&] { return bar->buttons_state == "out" && bar->transition.empty(); };
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    const bool music = sounds->MusicEnabled();
    const bool effects = sounds->SFXEnabled();
    tapOn(bar->SettingsButton());
    ASSERT_TRUE(run.StepUntil(out, 120)) << "the fan opens";
    run.Shot(std::string("settings_fan_open_") + screen.name);

    tapOn(music ? bar->MusicOnButton() : bar->MusicOffButton());
    EXPECT_EQ(sounds->MusicEnabled(), !music);
    fingers.idle(30);
    EXPECT_TRUE(out()) << "a music tap leaves the fan open";
    tapOn(effects ? bar->SoundOnButton() : bar->SoundOffButton());
    EXPECT_EQ(sounds->SFXEnabled(), !effects) << "the sound button is reachable without opening the fan again";
    fingers.idle(30);
    EXPECT_TRUE(out()) << "a sound tap leaves the fan open";
    run.Shot(std::string("settings_fan_both_switched_") + screen.name);
    // Back as they were, the fan still open.
    tapOn(music ? bar->MusicOffButton() : bar->MusicOnButton());
    tapOn(effects ? bar->SoundOffButton() : bar->SoundOnButton());
    EXPECT_EQ(sounds->MusicEnabled(), music);
    EXPECT_EQ(sounds->SFXEnabled(), effects);
    EXPECT_TRUE(out());

    // A tap anywhere else folds it.
    fingers.tap(static_cast<float>(stage->stageWidth() / 2), static_cast<float>(stage->stageHeight() / 2));
    EXPECT_TRUE(run.StepUntil([&] { return bar->buttons_state == "in" && bar->transition.empty(); }, 60))
        << "a tap on the map folds the fan";
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsFanTest,
    ::testing::Values(zestrel::test::MapScreen{"portrait", GameRun::Variant::Mobile, 640, 1136},
        zestrel::test::MapScreen{"landscape", GameRun::Variant::Mobile, 1136, 640},
        zestrel::test::MapScreen{"small", GameRun::Variant::Mobile, 320, 400}),
    [](const ::testing::TestParamInfo<zestrel::test::MapScreen>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The web map in its near view: the first pin stands wholly on the screen at the first show
// and after the zoom buttons zoomed out and back, the map's edge resting where it rested; a
// level's preview goes when the pin's popup opens over it and does not come back after.
TEST(WebNearViewTest, TheFirstPinStaysOnScreenAfterZoomingAndItsPreviewGoesWithThePopup)
{
    MapPlayerData::Reset();
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(zestrel::test::EnterTheMap(run, GameRun::Variant::Web, 1));
    const auto map = TheMap();
    const auto layer = map->Scrolling();
    const auto stage = map->Root()->stage();
    const auto first = map->Pins().at(0);
    ASSERT_EQ(first->level_number, 1);
    const auto pinBox = [&] {
        engine::Rectangle box;
        first->Body()->getBounds(stage, box);
        return box;
    };
    const auto expectOnScreen = [&](const char* when) {
        const auto box = pinBox();
        EXPECT_GE(box.x, 0) << when << ": the first pin's left edge at " << box.x;
        EXPECT_LE(box.x + box.width, stage->stageWidth()) << when;
    };
    run.Step(120);
    ASSERT_EQ(layer->getZoomState(), 1);
    expectOnScreen("at the first show");
    const double restX = layer->X();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        layer->zoomOut();
        ASSERT_TRUE(run.StepUntil([&] { return layer->getZoomState() == 2; }, 300));
        run.Step(120);
        expectOnScreen("zoomed out");
        layer->zoomIn();
        ASSERT_TRUE(run.StepUntil([&] { return layer->getZoomState() == 1; }, 300));
        run.Step(120);
        expectOnScreen("zoomed out and back");
        EXPECT_NEAR(layer->X(), restX, 1.0) << "the map's edge rests as at the first show";
    }
    run.Shot("web_near_view_after_zoom");

    // The pointer rests on the pin: its preview shows; a click opens the popup over it.
    const auto thumbnail = map->Thumbnail();
    ASSERT_TRUE(thumbnail);
    const auto box = pinBox();
    const float x = box.x + box.width / 2, y = box.y + box.height / 2;
    zestrel::test::SyntheticTouches pointer(run.App().touchProcessor());
    pointer.hover(x, y);
    run.Step(30);
    ASSERT_TRUE(thumbnail->Container()->parent()) << "the preview shows";
    EXPECT_EQ(thumbnail->ShownLevel(), 1);
    pointer.press(x, y, engine::TouchProcessor::MOUSE_ID);
    run.Step();
    pointer.release(x, y, engine::TouchProcessor::MOUSE_ID);
    pointer.hover(x, y);
    const auto popups = ZestrelGame::PopupsManagerInstance();
    ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP); }, 300));
    EXPECT_TRUE(run.StepUntil([&] { return thumbnail->Container()->parent() == nullptr; }, 60))
        << "the preview stays over the popup";
    run.Step(30);
    run.Shot("web_level_popup_without_preview");
    popups->HideAllPopups();
    ASSERT_TRUE(run.StepUntil([&] { return popups->CurrentlyVisiblePopupsCount() == 0; }, 300));
    run.Step(30);
    EXPECT_EQ(thumbnail->Container()->parent(), nullptr) << "the preview is on the map after its popup closed";
}

} // namespace
