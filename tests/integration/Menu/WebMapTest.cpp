// The web map as a player with a mouse meets it: the preview of a level under the pointer,
// and a life sent to a friend from a fanned-out pile.
#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Social/InvitePopup.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/LevelThumbnailResources.h"
#include "Common/Resources/MenuResources.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/LevelThumbnail/LevelThumbnail.h"
#include "Menu/MapPage/LevelThumbnail/LevelThumbnailImagesPool.h"
#include "Menu/MapPage/Map.h"
#include "Menu/MapPage/MapElements/Avatar.h"
#include "Menu/MapPage/MapElements/AvatarsGroup.h"
#include "Menu/MapPage/MapElements/AvatarsLayer.h"
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Menu/MapPlayerData.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "Server/Cookies.h"
#include "Server/facebook/IFacebook.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/geom/Rectangle.h"
#include "engine/text/TextField.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/timer/TimerScheduler.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zestrel::test::GameRun;

using zestrel::test::MapReady;
using zestrel::test::TheMap;

// A returning player on level `open` with two stars on every passed level, and friends
// standing on that level: one who may get a life, one who got one an hour ago.
void ReturningPlayerWithFriends(int open)
{
    const auto& model = GameDates::getInstance();
    if (!model->user)
        model->user = std::make_shared<User>();
    model->user->user_id = "1000";
    model->user->name = "Ann";
    model->user->life = GameDates::FULL_LIVES;
    model->user->timestamp = 1.8e9;
    model->server = nullptr;
    model->user->level = open - 1;
    std::vector<LevelConf> scores(static_cast<size_t>(open), LevelConf{1000, 2});
    scores.back() = LevelConf{};
    model->user->SetScores(std::move(scores));
    model->friends = {Friend{"1001", "Bo", 0, static_cast<double>(open - 1)},
        Friend{"1002", "Cy", model->user->timestamp - 3600, static_cast<double>(open - 1)}};
    model->level_writes.clear();
    model->FirstTimeEnter = false;
    ZestrelGame::CommonParametersInstance()->UserEnteredAtLeastOnceInGamePlay(true);
    MenuParameters::guest_loaded = false;
}

class WebMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MapPlayerData::Reset();
        ASSERT_TRUE(run.StepUntil(MapReady, 900));
        ReturningPlayerWithFriends(5);
        const auto map = TheMap();
        map->updateLocation();
        map->updateAvatars();
        // The arrival queues its popups after a pause: let them come, then close them.
        run.Step(60);
        ZestrelGame::PopupsManagerInstance()->HideAllPopups();
        run.Step(40);
        ASSERT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable());
    }
    void TearDown() override
    {
        engine::TimerScheduler::instance()->setTimeSource(nullptr);
        GameDates::getInstance()->friends.clear();
    }

    engine::Point PinCentre(int level) const
    {
        const auto& pin = TheMap()->Pins()[static_cast<size_t>(level - 1)];
        return pin->Body()->localToGlobal(engine::Point(0, 0));
    }
    void HoverTo(const engine::Point& at)
    {
        touches.hover(at.x, at.y);
        run.Step();
    }
    void Tap(const engine::Point& at)
    {
        touches.press(at.x, at.y);
        run.Step();
        touches.release(at.x, at.y);
        run.Step();
    }
    static std::shared_ptr<engine::Texture> Picture(const std::string& name)
    {
        return ZestrelGame::MenuResourcesInstance()->LevelThumbnailResourcesInstance()->GetTexture(name);
    }

    GameRun run{GameRun::Variant::Web, "android", 760, 650};
    zestrel::test::SyntheticTouches touches{run.App().touchProcessor()};
};

