// The notices opened the way a player meets them: a login on the start page against the
// real social-network stand-in and game server, the gate of a chapter the game does not
// have, a promotion of the real game server, and the back key.
#include "levelplay/GameRun.h"
#include "../../Menu/MapRun.h"
#include "support/SyntheticTouches.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/Notices/FacebookStatus.h"
#include "Common/PopupLibrary/Shop/BuyLifePopup.h"
#include "Common/PopupLibrary/Social/InvitePopup.h"
#include "Common/PopupLibrary/Notices/PictureNotice.h"
#include "Common/PopupLibrary/Notices/QuitGameConfirmationPopup.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "LoadingScreens/LoadingScreenBase.h"
#include "Loader.h"
#include "Menu/MainPage.h"
#include "Menu/MapPage/MapElements/Lockers.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Menu/MapPlayerData.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/UserInterface/MobileUserInterface.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/UserSecrets.h"
#include "Server/GuestLinkageHelper.h"
#include "ZestrelGame.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/anim/Clock.h"
#include "engine/app/Lifecycle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/text/TextField.h"

#include "ServerProcess.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using zestrel::test::GameRun;
using zestrel::test::MapReady;
using zestrel::test::ReturningPlayer;
using zestrel::test::TheMap;

// Stricter than the manager's visible flag: the popup layer must also accept touches, so a Tap
// sent right after a successful wait is not lost. Before the manager exists the answer is false,
// which lets StepUntil poll this from the first frame.
bool Shown(int id)
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    return popups && popups->IsPopupCurrentlyVisible(id) && popups->Sprite()->touchable();
}

// Not the opposite of Shown: a popup that is visible while the layer refuses touches is neither
// Shown nor Gone. The manager is used without a null check, so ask this only once the game has
// built it.
bool Gone(int id) { return !ZestrelGame::PopupsManagerInstance()->IsPopupCurrentlyVisible(id); }

// True once the main page is up, the game takes touches and no fade runs. The menu is tested
// first, and the short circuit keeps root from being used while there is no menu yet.
bool OnTheStartPage()
{
    ZestrelGame* root = ZestrelGame::Instance();
    if (!ZestrelGame::MenuInstance() || !ZestrelGame::MenuInstance()->GetMainPage()->main_visible()
        || !root->GameCanBeTouchable() || root->Fade()->IsFading())
        return false;
    // A kept login loads the player behind the loading screen.
    const auto screen = root->PageLoader() ? std::static_pointer_cast<LoadingScreenBase>(root->PageLoader()->LoadingScreen()) : nullptr;
    // Without a page loader the screen is null, which counts as nothing covering the page.
    return !screen || !screen->IsShown();
}

// The map's arrival popups are closed as they come, and its walk is over.
bool ArrivalOver()
{
    // This predicate acts as well as asks: each poll closes whatever is open. Popups that appear
    // on several frames of the arrival are all dismissed this way, but a popup that a test wants
    // to keep must be opened after the wait has ended.
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    return !MapLoader::MapIsLoading() && ZestrelGame::Instance()->GameCanBeTouchable();
}

// The cast is unchecked, so T has to be the class that the manager really holds under this id.
// Where the class itself is in question, use a dynamic cast and test the result, as the login test
// does for its status popup.
template <class T>
std::shared_ptr<T> Instance(int id)
{
    return std::static_pointer_cast<T>(ZestrelGame::PopupsManagerInstance()->GetPopupInstance(id));
}

// Press and release are each followed by a frame, so the game sees the touch begin in one frame
// and end in the next. With both in a single frame the press might never be handled on its own.
void TapAt(GameRun& run, zestrel::test::SyntheticTouches& touches, float x, float y)
{
    touches.press(x, y);
    run.Step();
    touches.release(x, y);
    run.Step();
}

// Taps the centre of the object's bounds as they are at this moment: a box at x 100 with width 40
// is touched at x 120. The object must be on a stage, and one that is still moving should be given
// frames to settle first.
void Tap(GameRun& run, zestrel::test::SyntheticTouches& touches, const std::shared_ptr<engine::DisplayObject>& object)
{
    engine::Rectangle box;
    object->getBounds(object->stage(), box);
    TapAt(run, touches, box.x + box.width / 2, box.y + box.height / 2);
}

// Settings the game reads at start, set for one test and taken away after it.
class ScopedEnvironment {
public:
    // Overwrites a value that is already there, and takes effect for whatever reads the
    // environment afterwards. Call it before building the GameRun that should see the setting.
    void Set(const char* name, const std::string& value)
    {
        // Only the pointer is kept, so the name must outlive this object; string literals do. A
        // name set twice is listed twice, which does no harm, since unsetting an absent variable
        // changes nothing.
        mNames.push_back(name);
        setenv(name, value.c_str(), 1);
    }
    // The names are removed, not put back to an earlier value, so a setting made outside the test
    // does not survive it.
    ~ScopedEnvironment()
    {
        for (const char* name : mNames)
            unsetenv(name);
    }

private:
    std::vector<const char*> mNames;
};

// The social network's stand-in and a game server that takes its tokens, with the device's
// account, a player of the game, set for the game to sign in with.
struct SocialWorld {
    // Everything is ready when the constructor returns: both processes run, the account exists and
    // the environment points at them. Build the world before the first GameRun, because the game
    // picks these settings up as it starts.
    SocialWorld(const std::string& name, const std::string& login, const std::string& password, const std::string& shown)
        : social(std::make_unique<servertest::SocialProcess>(name))
    {
        // The social process starts first because the game server is given its URL and certificate
        // on the command line.
        social->Start();
        server = std::make_unique<servertest::ServerProcess>(
            name, "sqlite", std::vector<std::string>{"--social-url", social->Url(), "--social-ca", social->CertificatePath()});
        server->Start();
        // The --plays switch marks the account as one that already plays the game. Accounts added
        // without it end up among the friends who can still be invited.
        social->Command({"add-account", "--plays", login, password, shown});
        // Each address goes with the certificate its server is to be checked against; a URL
        // without its matching certificate would leave the game unable to verify the connection.
        environment.Set("ZESTREL_SERVER_URL", server->Url());
        environment.Set("ZESTREL_SERVER_CA", server->CertificatePath());
        environment.Set("ZESTREL_SOCIAL_URL", social->Url());
        environment.Set("ZESTREL_SOCIAL_CA", social->CertificatePath());
        environment.Set("ZESTREL_SOCIAL_LOGIN", login);
        environment.Set("ZESTREL_SOCIAL_PASSWORD", password);
    }
    // Members are destroyed in reverse order: the environment settings go first, then the game
    // server, and last the social network that the server was started against.
    std::unique_ptr<servertest::SocialProcess> social;
    std::unique_ptr<servertest::ServerProcess> server;
    ScopedEnvironment environment;
};

// Walks one device through login, restart, logout, login and logout, using the same start page
// button throughout. What that button does depends on the login state, so each step relies on the
// outcome of the one before, and the page's captions are checked along with the notice.
TEST(NoticeTriggersTest, TheStartPagesLoginAndLogoutReportTheirOutcome)
{
    SocialWorld world("notice-status", "robin", "pw-robin-1", "Robin");
    // Clears what earlier tests left on the device, so the first start has no kept login and the
    // button reads "Connect".
    GameRun::ForgetRecords();
    {
        // The inner scope ends this game before the next one is built. What carries the login over
        // is therefore the device's records and not anything left in memory.
        GameRun first(GameRun::Variant::Mobile, "android", 640, 960);
        zestrel::test::SyntheticTouches touches(first.App().touchProcessor());
        ASSERT_TRUE(first.StepUntil(OnTheStartPage, 900));
        ASSERT_FALSE(ZestrelGame::FacebookInstance()->isLoggedIn());
        EXPECT_EQ(ZestrelGame::MenuInstance()->GetMainPage()->ConnectCaption(), "Connect");
        Tap(first, touches, ZestrelGame::MenuInstance()->GetMainPage()->ConnectButton());
        // The wait is long because the login passes through two real server processes before the
        // notice can open.
        ASSERT_TRUE(first.StepUntil([] { return Shown(PopupId::FACEBOOK_STATUS_POPUP); }, 1800));
        EXPECT_TRUE(ZestrelGame::FacebookInstance()->isLoggedIn());
    }
    // The login lasts: the next start opens it again without asking.
    GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    ASSERT_TRUE(run.StepUntil(OnTheStartPage, 900));
    const auto main = ZestrelGame::MenuInstance()->GetMainPage();
    EXPECT_TRUE(ZestrelGame::FacebookInstance()->isLoggedIn());
    EXPECT_EQ(main->PlayCaption(), "Play");
    EXPECT_EQ(main->ConnectCaption(), "Disconnect");
    // The login flag alone is not enough: it can be set before the player's data has arrived.
    // Waiting for a user who is not a guest shows that the account itself was loaded.
    ASSERT_TRUE(run.StepUntil([] { return GameDates::getInstance()->user && !GameDates::IsGuest(); }, 900))
        << "the kept login loads the player's own account";
    // Logged out on this device, then in again through the start page.
    Tap(run, touches, main->ConnectButton());
    // This first logout only sets the stage for the login below, so its notice is closed without
    // looking at its text. The texts of a logout are checked at the end of the test.
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::FACEBOOK_STATUS_POPUP); }, 600));
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    ASSERT_TRUE(run.StepUntil([] { return Gone(PopupId::FACEBOOK_STATUS_POPUP); }));
    // Hiding the notice does not by itself make the page ready, so the next tap waits until the
    // page takes touches again.
    ASSERT_TRUE(run.StepUntil(OnTheStartPage));

    Tap(run, touches, main->ConnectButton());
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::FACEBOOK_STATUS_POPUP); }, 1800));
    // A dynamic cast, since a plain popup under the same id would pass a static one unnoticed and
    // the reads below would then be undefined.
    const auto status = std::dynamic_pointer_cast<FacebookStatus>(
        ZestrelGame::PopupsManagerInstance()->GetPopupInstance(PopupId::FACEBOOK_STATUS_POPUP));
    ASSERT_TRUE(status) << "its own class, not the plain frame";
    EXPECT_TRUE(ZestrelGame::FacebookInstance()->isLoggedIn());
    EXPECT_FALSE(MenuParameters::network_activity) << "the overlay is gone before it shows";
    EXPECT_EQ(status->Title()->text(), "Connected");
    EXPECT_EQ(status->Message()->text(), "You were successfully connected to facebook and your progress is now being synchronised");
    EXPECT_TRUE(status->ConnectedLook()->visible());
    EXPECT_FALSE(status->DisconnectedLook()->visible());
    // Some frames for the opening movement to finish, so the picture shows the popup at rest.
    run.Step(20);
    run.Shot("mobile_popup_facebook_connected");
    Tap(run, touches, status->Button());
    ASSERT_TRUE(run.StepUntil([] { return Gone(PopupId::FACEBOOK_STATUS_POPUP); }));

    // The same button now logs out, and the notice says so.
    ASSERT_TRUE(run.StepUntil(OnTheStartPage));
    Tap(run, touches, main->ConnectButton());
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::FACEBOOK_STATUS_POPUP); }, 600));
    // The pointer taken at the login is read again here: the popup is the same object, refilled
    // each time it opens, so a text or look left over from "Connected" would show up in these
    // checks.
    EXPECT_EQ(status->Title()->text(), "Disconnected");
    EXPECT_EQ(status->Message()->text(), "You were disconnected from your facebook account. No facebook ");
    EXPECT_FALSE(status->ConnectedLook()->visible());
    EXPECT_TRUE(status->DisconnectedLook()->visible());
    EXPECT_FALSE(ZestrelGame::FacebookInstance()->isLoggedIn()) << "the social login ended";
    EXPECT_EQ(main->PlayCaption(), "Play as guest");
    EXPECT_EQ(main->ConnectCaption(), "Connect");
    run.Step(20);
    run.Shot("mobile_popup_facebook_disconnected");
    // The cross does what the button does.
    Tap(run, touches, status->CloseButton());
    ASSERT_TRUE(run.StepUntil([] { return Gone(PopupId::FACEBOOK_STATUS_POPUP); }));
}