// The web map cannot be panned sideways at rest, so it is the narrowest view: a pin of any
// world beyond the strip it shows at its left edge is cut by the window.
TEST_F(WebMapTest, EveryWorldsPinsLieWithinTheStripTheWebViewShows)
{
    const auto map = TheMap();
    const auto& moving = map->Scrolling();
    const double left = MovingSprite::padding_coef;
    const double right = left + VisibleStage::Width() / moving->scale_state_down();
    // How far a pin's art reaches either side of its position, from the pins on show.
    double reachLeft = 0, reachRight = 0;
    for (const auto& pin : map->Pins()) {
        engine::Rectangle r;
        pin->getRect(r);
        const double x = pin->currentPosition().x;
        reachLeft = std::max(reachLeft, x - r.x);
        reachRight = std::max(reachRight, r.x + r.width - x);
    }
    ASSERT_GT(reachLeft + reachRight, 20.0);
    for (int world = 1; world <= 3; ++world) {
        const auto pins = ZestrelGame::MenuResourcesInstance()->GetLevelPinsPositionsXML(world);
        ASSERT_TRUE(pins) << "world " << world;
        int count = 0;
        for (const auto& pin : pins->document_element().children("Pin")) {
            const double x = pin.attribute("x").as_double();
            EXPECT_GE(x - reachLeft, left) << "world " << world << " level " << pin.attribute("level").as_int();
            EXPECT_LE(x + reachRight, right) << "world " << world << " level " << pin.attribute("level").as_int();
            ++count;
        }
        EXPECT_GT(count, 0) << "world " << world;
    }
}

// The magnifier at the bottom right zooms the map out and its twin brings it back, the map
// filling the window all the way; a pin still opens its level afterwards.
TEST_F(WebMapTest, TheZoomButtonsZoomTheMapOutAndBackAndItsPinsStillOpenTheirLevels)
{
    const auto map = TheMap();
    const auto& layer = map->Scrolling();
    const auto centre = [](const std::shared_ptr<SimpleButton>& button) {
        return button->localToGlobal(engine::Point(button->width() / 2, button->height() / 2));
    };
    const auto covers = [&] {
        // The map bar hides the stage's top: the map's edge may rest under it.
        return layer->X() <= 0 && layer->Y() <= layer->TopInset() && layer->X() + layer->Width() >= VisibleStage::Width()
            && layer->Y() + layer->Height() >= VisibleStage::Height();
    };
    const double near = layer->Scale();
    ASSERT_TRUE(map->ZoomOutButton()->visible());
    ASSERT_FALSE(map->ZoomInButton()->visible());

    Tap(centre(map->ZoomOutButton()));
    EXPECT_FALSE(map->ZoomOutButton()->visible()) << "both buttons hide while the map zooms";
    bool alwaysCovered = true;
    ASSERT_TRUE(run.StepUntil([&] {
        alwaysCovered = alwaysCovered && covers() && layer->Scale() > 0;
        return map->ZoomInButton()->visible();
    }, 120)) << "the zoom-in button never came back; scale " << layer->Scale();
    EXPECT_TRUE(alwaysCovered) << layer->X() << ", " << layer->Y() << " at " << layer->Scale();
    EXPECT_LT(layer->Scale(), near);
    EXPECT_EQ(layer->getZoomState(), 2);
    EXPECT_FALSE(map->ZoomOutButton()->visible());
    // The edge spring takes the map's top edge back out of sight, under the bar.
    EXPECT_TRUE(run.StepUntil([&] { return layer->Y() <= layer->RestTop(); }, 120)) << layer->Y();
    run.Shot("webmap_zoomed_out");

    Tap(centre(map->ZoomInButton()));
    ASSERT_TRUE(run.StepUntil([&] {
        alwaysCovered = alwaysCovered && covers();
        return map->ZoomOutButton()->visible();
    }, 120));
    EXPECT_TRUE(alwaysCovered);
    EXPECT_EQ(layer->Scale(), near);
    EXPECT_FALSE(map->ZoomInButton()->visible());
    EXPECT_TRUE(run.StepUntil([&] { return layer->Y() <= layer->RestTop(); }, 120)) << layer->Y();
    run.Shot("webmap_zoomed_back_in");

    const auto popups = ZestrelGame::PopupsManagerInstance();
    Tap(PinCentre(5));
    EXPECT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP); }, 120));
}