// A start while the social network is out of reach does not end the login: the kept player
// plays as himself, his own records and the game server's, and only his friends are
// offline until the network answers again. Nothing of a guest he never chose to be goes into
// his account then.
TEST(NoticeTriggersTest, AStartWithoutTheSocialNetworkPlaysTheKeptPlayer)
{
    SocialWorld world("notice-kept-login", "robin", "pw-robin-1", "Robin");
    // One friend who plays and one to invite: what a start builds from them is built again
    // once the network answers.
    world.social->Command({"add-account", "--plays", "ann", "pw-ann-1", "Ann"});
    world.social->Command({"add-account", "bea", "pw-bea-1", "Bea"});
    world.social->Command({"befriend", "robin", "ann"});
    world.social->Command({"befriend", "robin", "bea"});
    GameRun::ForgetRecords();
    std::string robin, secret;
    // Reads the account straight from the game server, past the game's own copy, signing in with
    // the player's id and secret. Both strings are captured by reference and are empty until the
    // login below fills them, so call this only after that.
    const auto stored = [&] {
        servertest::DigestClient client(*world.server, robin, secret);
        return client.Send("GET", "/v0.3/user/" + robin + "/?format=json").body["properties"];
    };
    {
        GameRun first(GameRun::Variant::Mobile, "android", 640, 960);
        zestrel::test::SyntheticTouches touches(first.App().touchProcessor());
        ASSERT_TRUE(first.StepUntil(OnTheStartPage, 900));
        Tap(first, touches, ZestrelGame::MenuInstance()->GetMainPage()->ConnectButton());
        ASSERT_TRUE(first.StepUntil([] { return Shown(PopupId::FACEBOOK_STATUS_POPUP); }, 1800));
        ASSERT_TRUE(ZestrelGame::FacebookInstance()->isLoggedIn());
        // Taken while the game is logged in, because later parts of the test compare against this
        // id and need the secret when the social network is stopped.
        robin = GameDates::getInstance()->SocialUserId();
        secret = UserSecrets::Get(robin);
        // Robin's progress, gold and sound switched off, on the server.
        const auto& model = GameDates::getInstance();
        // Three values that a fresh guest would not have by chance: level 15, 70 gold and sound
        // off. Each is saved by its own path, and together they tell Robin's account from any
        // other in the later starts.
        model->wonLevel(15, {{"score", 1500}, {"earned", 2}});
        model->user->currency = 70;
        model->saveMoney();
        ZestrelGame::Instance()->SetSFXEnabled(false);
        model->saveMusicAndSound();
        // Saving does not wait for the server, so the server is asked again until all three values
        // are there. Ending this game earlier could lose a save still on its way, and the later
        // starts would then fail for the wrong reason.
        ASSERT_TRUE(first.StepUntil([&] {
            const auto held = stored();
            return held["level"] == 15 && held["ingameMoney"] == 70 && held["sound"] == 0;
        }, 1800));
    }
    // From here on only the kept login can log Robin in: his password no longer works.
    world.environment.Set("ZESTREL_SOCIAL_PASSWORD", "changed-password");
    // Stopped between the two games, so the next one meets the outage from its very first frame.
    // The game server keeps running and can still deliver the player's progress.
    world.social->Stop();
    // Matches the id as well as the level and the gold, so neither a guest nor an empty Robin
    // passes. The user pointer is tested first because it may still be null while the data loads.
    const auto robinLoaded = [&] {
        const auto& model = GameDates::getInstance();
        return model->user && model->user->user_id == robin && model->user->level == 15 && model->user->currency == 70;
    };
    {
        GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
        zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
        ASSERT_TRUE(run.StepUntil(OnTheStartPage, 1800));
        // Reaching the start page does not mean that the player is loaded, hence a second wait.
        ASSERT_TRUE(run.StepUntil(robinLoaded, 900)) << "the kept login did not play Robin";
        const auto main = ZestrelGame::MenuInstance()->GetMainPage();
        EXPECT_TRUE(ZestrelGame::FacebookInstance()->isLoggedIn());
        EXPECT_EQ(main->PlayCaption(), "Play");
        EXPECT_EQ(main->ConnectCaption(), "Disconnect");
        // The login and the reach of the friends are separate states: during the outage the first
        // is true and the second false.
        EXPECT_FALSE(ZestrelGame::FacebookInstance()->FriendsReachable());
        run.Step(20);
        run.Shot("mobile_start_page_social_network_down");

        // Marks the player as one who has been in a level before, which makes Play open the map.
        ZestrelGame::CommonParametersInstance()->UserEnteredAtLeastOnceInGamePlay(true);
        Tap(run, touches, main->PlayButton());
        ASSERT_TRUE(run.StepUntil(MapReady, 1800));
        ASSERT_TRUE(run.StepUntil(ArrivalOver, 600));
        // Frames for popups that come after the arrival is over; they are closed next, so they
        // cover neither the gold nor the strip's buttons.
        run.Step(60);
        ZestrelGame::PopupsManagerInstance()->HideAllPopups();
        run.Step(40);
        EXPECT_EQ(ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance()->GoldShown(), "70");
        EXPECT_FALSE(GameDates::IsGuest());
        run.Shot("mobile_map_social_network_down");
        // His friends are the network's: while it is out of reach, inviting them is offline.
        const auto bar = std::dynamic_pointer_cast<MobileUserInterface>(
            ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance());
        ASSERT_TRUE(bar);
        ASSERT_TRUE(bar->InviteShown());
        // Index 2 is the invite button on this strip, and the check just above makes sure that it
        // is shown. If the order of the buttons changes, this index and the one used after the
        // outage must change with it.
        Tap(run, touches, bar->StripButtons()[2]);
        ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::NO_CONNECTION_POPUP); }, 300));
        // The offline notice has to take the place of the picker, not lie on top of it.
        EXPECT_FALSE(ZestrelGame::PopupsManagerInstance()->IsPopupCurrentlyVisible(PopupId::INVITE_POPUP));
        run.Shot("mobile_map_social_network_down_invite");
        ZestrelGame::PopupsManagerInstance()->HideAllPopups();

        // The network answers again while he plays: his friends come, and nothing else changes.
        // The next ask for them is due on the game's clock.
        world.social->Start();
        // Moves the game's clock by whole seconds, with a frame after each so that work which has
        // come due can run. The loop includes both ends: for a retry interval of N seconds it
        // advances N + 1, one past the moment when the next request is due, without waiting in
        // real time.
        for (int second = 0; second <= static_cast<int>(FacebookMobile::PROFILE_RETRY_SECONDS); ++second) {
            ZestrelGame::RootClock()->advanceTime(1);
            run.Step();
        }
        // The clock only triggers the request. The answer still has to travel from a real process,
        // so it gets a wait of its own.
        ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::FacebookInstance()->FriendsReachable(); }, 900));
        run.Step(30);
        Tap(run, touches, bar->StripButtons()[2]);
        EXPECT_TRUE(run.StepUntil([] { return Shown(PopupId::INVITE_POPUP); }, 300));
        // The invitation lists his friend to invite, as a fresh start does, all ticked.
        const auto picker = Instance<InvitePopup>(PopupId::INVITE_POPUP);
        // Of Robin's two friends only Bea was added without --plays, so she alone is in this list
        // and Ann alone in the other. Empty lists here would mean that the picker still holds what
        // it was built from during the outage.
        ASSERT_EQ(picker->NotInGame().items.size(), 1u) << "the invite list is built again from the friends";
        ASSERT_EQ(picker->InGame().items.size(), 1u);
        // Compared by id with the model's own list, which ties the picker's entry to the friends
        // that were just loaded.
        EXPECT_EQ(picker->NotInGame().items[0].user_id, GameDates::getInstance()->not_in_game_friends[0].uid);
        EXPECT_TRUE(picker->SelectAllTicked());
        EXPECT_TRUE(picker->SendButton()->touchable());
        run.Step(30);
        run.Shot("mobile_map_invite_after_outage");
        ZestrelGame::PopupsManagerInstance()->HideAllPopups();
        // Getting the friends back must not exchange the player: this is still the id from the
        // first login.
        EXPECT_EQ(GameDates::getInstance()->user->user_id, robin);
    }
    // The next start with the network back: Robin, as he was, and no guest was merged.
    {
        GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
        ASSERT_TRUE(run.StepUntil(OnTheStartPage, 1800));
        // Loading may go on after the page appears; only then are the caption and the guest link
        // below worth checking.
        ASSERT_TRUE(run.StepUntil(robinLoaded, 900));
        EXPECT_EQ(ZestrelGame::MenuInstance()->GetMainPage()->PlayCaption(), "Play");
        EXPECT_EQ(GuestLinkageHelper::GetGuestByFacebook(robin), "") << "no guest was made for Robin";
    }
    // Read once more after the last start, when any merge of a guest would have reached the
    // server. A guest's gold added to the 70, or his sound setting written over the 0, would show
    // here even if the game's own copy looked right.
    const auto held = stored();
    EXPECT_EQ(held["ingameMoney"], 70) << "no stray guest's gold";
    EXPECT_EQ(held["sound"], 0) << "no stray guest's settings";
    EXPECT_EQ(held["level"], 15);
}

// A guest out of lives logs in from the buy-life popup to ask his friends; a player who is
// logged in asks them at once.
TEST(NoticeTriggersTest, BuyLifesAskButtonLogsAGuestInThenOpensThePicker)
{
    // Wren needs a friend who plays, since the picker opened after the login is meant for asking
    // friends for lives.
    SocialWorld world("notice-buy-life-login", "wren", "pw-wren-1", "Wren");
    world.social->Command({"add-account", "--plays", "fern", "pw-fern-1", "Fern"});
    world.social->Command({"befriend", "wren", "fern"});
    GameRun::ForgetRecords();
    GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    ASSERT_TRUE(run.StepUntil(OnTheStartPage, 900));
    // A guest who has played before: play opens the map.
    ZestrelGame::CommonParametersInstance()->UserEnteredAtLeastOnceInGamePlay(true);
    Tap(run, touches, ZestrelGame::MenuInstance()->GetMainPage()->PlayButton());
    ASSERT_TRUE(run.StepUntil(zestrel::test::MapReady, 1800));
    ASSERT_TRUE(run.StepUntil(ArrivalOver, 1800));
    const auto& model = GameDates::getInstance();
    ASSERT_TRUE(model->user);
    ASSERT_TRUE(GameDates::IsGuest()) << model->user->user_id;
    const auto popups = ZestrelGame::PopupsManagerInstance();

    // No lives, counted from the present moment of the model's own lives clock, so that time
    // already passed does not hand one back before Play is tapped.
    model->user->life = 0;
    model->user->time_act = model->LivesClock();
    ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::LEVEL_ENTER_POPUP); }, 600));
    // Remembered now, because the popup has to come back for the same level after the login has
    // replaced the player.
    const int level = Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->LevelNumber();
    // With no lives left, Play leads to the buy-life popup instead of the level.
    Tap(run, touches, Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->PlayButton());
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::BUY_LIFE_POPUP); }, 600));
    const auto buyLife = Instance<BuyLifePopup>(PopupId::BUY_LIFE_POPUP);
    EXPECT_EQ(buyLife->AskButton()->GetText().value_or(""), "Login to ask friends for help!");
    run.Step(30);
    run.Shot("mobile_popup_buy_life_guest");

    Tap(run, touches, buyLife->AskButton());
    // Checked straight after the tap, before the login can have finished: the button must not open
    // the picker for a guest on its way to the login.
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(PopupId::INVITE_POPUP)) << "a guest has nobody to ask";
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::FACEBOOK_STATUS_POPUP); }, 1800));
    EXPECT_FALSE(GameDates::IsGuest());
    EXPECT_EQ(Instance<FacebookStatus>(PopupId::FACEBOOK_STATUS_POPUP)->Title()->text(), "Connected");
    // The flag that marks a login begun from inside the game has been cleared by the time the
    // outcome is shown, so a later login from elsewhere is not taken for one of these.
    EXPECT_FALSE(ZestrelGame::CommonParametersInstance()->ConnectingToFaceBookFromGame());
    // The buy-life popup closes by itself before the status notice is confirmed; nothing in the
    // test hides it.
    ASSERT_TRUE(run.StepUntil([] { return Gone(PopupId::BUY_LIFE_POPUP); }));
    // Confirming the notice is what lets the flow go on to the picker.
    Tap(run, touches, Instance<FacebookStatus>(PopupId::FACEBOOK_STATUS_POPUP)->Button());
    // Once the popups are built again for the new player: the picker, then the level entry.
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::INVITE_POPUP); }, 1800));
    const auto picker = Instance<InvitePopup>(PopupId::INVITE_POPUP);
    EXPECT_EQ(picker->Type(), "request_life");
    // The two follow one another: the level entry may appear only after the picker is closed,
    // which the next lines do.
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP));
    run.Step(30);
    run.Shot("mobile_popup_buy_life_guest_picker");
    popups->HidePopup(PopupId::INVITE_POPUP);
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::LEVEL_ENTER_POPUP); }, 600));
    EXPECT_EQ(Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->LevelNumber(), level);
    popups->HideAllPopups();
    // Waits for an empty screen, so that the popup opened below is the only one and the picker is
    // seen to open over it.
    ASSERT_TRUE(run.StepUntil([&] { return popups->CurrentlyVisiblePopupsCount() == 0; }, 600));

    // Logged in now: the same button opens the picker over the popup.
    popups->ShowPopup(PopupId::BUY_LIFE_POPUP);
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::BUY_LIFE_POPUP); }, 600));
    EXPECT_EQ(buyLife->AskButton()->GetText().value_or(""), "Ask friends!");
    run.Step(30);
    run.Shot("mobile_popup_buy_life_connected");
    Tap(run, touches, buyLife->AskButton());
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::INVITE_POPUP); }, 600));
    EXPECT_EQ(picker->Type(), "request_life");
    EXPECT_TRUE(popups->IsPopupCurrentlyVisible(PopupId::BUY_LIFE_POPUP)) << "the popup stays under the picker";
}