TEST_F(WebMapTest, ThePointerOnAPinPreviewsItsBoardOnlyWhereTheLevelHasAFile)
{
    const auto map = TheMap();
    const auto preview = map->Thumbnail();
    ASSERT_NE(preview, nullptr);
    const auto& container = preview->Container();

    // A passed level: its number, its two stars, one piece a cell of its start grid.
    HoverTo(PinCentre(2));
    run.Step(12);
    ASSERT_EQ(container->parent(), std::static_pointer_cast<engine::DisplayObjectContainer>(map->Scrolling()));
    EXPECT_EQ(preview->NumberText()->text(), "2");
    EXPECT_TRUE(preview->StarEarned(0));
    EXPECT_TRUE(preview->StarEarned(1));
    EXPECT_FALSE(preview->StarEarned(2));
    EXPECT_EQ(preview->PieceImages().size(), 48u) << "level 2's start grid is 6 x 8 berries";
    EXPECT_FLOAT_EQ(container->alpha(), 1);
    // Over the pin, or below it at the map's top edge: on screen either way.
    const engine::Point pin = PinCentre(2);
    engine::Rectangle shown;
    container->getBounds(container->stage().get(), shown);
    EXPECT_GE(shown.y, 0);
    EXPECT_NEAR(shown.x + shown.width / 2, pin.x, 3);
    run.Shot("webmap_preview_level2");

    // Straight on to the next pin: the old preview is replaced at once, its images reused.
    HoverTo(PinCentre(1));
    run.Step(12);
    EXPECT_EQ(preview->NumberText()->text(), "1");
    EXPECT_EQ(preview->PieceImages().size(), 36u);
    EXPECT_EQ(preview->Pool().FreeCount(), 12u) << "the images of the old board serve the new one";

    // Off every pin the preview fades and its board goes back to the pool.
    HoverTo(engine::Point(5, 640));
    run.Step(15);
    EXPECT_EQ(container->parent(), nullptr);
    EXPECT_EQ(preview->Pool().FreeCount(), 48u);

    // Level 4, the multipliers lesson, is passed and shipped: its 7 x 7 board shows.
    HoverTo(PinCentre(4));
    run.Step(12);
    EXPECT_EQ(preview->NumberText()->text(), "4");
    EXPECT_EQ(preview->PieceImages().size(), 49u);
    HoverTo(engine::Point(5, 640));
    run.Step(15);
    EXPECT_EQ(container->parent(), nullptr);
    // Closed pins show nothing either.
    HoverTo(PinCentre(9));
    run.Step(12);
    EXPECT_EQ(container->parent(), nullptr);
}