// Opens the status popup directly, first with no arguments and then with connected set to false.
// Leaving the value out selects a "Success!" text of its own, different from the "Connected" that
// a real login produces, while false gives the same title as a real logout.
TEST(NoticeTriggersTest, TheConnectionStatusWithoutARecordSaysSuccessInBothVariants)
{
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        const bool web = variant == GameRun::Variant::Web;
        SCOPED_TRACE(web ? "web" : "mobile");
        GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960);
        ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::Instance()->GameCanBeTouchable(); }, 900));
        // Popups that the start itself brings get time to appear and are then closed, so the
        // status popup is not queued behind them or confused with them.
        run.Step(60);
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->HideAllPopups();
        run.Step(40);
        popups->ShowPopup(PopupId::FACEBOOK_STATUS_POPUP);
        ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::FACEBOOK_STATUS_POPUP); }));
        const auto status = Instance<FacebookStatus>(PopupId::FACEBOOK_STATUS_POPUP);
        EXPECT_EQ(status->Title()->text(), "Success!");
        EXPECT_EQ(status->Message()->text(), "Successfully connected to facebook!");
        EXPECT_TRUE(status->ConnectedLook()->visible());
        EXPECT_FALSE(status->DisconnectedLook()->visible());
        run.Shot(web ? "web_popup_facebook_success" : "mobile_popup_facebook_success");
        popups->HidePopup(PopupId::FACEBOOK_STATUS_POPUP);
        ASSERT_TRUE(run.StepUntil([] { return Gone(PopupId::FACEBOOK_STATUS_POPUP); }));
        // The same popup object is opened again, so the checks also prove that the connected look
        // is switched off and not merely covered.
        popups->ShowPopup(PopupId::FACEBOOK_STATUS_POPUP, PopupArgs{{"connected", false}});
        ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::FACEBOOK_STATUS_POPUP); }));
        EXPECT_EQ(status->Title()->text(), "Disconnected");
        EXPECT_TRUE(status->DisconnectedLook()->visible());
        EXPECT_FALSE(status->ConnectedLook()->visible());
        run.Shot(web ? "web_popup_facebook_disconnected" : "mobile_popup_facebook_disconnected_direct");
    }
}

// Both variants reach the map differently, so the player is put in place at different moments, but
// from the arrival on they take the same path: centre the gate, tap it, and find a notice where an
// unlock would otherwise happen.
TEST(NoticeTriggersTest, TheGateOfAChapterTheGameDoesNotHaveSaysComingSoon)
{
    // This setting is static and outlives each GameRun, so its value is kept here and put back at
    // the end of each round for the tests that follow.
    const int chapters = MenuParameters::available_locations;
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        const bool web = variant == GameRun::Variant::Web;
        SCOPED_TRACE(web ? "web" : "mobile");
        MapPlayerData::Reset();
        GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960);
        zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
        // A game of two chapters, both open and every level passed: the second gate leads
        // nowhere yet.
        const auto setUp = [] {
            // Sets the limit before the player. The 31 is the level after two chapters of 15: 2 ×
            // 15 + 1, just as 16 stands for one chapter passed in the test of the gate's pictures.
            MenuParameters::available_locations = 2;
            ReturningPlayer(31);
            GameDates::getInstance()->user->unlocked_locations = 2;
        };
        // On mobile the start page comes first, so the player is ready before Play builds the map.
        if (!web) {
            ASSERT_TRUE(run.StepUntil(OnTheStartPage, 900));
            setUp();
            Tap(run, touches, ZestrelGame::MenuInstance()->GetMainPage()->PlayButton());
        }
        ASSERT_TRUE(run.StepUntil(MapReady, 900));
        // The web variant opens the map by itself, so the player can only be changed afterwards,
        // and the map must be told to read him again. Without updateLocation the gates would still
        // stand as they did for the player it was built with.
        if (web) {
            setUp();
            TheMap()->updateLocation();
        }
        ASSERT_TRUE(run.StepUntil(ArrivalOver, 900));
        // Gates count from zero: 1 is the second gate, the one behind the second chapter.
        ASSERT_EQ(TheMap()->Gates()->ActiveGate(), 1);
        const auto mixer = zestrel::test::ActiveGateMixer();
        ASSERT_TRUE(mixer);
        // Bring the gate to the middle of the screen.
        const auto& layer = TheMap()->Scrolling();
        // Moves the layer so that the gate's scaled position falls on the screen's centre. With a
        // width of 640, a gate at x 500 and scale 1 the layer goes to 320 - 500 = -180, and the
        // gate is then drawn at -180 + 500 = 320.
        layer->SetPosition(VisibleStage::Width() / 2.0 - mixer->x() * layer->Scale(),
            VisibleStage::Height() / 2.0 - mixer->y() * layer->Scale());
        layer->lineUp();
        run.Step(2);
        // Asked of the gate after the layer has been lined up and drawn, instead of taking the
        // centre for granted, since lining up may shift the layer from the requested place.
        const engine::Point at = mixer->localToGlobal(engine::Point(0, 0));
        // Establishes that the notice is not open yet, so that its appearance below can be put
        // down to the tap.
        EXPECT_TRUE(Gone(PopupId::BLOCKING_POPUP));
        TapAt(run, touches, at.x, at.y);
        ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::BLOCKING_POPUP); }));
        // The count stays at the 2 that was set up; an unlock would have raised it to 3.
        EXPECT_EQ(MapPlayerData::unlocked_locations(), 2) << "nothing is unlocked";
        run.Step(10);
        run.Shot(web ? "web_popup_coming_soon_from_gate" : "mobile_popup_coming_soon_from_gate");
        Tap(run, touches, Instance<PictureNotice>(PopupId::BLOCKING_POPUP)->Button());
        ASSERT_TRUE(run.StepUntil([] { return Gone(PopupId::BLOCKING_POPUP); }));
        MenuParameters::available_locations = chapters;
    }
}