TEST_F(WebMapTest, ThePreviewDrawsEachKindOfPieceFromTheLevelFile)
{
    // Row 0: an iced red berry, a red berry under a ginger, a wall of 3 layers, a gap.
    // Row 1: a wall without an entry (1 layer), honey, a honeycomb, a green berry.
    pugi::xml_document file;
    ASSERT_TRUE(file.load_string(
        "<Level><width>4</width><height>2</height><moves>20</moves><oneStarScore>100</oneStarScore>"
        "<startLevelData>11,1,24,20,24,32,30,3</startLevelData>"
        "<WallProperties><Wall x=\"2\" y=\"0\" layers=\"3\"/></WallProperties>"
        "<GingersProperties><Ginger x=\"1\" y=\"0\"/></GingersProperties>"
        "<Goal><CollectGingers><count value=\"1\"/></CollectGingers></Goal></Level>"));
    const auto map = TheMap();
    const auto preview = map->Thumbnail();
    preview->ShowThumbnail(7, 0, 300, 300, map->Scrolling(), [&file](int) { return file.document_element(); });
    run.Step(12);
    std::vector<std::shared_ptr<engine::Texture>> shown;
    for (const auto& image : preview->PieceImages())
        shown.push_back(image->texture());
    const std::vector<std::shared_ptr<engine::Texture>> expected{Picture("thumbnail_berryRed"), Picture("thumbnail_weeds01"),
        Picture("thumbnail_berryRed"), Picture("thumbnail_gingerItem"), Picture("thumbnail_wallItem01_2"),
        Picture("thumbnail_wallItem01_0"), Picture("thumbnail_honeycomb"), Picture("thumbnail_berryGreen")};
    EXPECT_EQ(shown, expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(preview->StarEarned(i));
    // The ginger sits on the middle of its berry; the cell is 20 pixels at the web density.
    const double cell = LevelThumbnail::CellSize();
    EXPECT_NEAR(preview->PieceImages()[3]->x(), 1.5 * cell, 0.01);
    EXPECT_NEAR(preview->PieceImages()[3]->y(), 0.5 * cell, 0.01);
    EXPECT_NEAR(cell, 20 / 2.03125, 1e-6);
    run.Shot("webmap_preview_pieces");
    preview->HideThumbnail();
}

TEST_F(WebMapTest, ALifeGoesToAFriendOfAFannedOutPileOnceTheSocialNetworkConfirms)
{
    // A request dialog that waits for the player, as the page's would.
    struct Dialog : IFacebook {
        void init(const std::string&, const std::string&) override {}
        void ogAction(const std::string& verb, const std::string&, const std::string& value) override
        {
            actions.push_back(verb + " " + value);
        }
        bool isLoggedIn() const override { return true; }
        bool HasRequestDialog() const override { return true; }
        std::vector<std::string> actions;
    };
    const auto dialog = std::make_shared<Dialog>();
    ZestrelGame::Slots().facebook = dialog;
    // Level 5's pile stands at the top of the map, where the map bar lies over it and takes
    // the taps: play a pile that the map can bring to the middle of the stage.
    ReturningPlayerWithFriends(20);
    TheMap()->updateLocation();
    TheMap()->updateAvatars();
    run.Step();

    const auto& groups = TheMap()->Friends()->avatar_groups;
    const auto& group = groups[19];
    ASSERT_EQ(group->Entries().size(), 3u) << "two friends and the player on level 20";
    const auto layer = TheMap()->Scrolling();
    layer->SetPosition(VisibleStage::Width() / 2.0 - group->Container()->x() * layer->Scale(),
        VisibleStage::Height() / 2.0 - group->Container()->y() * layer->Scale());
    layer->lineUp();
    run.Step(2);
    const auto& bo = group->Entries()[0].avatar;
    const auto& cy = group->Entries()[1].avatar;
    const auto& ann = group->Entries()[2].avatar;
    EXPECT_TRUE(bo->CanSendLife());
    EXPECT_FALSE(cy->CanSendLife());
    EXPECT_TRUE(cy->LifeSentShown()) << "a life an hour ago: not again for 12 hours";
    EXPECT_FALSE(ann->HasLifeButton()) << "no life for oneself";

    // The pile fans out over the timers' milliseconds: a time source that keeps pace with
    // the stepped frames.
    const double start = engine::TimerScheduler::instance()->now();
    const int first = run.App().frameCount();
    engine::TimerScheduler::instance()->setTimeSource(
        [this, start, first] { return start + (run.App().frameCount() - first) * engine::Application::HEADLESS_STEP; });
    // Folded, a tap fans the pile out rather than sending anything.
    const auto at = [](const std::shared_ptr<Avatar>& avatar) { return avatar->localToGlobal(engine::Point(0, 0)); };
    Tap(at(bo));
    run.Step(60);
    ASSERT_TRUE(group->Expanded());
    EXPECT_TRUE(dialog->ShownRequestDialogs().empty());
    run.Shot("webmap_friends_fanned_out");

    // A tap on Bo asks the social network and leaves the pile open; the life is not yet given.
    Tap(at(bo));
    EXPECT_TRUE(group->Expanded());
    ASSERT_EQ(dialog->ShownRequestDialogs(), (std::vector<std::string>{"1001"}));
    EXPECT_EQ(dialog->actions, (std::vector<std::string>{"help Bo"}));
    EXPECT_TRUE(bo->LifeSending()) << "on its way, not sent";
    EXPECT_FALSE(bo->LifeSentShown());
    EXPECT_TRUE(GameDates::getInstance()->needToSendLife("1001")) << "nothing stamped while the dialog is open";
    EXPECT_TRUE(GameDates::getInstance()->level_writes.empty());
    run.Shot("webmap_life_sending");

    // Confirmed: one life gift, to Bo alone, is asked of the game server; this one is out
    // of reach, so the life did not go: the heart is back, and the player is told.
    dialog->OnRequestConfirmed();
    ASSERT_EQ(GameDates::getInstance()->level_writes.size(), 1u);
    EXPECT_EQ(GameDates::getInstance()->level_writes[0].value("toUserId", ""), "1001");
    EXPECT_EQ(GameDates::getInstance()->level_writes[0].value("type", ""), "LIFE");
    EXPECT_FALSE(bo->LifeSending());
    EXPECT_TRUE(bo->CanSendLife());
    EXPECT_TRUE(GameDates::getInstance()->needToSendLife("1001"));
    EXPECT_TRUE(ZestrelGame::PopupsManagerInstance()->IsPopupVisible(PopupId::NO_CONNECTION_POPUP));
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    run.Step(40);

    // A friend showing the life-sent icon takes no life: the tap folds the pile.
    Tap(at(cy));
    run.Step(60);
    EXPECT_FALSE(group->Expanded());
    EXPECT_EQ(dialog->ShownRequestDialogs().size(), 1u);
}

// The daily invite on arrival at the web map opens the picker only with someone to list: a
// guest of a page without the social network, and a signed-in player without invitable
// friends, get none; a player with friends to invite gets it, listing them.
TEST(WebMapArrivalTest, TheDailyInviteOpensOnlyWithFriendsToList)
{
    struct Case {
        const char* name;
        const char* userId; // "" keeps the page's own guest identity
        int invitable;
        bool picker;
    };
    for (const Case c : {Case{"guest without a social session", "", 0, false}, Case{"signed in, nobody to invite", "1000", 0, false},
             Case{"signed in with friends to invite", "1000", 2, true}}) {
        SCOPED_TRACE(c.name);
        MapPlayerData::Reset();
        GameRun run(GameRun::Variant::Web, "android", 760, 650);
        // Before the map's world has loaded, so before its arrival decides.
        ASSERT_TRUE(run.StepUntil([] { return TheMap() != nullptr && GameDates::getInstance()->user; }, 900));
        const auto& model = GameDates::getInstance();
        ASSERT_FALSE(TheMap()->ArrivalDone());
        if (*c.userId)
            model->user->user_id = c.userId;
        model->not_in_game_friends.clear();
        for (int i = 0; i < c.invitable; ++i)
            model->not_in_game_friends.push_back({"invitable" + std::to_string(i), "Friend " + std::to_string(i), ""});
        // The root builds the picker's lists from the friends the player's data brought.
        const auto popups = ZestrelGame::PopupsManagerInstance();
        const auto picker = std::dynamic_pointer_cast<InvitePopup>(popups->GetPopupInstance(PopupId::INVITE_POPUP));
        ASSERT_TRUE(picker);
        picker->Reset();
        ZestrelGame::CommonParametersInstance()->UserEnterFirstTime(false);
        // Each case is a new day for the invite: the page keeps its cookies across runs.
        Cookies::setCookie("inviteShownOn", "");
        ASSERT_TRUE(run.StepUntil(MapReady, 900));
        run.Step(60);
        EXPECT_EQ(popups->IsPopupVisible(PopupId::INVITE_POPUP), c.picker);
        EXPECT_EQ(picker->NotInGame().items.size(), static_cast<std::size_t>(c.invitable));
        run.Shot(std::string("web_map_arrival_") + (c.picker ? "invite" : "no_invite") + "_" + std::to_string(c.invitable));
        model->not_in_game_friends.clear();
    }
}

} // namespace