// Three friends helped with the next chapter: the active gate shows their own pictures in
// its slots, and a tap there opens the chapter.
TEST(NoticeTriggersTest, TheGateShowsTheUnlockFriendsPicturesAndOpensTheChapter)
{
    servertest::SocialProcess social("gate-friends");
    social.Start();
    // AddAccount returns the new account's id. These ids later become the player's unlock helpers,
    // and the pictures are fetched by them.
    const std::vector<std::string> helpers = {social.AddAccount("ann", "pw-ann-1", "Ann"),
        social.AddAccount("bob", "pw-bob-1", "Bob"), social.AddAccount("cid", "pw-cid-1", "Cid")};
    // The page's chapters beyond the first need friends (a device opens twelve by itself).
    MapPlayerData::Reset();
    // The page is told the social network's address through its start parameters, where the mobile
    // tests use the environment.
    GameRun run(GameRun::Variant::Web, "android", 760, 650, {{"LocationAutoUnlock", "1"}, {"socialUrl", social.Url()}});
    engine::HttpClient::shared()->setCertificateAuthorities(social.CertificatePath());
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    ASSERT_TRUE(run.StepUntil(MapReady, 900));
    // The first chapter passed, the second closed; the helpers came with the player's data.
    ReturningPlayer(16);
    // One open chapter, three helpers and level 16 together make the first gate active. All of it
    // has to be in place before updateLocation, which carries the change over to the map.
    GameDates::getInstance()->user->unlocked_locations = 1;
    GameDates::getInstance()->unlocks = helpers;
    TheMap()->updateLocation();
    ASSERT_TRUE(run.StepUntil(ArrivalOver, 900));
    const auto& gates = TheMap()->Gates();
    ASSERT_EQ(gates->ActiveGate(), 0);
    // Read before the pictures have had time to arrive: all three slots show the placeholder, one
    // for each helper.
    EXPECT_EQ(gates->SlotTextures(), (std::vector<std::string>{"ampty_avatar", "ampty_avatar", "ampty_avatar"}))
        << "each helper's slot waits for his picture";
    ASSERT_EQ(gates->Places().size(), 3u);
    // A place's picture is null until its download is done, and the three may arrive in any order,
    // so the wait ends only when none is missing.
    ASSERT_TRUE(run.StepUntil([&] {
        for (const auto& place : gates->Places())
            if (!place.picture)
                return false;
        return true;
    }, 900)) << "the helpers' pictures came from the social network";
    const auto mixer = zestrel::test::ActiveGateMixer();
    ASSERT_TRUE(mixer);
    const auto& layer = TheMap()->Scrolling();
    layer->SetPosition(VisibleStage::Width() / 2.0 - mixer->x() * layer->Scale(),
        VisibleStage::Height() / 2.0 - mixer->y() * layer->Scale());
    layer->lineUp();
    run.Step(10);
    {
        // Every helper's picture shows whole: no scenery of the map (the ladder by the cage)
        // is drawn over it.
        std::ifstream file(run.Shot("web_gate_unlock_friends"), std::ios::binary);
        // The saved picture is read back as bytes and decoded, so the checks below look at what
        // was really drawn, overlaps included, which the display list alone would not reveal.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const engine::Bitmap frame = engine::Bitmap::decode(bytes, "web_gate_unlock_friends");
        for (const auto& place : gates->Places()) {
            engine::Rectangle box;
            place.picture->getBounds(place.picture->stage(), box);
            // Frame pixels per stage unit: a frame 1520 wide for a stage of 760 gives 2, and a box
            // at x 100 then begins at pixel 200. The picture must be on the stage here, which the
            // wait above has made likely and the bounds call relies on.
            const float scale = static_cast<float>(frame.width()) / place.picture->stage()->stageWidth();
            int ladder = 0;
            // One pixel is left out along each edge, where the picture blends with its
            // surroundings and a mixed colour could be mistaken for wood.
            for (int y = static_cast<int>(box.y * scale) + 1; y < static_cast<int>((box.y + box.height) * scale) - 1; ++y)
                for (int x = static_cast<int>(box.x * scale) + 1; x < static_cast<int>((box.x + box.width) * scale) - 1; ++x) {
                    const std::uint32_t pixel = frame.getPixel(x, y);
                    // Two shades of the ladder's wood. A pixel counts when its red, green and blue
                    // each lie within 6 of the same shade: 0x6E3F17 is 110, 63, 23, so 114, 60, 23
                    // matches, while 118, 63, 23 does not, its red being 8 away.
                    for (const std::uint32_t wood : {0x6E3F17u, 0xB9763Au}) {
                        bool near = true;
                        for (int shift : {16, 8, 0})
                            near = near && std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((wood >> shift) & 0xFF)) <= 6;
                        ladder += near ? 1 : 0;
                    }
                }
            // One matching pixel is enough to fail, so the accounts' pictures must not contain
            // these two shades themselves.
            EXPECT_EQ(ladder, 0) << place.userId << "'s picture lies under the ladder";
        }
    }
    // The pivot is given in the gate's own coordinates and turned into stage coordinates for the
    // touch.
    const engine::Point at = mixer->localToGlobal(engine::Point(mixer->pivotX(), mixer->pivotY()));
    TapAt(run, touches, at.x, at.y);
    run.Step(10);
    EXPECT_EQ(MapPlayerData::unlocked_locations(), 2) << "three helpers open the chapter";
}

// A game server whose configuration file carries a promotions list.
std::unique_ptr<servertest::ServerProcess> PromotingServer(const std::string& name, const nlohmann::json& promotions)
{
    // Goes into the test output folder, which is created if needed; a folder that already exists
    // is no error.
    const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/notice-triggers";
    std::filesystem::create_directories(folder);
    // Named after the server, so each case writes a file of its own and never reads the promotions
    // of another.
    const std::string config = folder + "/" + name + "-config.json";
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete on disk before the server is started with it.
    std::ofstream(config) << nlohmann::json{{"appUrl", ""}, {"versionPrefix", "v"}, {"promotions", promotions}}.dump();
    auto server = std::make_unique<servertest::ServerProcess>(name, "sqlite", std::vector<std::string>{"--config", config});
    server->Start();
    // The caller owns the running server and has to hold on to it for as long as the game may ask
    // it anything.
    return server;
}

nlohmann::json Promotion(const std::string& platform, const std::string& app)
{
    return {{"platform", platform}, {"title", "force update"}, {"app", app}};
}

// Each case starts its own server and its own game. Only a well-formed, newer version for the
// right platform on mobile may bring up the popup; the other cases show that it stays away for an
// equal version, for text that is not a version, and on the web.
TEST(NoticeTriggersTest, TheGameServersPromotionOfANewerVersionForcesTheUpdate)
{
    const std::string launcher = engine::UrlOpener::launcher();
    // A harmless program that exits with success stands in for the one that opens links, so
    // tapping the update button counts as an opening without starting a browser. The previous
    // launcher is put back after the last case.
    engine::UrlOpener::setLauncher("/bin/true");
    // One start of the game: the promotions its server offers and whether they must force the
    // update. In "newer" the ios entry comes first with a higher version, so the android entry has
    // to be picked by platform and not by position.
    struct Case {
        const char* name;
        GameRun::Variant variant;
        nlohmann::json promotions;
        bool forces;
    };
    // The installed version is 1.0.0.
    const std::vector<Case> cases = {
        {"newer", GameRun::Variant::Mobile, {Promotion("ios", "9.0.0"), Promotion("android", "1.0.1")}, true},
        {"malformed", GameRun::Variant::Mobile, {Promotion("android", "1.x.9"), Promotion("android", "v2")}, false},
        {"same", GameRun::Variant::Mobile, {Promotion("android", "1.0.0")}, false},
        {"web", GameRun::Variant::Web, {Promotion("android", "1.0.1")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool web = c.variant == GameRun::Variant::Web;
        const auto server = PromotingServer(std::string("notice-promo-") + c.name, c.promotions);
        // Declared after the server and before the game, so at the end of a round the game goes
        // first, then its settings, and the server last.
        ScopedEnvironment environment;
        environment.Set("ZESTREL_SERVER_URL", server->Url());
        environment.Set("ZESTREL_SERVER_CA", server->CertificatePath());
        GameRun run(c.variant, "android", web ? 760 : 640, web ? 650 : 960);
        ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::Instance() && ZestrelGame::Instance()->FirstLoadingHasOccurred(); }, 900));
        if (c.forces) {
            ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::FORCE_UPDATE_POPUP); }, 900));
            // It may come while the first page still fades in.
            run.Step(60);
            run.Shot("mobile_popup_force_update_from_server");
            const auto notice = Instance<ForceUpdatePopup>(PopupId::FORCE_UPDATE_POPUP);
            zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
            Tap(run, touches, notice->Button());
            // The popup gets time to deal with the first tap, so that the second is a separate
            // opening and the count comes to 2, not 1.
            run.Step(40);
            Tap(run, touches, notice->Button());
            run.Step(60);
            EXPECT_EQ(notice->StoreOpenings(), 2);
            EXPECT_TRUE(Shown(PopupId::FORCE_UPDATE_POPUP)) << "the update popup never goes";
            run.App().lifecycle().backKey();
            run.Step(40);
            EXPECT_TRUE(Shown(PopupId::FORCE_UPDATE_POPUP)) << "nor by the back key";
            // The checks below are for the cases in which no popup may come.
            continue;
        }
        // Every answer is in and the first page is built: nothing can bring it any more.
        ASSERT_TRUE(run.StepUntil([] { return engine::HttpClient::shared()->pendingCount() == 0; }, 900));
        // Once the last answer is in, a popup that it caused might still need some frames to open,
        // so its absence is judged only after these.
        run.Step(120);
        EXPECT_TRUE(Gone(PopupId::FORCE_UPDATE_POPUP));
        EXPECT_FALSE(MenuParameters::force_update);
    }
    engine::UrlOpener::setLauncher(launcher);
}

// Sends the back key twice from the map: the first press only changes the page, the second asks.
// Answering No must leave the game running on the start page.
TEST(NoticeTriggersTest, TheBackKeyAsksToQuitOnlyOnTheStartPage)
{
    MapPlayerData::Reset();
    GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    ASSERT_TRUE(run.StepUntil(OnTheStartPage, 900));
    // Set after the start page is ready and before Play, so that Play opens the map for a player
    // with progress.
    ReturningPlayer(3);
    Tap(run, touches, ZestrelGame::MenuInstance()->GetMainPage()->PlayButton());
    ASSERT_TRUE(run.StepUntil(MapReady, 900));
    ASSERT_TRUE(run.StepUntil(ArrivalOver, 900));
    // On the map the key goes back to the start page, and only there it asks.
    run.App().lifecycle().backKey();
    ASSERT_TRUE(run.StepUntil(OnTheStartPage));
    // Arriving on the page must not bring the question along; it takes a second press of the key.
    EXPECT_TRUE(Gone(PopupId::QUIT_GAME_CONFIRMATION_POPUP));
    run.App().lifecycle().backKey();
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::QUIT_GAME_CONFIRMATION_POPUP); }));
    run.Step(30);
    run.Shot("mobile_popup_quit_game_from_back_key");
    Tap(run, touches, Instance<QuitGameConfirmationPopup>(PopupId::QUIT_GAME_CONFIRMATION_POPUP)->NoButton());
    ASSERT_TRUE(run.StepUntil([] { return Gone(PopupId::QUIT_GAME_CONFIRMATION_POPUP); }));
    // Gives a wrongly requested exit time to show before the two checks below.
    run.Step(30);
    EXPECT_FALSE(run.App().lifecycle().exitRequested());
    EXPECT_TRUE(OnTheStartPage());
}

} // namespace
