// The lives countdown on the map bar and the system popups, played as a player plays them:
// the back key, taps on buttons and on the settings' switch, in both variants.
#include "levelplay/GameRun.h"
#include "../../Menu/MapRun.h"

#include "Common/GameOptions/DeviceData.h"
#include "Common/PopupLibrary/Components/ZestrelToggleSwitch.h"
#include "Common/PopupLibrary/Notices/PictureNotice.h"
#include "Common/PopupLibrary/Notices/QuitGameConfirmationPopup.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Shop/BuyLifePopup.h"
#include "Common/PopupLibrary/System/DebugLog.h"
#include "Common/PopupLibrary/System/RankingPopup.h"
#include "Common/PopupLibrary/System/Settings.h"
#include "Model/RankManager.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Menu/MainPage.h"
#include "Menu/MapPage/UserInterface/MobileUserInterface.h"
#include "Menu/MapPage/UserInterface/UserInterface.h"
#include "Menu/MapPlayerData.h"
#include "Menu/Menu.h"
#include "Model/DeviceClock.h"
#include "Model/GameDates.h"
#include "Model/LifeTimer.h"
#include "Model/Notifications/DesktopNotificationService.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "engine/app/Lifecycle.h"
#include "engine/platform/UrlOpener.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "engine/timer/TimerScheduler.h"
#include "engine/ui/ScrollContainer.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

using zestrel::test::GameRun;
using zestrel::test::MapReady;
using zestrel::test::ReturningPlayer;

// Polled by StepUntil from the first step on, so the menu is tested for null before it is asked
// for its page. A visible page is not enough: the game must accept touches too, or a tap sent
// right after the wait would be lost.
bool OnTheStartPage()
{
    return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible() &&
        ZestrelGame::Instance()->GameCanBeTouchable();
}

// Puts the device's steady clock under the test's control and offers the steps that several tests
// share. Time in the lives countdown passes only when a test changes steady, so the exact texts it
// expects do not hang on how long the steps take.
class SystemPopupsTest : public ::testing::Test {
protected:
    // The source captures this fixture and reads steady at each call, so a test moves the clock by
    // assigning to the field. TearDown has to take the source away again, since it would otherwise
    // point at a destroyed fixture.
    void SetUp() override { DeviceClock::SetSteadySource([this] { return steady; }); }
    void TearDown() override { DeviceClock::SetSteadySource(nullptr); }

    // Takes the named screenshot and counts the clearly green pixels inside the object's box.
    static int GreenPixelsOf(GameRun& run, const std::string& shot, const std::shared_ptr<engine::DisplayObject>& object)
    {
        // Shot saves the frame and returns its path, so the count is taken from the picture as
        // written to disk and the same call leaves the named screenshot behind.
        std::ifstream file(run.Shot(shot), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const engine::Bitmap frame = engine::Bitmap::decode(bytes, shot);
        engine::Rectangle box;
        object->getBounds(object->stage(), box);
        // The box is in stage units and the frame in pixels. One factor from the widths serves
        // both axes: a 1280 pixel frame of a 640 wide stage gives 2, and a box at x 100 starts at
        // pixel 200.
        const float scale = static_cast<float>(frame.width()) / object->stage()->stageWidth();
        int count = 0;
        // Both loops are clipped to the frame, so an object partly off the stage is counted where
        // it can be seen and getPixel is not asked for a point outside.
        for (int y = std::max(0, static_cast<int>(box.y * scale)); y < std::min(frame.height(), static_cast<int>((box.y + box.height) * scale)); ++y)
            for (int x = std::max(0, static_cast<int>(box.x * scale)); x < std::min(frame.width(), static_cast<int>((box.x + box.width) * scale)); ++x) {
                const std::uint32_t pixel = frame.getPixel(x, y);
                const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                // Green has to lead both other channels by more than 40. A pixel of 80, 200, 90
                // counts; 180, 200, 90 does not, because 200 is not above 220. Greys and yellows
                // therefore stay out.
                count += g > r + 40 && g > b + 40 ? 1 : 0;
            }
        return count;
    }
    // Touches the middle of the object's box with a press and a release, each followed by a step
    // so that the game handles them one after the other. The box is measured once, before the
    // press, so the release lands on the same point even if the object moves or shrinks when
    // pressed.
    void Tap(GameRun& run, zestrel::test::SyntheticTouches& touches, const std::shared_ptr<engine::DisplayObject>& object)
    {
        engine::Rectangle box;
        object->getBounds(object->stage(), box);
        touches.press(box.x + box.width / 2, box.y + box.height / 2);
        run.Step();
        touches.release(box.x + box.width / 2, box.y + box.height / 2);
        run.Step();
    }
    // On the map through the start page's Play (mobile) as a player of level 3 who lost one
    // life 65 s ago; the bar shows the next life's countdown.
    void OnTheMapWithALifeLost65SecondsAgo(GameRun& run, zestrel::test::SyntheticTouches& touches, bool web)
    {
        // The web variant skips this part and waits for the map directly, so the ReturningPlayer
        // call after the wait is the first one it gets here.
        if (!web) {
            ASSERT_TRUE(run.StepUntil(OnTheStartPage, 900));
            ReturningPlayer(3);
            run.Step(30);
            Tap(run, touches, ZestrelGame::MenuInstance()->GetMainPage()->PlayButton());
        }
        // A failed ASSERT returns from this helper only, not from the test that called it. Callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE for that reason.
        ASSERT_TRUE(run.StepUntil(MapReady, 900));
        ReturningPlayer(3);
        run.Step(60);
        ZestrelGame::PopupsManagerInstance()->HideAllPopups();
        run.Step(40);
        auto& model = *GameDates::getInstance();
        model.user->total_lives = 5;
        model.user->life = 4;
        // time_act is set back from the lives clock, in seconds. A life takes 30 minutes, so 1800
        // - 65 leaves 1735 seconds, which the bar writes as 28:55.
        model.user->time_act = model.LivesClock() - 65;
        run.Step();
        ASSERT_EQ(UserInterface::LifeText(), "28:55");
    }
    // Stricter than visible: the popups' sprite must take touches as well, so a popup that is
    // still on its way in does not count and a tap after the wait reaches it. Waits for a popup to
    // go use IsPopupCurrentlyVisible alone.
    static bool Shown(int id)
    {
        const auto popups = ZestrelGame::PopupsManagerInstance();
        return popups->IsPopupCurrentlyVisible(id) && popups->Sprite()->touchable();
    }
    // The cast is unchecked, so the id and T must belong together; a wrong pair compiles and is
    // undefined behaviour when used.
    template <class T>
    static std::shared_ptr<T> Instance(int id)
    {
        return std::static_pointer_cast<T>(ZestrelGame::PopupsManagerInstance()->GetPopupInstance(id));
    }

    // Seconds reported by the steady clock. Tests that run both variants in one loop bring it back
    // to 1000 before the next pass.
    double steady = 1000;
};

TEST_F(SystemPopupsTest, TheMapBarCountsTheNextLifeDownInBothVariants)
{
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        MapPlayerData::Reset();
        const bool web = variant == GameRun::Variant::Web;
        GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960);
        zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
        // Stops the test here when the helper fails; without the wrapper it would go on with a map
        // that was not reached.
        ASSERT_NO_FATAL_FAILURE(OnTheMapWithALifeLost65SecondsAgo(run, touches, web));
        auto& model = *GameDates::getInstance();
        run.Shot(web ? "web_mapbar_countdown_a" : "mobile_mapbar_countdown_a");
        steady += 1;
        run.Step();
        EXPECT_EQ(UserInterface::LifeText(), "28:54") << "the bar counts down";
        // LifeText is the shared text; the mobile bar is also asked for the countdown it holds
        // itself, so that a stale copy in the bar would be noticed.
        if (!web) {
            const auto bar = std::static_pointer_cast<MobileUserInterface>(
                ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance());
            EXPECT_EQ(bar->CountdownText(), "28:54");
        }
        // Together with the second above this makes 1736, one more than the 1735 that were left,
        // so the life is due and not just on the edge.
        steady += 1735;
        run.Step();
        EXPECT_EQ(model.user->life, 5);
        // The life count is checked after one step, the bar's text after another, which gives the
        // bar a step to take up the full count.
        run.Step();
        EXPECT_EQ(UserInterface::LifeText(), UtilFunctions::GetTranslatedString("MapUserInterface/lifeFull"));
        // Takes back 1 + 1735 seconds. time_act is set afterwards, as it must be measured from the
        // clock that the countdown will use: 1800 - 600 leaves 1200 seconds, or 20:00.
        steady -= 1736;
        model.user->life = 4;
        model.user->time_act = model.LivesClock() - 600;
        run.Step();
        run.Shot(web ? "web_mapbar_countdown_b" : "mobile_mapbar_countdown_b");
        EXPECT_EQ(UserInterface::LifeText(), "20:00");
    }
}

TEST_F(SystemPopupsTest, TheBuyLifePopupCountsDownWithTheMapBar)
{
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        MapPlayerData::Reset();
        const bool web = variant == GameRun::Variant::Web;
        SCOPED_TRACE(web ? "web" : "mobile");
        GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960);
        zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
        ASSERT_NO_FATAL_FAILURE(OnTheMapWithALifeLost65SecondsAgo(run, touches, web));
        auto& model = *GameDates::getInstance();
        const auto popups = ZestrelGame::PopupsManagerInstance();
        // The popup's one-second timer runs on a stepped clock of its own, so that each
        // tick comes after the lives timer has written the second.
        double timerSeconds = 0;
        // Its destructor also runs when an ASSERT leaves the test early. It is declared after
        // timerSeconds and the run, so it goes first: the timers are stopped and the time source,
        // which holds a reference to timerSeconds, is removed while both still exist.
        struct SteppedTimers {
            ~SteppedTimers()
            {
                engine::TimerScheduler::instance()->stopAll();
                engine::TimerScheduler::instance()->setTimeSource(nullptr);
            }
        } timers;
        engine::TimerScheduler::instance()->setTimeSource([&timerSeconds] { return timerSeconds; });
        // What the map bar's plus button does.
        UserInterface::QueueBuyLife();
        ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::BUY_LIFE_POPUP); }));
        const auto popup = Instance<BuyLifePopup>(PopupId::BUY_LIFE_POPUP);
        EXPECT_EQ(popup->Countdown()->text(), UserInterface::LifeText()) << "the same clock as the bar";
        run.Shot(web ? "web_popup_buy_life_countdown" : "mobile_popup_buy_life_countdown");
        // Moves the lives clock first and lets two steps pass, then gives the popup's timer its
        // second. In the other order the popup would copy the text of the second before. The timer
        // gets one tick whatever elapsed is, so a jump of 1733 seconds still refreshes the popup
        // once.
        const auto seconds = [&](double elapsed) {
            steady += elapsed;
            run.Step(2);
            timerSeconds += 1;
            run.Step(2);
        };
        // From 28:55, which is 1735 seconds, three less are 1732, or 28:52.
        seconds(3);
        EXPECT_EQ(UserInterface::LifeText(), "28:52");
        EXPECT_EQ(popup->Countdown()->text(), "28:52") << "refreshed every second while shown";
        // The last life arrives while the popup is open: the countdown stops at 00:00.
        seconds(1733);
        EXPECT_EQ(model.user->life, 5);
        EXPECT_EQ(popup->Countdown()->text(), "00:00");
        popup->OnCloseButtonClicked();
        ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::BUY_LIFE_POPUP); }));
        // Undoes the whole 1736, so that the second variant starts from the same clock as the
        // first.
        steady -= 1736;
    }
}

TEST_F(SystemPopupsTest, TheBackKeyOnTheStartPageAsksBeforeTheGameEnds)
{
    GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    ASSERT_TRUE(run.StepUntil(OnTheStartPage, 900));
    run.Step(20);
    run.App().lifecycle().backKey();
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::QUIT_GAME_CONFIRMATION_POPUP); }));
    run.Shot("mobile_popup_quit_game");
    const auto quit = Instance<QuitGameConfirmationPopup>(PopupId::QUIT_GAME_CONFIRMATION_POPUP);
    // Sent while the question is up. One step later no exit may have been requested: the key
    // neither confirms the question nor skips it.
    run.App().lifecycle().backKey();
    run.Step();
    EXPECT_FALSE(run.App().lifecycle().exitRequested()) << "a second back key does nothing while it shows";
    quit->OnNoButtonClicked();
    // The popup has to be gone before the next back key, since a key sent while it still shows has
    // no effect.
    ASSERT_TRUE(run.StepUntil([] { return !ZestrelGame::PopupsManagerInstance()->IsPopupCurrentlyVisible(
                                                 PopupId::QUIT_GAME_CONFIRMATION_POPUP); }));
    EXPECT_FALSE(run.App().lifecycle().exitRequested());
    run.Step(5);
    run.App().lifecycle().backKey();
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::QUIT_GAME_CONFIRMATION_POPUP); }));
    // quit was fetched during the first showing and is used again here, so the test relies on both
    // showings using one popup object.
    EXPECT_FALSE(quit->YesButtonClicked()) << "reset on every show";
    quit->OnYesButtonClicked();
    // Yes only starts the way out. Ten steps later the exit is still pending, and it must come
    // within the next 60.
    run.Step(10);
    EXPECT_FALSE(run.App().lifecycle().exitRequested()) << "not before the popup has gone";
    ASSERT_TRUE(run.StepUntil([&] { return run.App().lifecycle().exitRequested(); }, 60));
}

// The desktop's service as on a machine with a session bus; what it was asked is kept in
// its device record, which the test reads.
class ReachableDesktopService : public DesktopNotificationService {
public:
    // Answers yes on whatever machine the test runs, so the result does not depend on a session
    // bus being there.
    bool IsSupported() const override { return true; }
};

TEST_F(SystemPopupsTest, TheSettingsSwitchSilencesEveryNotificationAndBringsThemBack)
{
    // Set before the run is created, so that a service the game makes while starting already comes
    // from this factory.
    ILocalNotificationService::SetFactory([] { return std::make_shared<ReachableDesktopService>(); });
    // Declared before the run and so destroyed after it: the factory stays in place until the game
    // has been taken down, also when an ASSERT ends the test early.
    struct RestoreFactory {
        ~RestoreFactory() { ILocalNotificationService::SetFactory(nullptr); }
    } restore;
    GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    ASSERT_TRUE(run.StepUntil(OnTheStartPage, 900));
    ReturningPlayer(3);
    auto& model = *GameDates::getInstance();
    // The model's current user and the user record carry the same id. With 2 of 5 lives the player
    // is three short, so there is a later moment of full lives to give notice of. The fields are
    // filled in before setUserData is called.
    model.current_user_id = "guest-1";
    model.user->user_id = "guest-1";
    model.user->total_lives = 5;
    model.user->timestamp = std::round(DeviceClock::UnixSeconds());
    model.user->life = 2;
    model.user->time_act = model.LivesClock() - 600;
    model.setUserData();
    model.LifeTimerInstance();
    // Removes any stored choice. The checks below then show what the popup does without one: the
    // switch comes up on and the record reads enabled true.
    DeviceData::deleteObject(DeviceData::LOCAL_NOTIFICATIONS_OBJECT);
    ZestrelGame::MenuInstance()->OnMainPageSettingsTriggered();
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::SETTINGS_POPUP); }));
    run.Step(20);
    const int greenWhenOn = GreenPixelsOf(run, "mobile_popup_settings_on", Instance<Settings>(PopupId::SETTINGS_POPUP)->ToggleSwitch());
    // A lower bound and not an exact count, as the number of green pixels shifts with scaling and
    // soft edges. The check for off can be exact, because there no pixel in the box may pass the
    // green test.
    EXPECT_GT(greenWhenOn, 100) << "on shows green";
    EXPECT_EQ(DeviceData::getObject(DeviceData::LOCAL_NOTIFICATIONS_OBJECT), nlohmann::json({{"enabled", true}}));
    const auto settings = Instance<Settings>(PopupId::SETTINGS_POPUP);
    EXPECT_EQ(settings->ToggleSwitch()->State(), "on");

    Tap(run, touches, settings->ToggleSwitch());
    EXPECT_EQ(settings->ToggleSwitch()->State(), "off");
    EXPECT_EQ(DeviceData::getObject(DeviceData::LOCAL_NOTIFICATIONS_OBJECT), nlohmann::json({{"enabled", false}}));
    // A new plain service object can be asked because the schedule is kept in the device record
    // and not in the instance the game uses.
    EXPECT_TRUE(DesktopNotificationService().Scheduled().empty()) << "off cancels the reminders as well";
    // Calls the scheduling directly while the switch is off, to show that the setting is honoured
    // there too and not only at the moment of the tap.
    model.LifeTimerInstance()->SetLifeNotification();
    EXPECT_TRUE(DesktopNotificationService().Scheduled().empty()) << "and a lost life schedules nothing";
    run.Step(20);
    EXPECT_EQ(GreenPixelsOf(run, "mobile_popup_settings_off", settings->ToggleSwitch()), 0) << "off shows no green at all";

    // Nothing but the tap comes between the empty schedule and this reading, so turning the switch
    // on must itself schedule all four. The lives-full notice is expected last, which is why
    // back() is compared.
    Tap(run, touches, settings->ToggleSwitch());
    const auto scheduled = DesktopNotificationService().Scheduled();
    ASSERT_EQ(scheduled.size(), 4u) << "three reminders and the lives-full notice";
    EXPECT_EQ(scheduled.back()["id"], LifeTimer::LIFE_FULL_NOTIFICATION_ID);

    // Four taps on the blank area show nothing, the fifth shows the notes.
    for (int tap = 0; tap < 4; ++tap)
        Tap(run, touches, settings->TapArea());
    EXPECT_FALSE(settings->Description()->visible());
    Tap(run, touches, settings->TapArea());
    EXPECT_TRUE(settings->Description()->visible());
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // version after it open.
    EXPECT_EQ(settings->Description()->text().rfind("Application version: ", 0), 0u);
    run.Step(10);
    run.Shot("mobile_popup_settings_notes");
}

TEST_F(SystemPopupsTest, TheNoticesShowTheirPicturesAndButtons)
{
    // The store page goes to a launcher that opens nothing.
    const std::string launcher = engine::UrlOpener::launcher();
    engine::UrlOpener::setLauncher("/bin/true");
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        const bool web = variant == GameRun::Variant::Web;
        GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960);
        zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
        // Does not use OnTheStartPage, since both variants pass through here and the web one need
        // not show that page.
        ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::Instance()->GameCanBeTouchable(); }, 900));
        run.Step(60);
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->HideAllPopups();
        run.Step(40);
        const std::string prefix = web ? "web_" : "mobile_";
        // The name serves both the screenshot file and the failure messages; the id picks the
        // popup and decides below how its button should behave.
        for (const auto& [id, name] : {std::pair{PopupId::BLOCKING_POPUP, "coming_soon"},
                 std::pair{PopupId::REFRESH_POPUP, "reload"}, std::pair{PopupId::FORCE_UPDATE_POPUP, "force_update"}}) {
            popups->ShowPopup(id);
            // id comes from a structured binding, which a lambda cannot capture by name before
            // C++20; the init capture copies it into an ordinary variable.
            ASSERT_TRUE(run.StepUntil([id = id] { return Shown(id); })) << name;
            run.Step(20);
            run.Shot(prefix + "popup_" + name);
            const auto notice = Instance<PictureNotice>(id);
            // The cross closes the notice as the player taps it; the update notice has none.
            if (const auto& cross = notice->CloseButton()) {
                Tap(run, touches, cross);
                run.Step(40);
                EXPECT_FALSE(popups->IsPopupCurrentlyVisible(id)) << name << ": the cross closes it";
                popups->ShowPopup(id);
                ASSERT_TRUE(run.StepUntil([id = id] { return Shown(id); })) << name;
                run.Step(20);
            }
            notice->OnButtonClicked();
            run.Step(40);
            // The downcast to ForceUpdatePopup is valid only under this id. One press of the
            // button must give exactly one store opening, and the popup stays in the way of the
            // game.
            if (id == PopupId::FORCE_UPDATE_POPUP) {
                EXPECT_TRUE(popups->IsPopupCurrentlyVisible(id)) << "the update popup stays";
                EXPECT_EQ(std::static_pointer_cast<ForceUpdatePopup>(notice)->StoreOpenings(), 1);
            } else {
                EXPECT_FALSE(popups->IsPopupCurrentlyVisible(id)) << name;
            }
        }
    }
    engine::UrlOpener::setLauncher(launcher);
}

} // namespace

namespace {

// Whether a picture of the popup shows the named texture.
bool Draws(const std::shared_ptr<engine::DisplayObject>& object, const std::string& name)
{
    // Textures are compared by identity, not by content. An unknown name gives no texture, and the
    // test for wanted keeps that from matching an image that has none either.
    const auto wanted = PopupRoutines::Texture(name);
    if (const auto image = std::dynamic_pointer_cast<engine::Image>(object); image && wanted && image->texture() == wanted)
        return true;
    if (const auto container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (Draws(container->getChildAt(i), name))
                return true;
    return false;
}

TEST_F(SystemPopupsTest, RatingOpensTheStoreAndTheBonusPaysTenGoldOnce)
{
    const std::string launcher = engine::UrlOpener::launcher();
    engine::UrlOpener::setLauncher("/bin/true");
    GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::Instance()->GameCanBeTouchable(); }, 900));
    ReturningPlayer(8);
    auto& model = *GameDates::getInstance();
    // The starting values for the sums at the end: 5 gold and no bonus received should become 15
    // and 1.
    model.user->currency = 5;
    model.user->received_like_bonus = 0;
    DeviceData::deleteObject(DeviceData::RANKING_SHARED_OBJECT);
    // Comes after the record has been deleted, so that the manager does not keep a rating state
    // read earlier.
    RankManager::getInstance()->ReloadForTests();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    popups->ShowPopup(PopupId::RANKING_POPUP);
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::RANKING_POPUP); }));
    run.Shot("mobile_popup_rate_prompt");
    {
        // The band behind the picture runs whole from one rounded end to the other.
        const auto& band = Instance<RankingPopup>(PopupId::RANKING_POPUP)->Band();
        engine::Rectangle left, right;
        band[0]->getBounds(band[0]->stage(), left);
        band[1]->getBounds(band[1]->stage(), right);
        // The halves may overlap but not leave a gap: the right edge of the left one must reach
        // the left edge of the right one.
        EXPECT_GE(left.x + left.width, right.x) << "no gap between its halves";
        // The sum of the two centres is compared with twice the centre of the whole band. With
        // halves from 0 to 100 and 100 to 200 both sides are 200. The difference comes down to
        // half the difference in widths, so the tolerance of 1 allows the widths to differ by 2.
        EXPECT_NEAR(left.x + left.width / 2 + right.x + right.width / 2, 2 * (left.x + (right.x + right.width - left.x) / 2), 1)
            << "the halves mirror each other";
    }
    EXPECT_FALSE(Draws(Instance<RankingPopup>(PopupId::RANKING_POPUP), "wooden_label_bg")) << "the message stands on the invite plate";
    Instance<RankingPopup>(PopupId::RANKING_POPUP)->OnRankClick();
    EXPECT_EQ(DeviceData::getObject(DeviceData::THANK_FOR_RANKING), nlohmann::json({{"thanks", true}}));
    // 30 steps lie within the prompt's wait, so it must still be up; the bonus popup then has 120
    // more steps to appear.
    run.Step(30);
    EXPECT_TRUE(popups->IsPopupCurrentlyVisible(PopupId::RANKING_POPUP)) << "the prompt waits a second";
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::GOLD_BONUS_POPUP); }, 120));
    EXPECT_FALSE(RankManager::getInstance()->checkRatingPropose()) << "never asked again";
    run.Step(10);
    run.Shot("mobile_popup_gold_bonus");
    EXPECT_TRUE(Draws(Instance<GoldBonus>(PopupId::GOLD_BONUS_POPUP), "wooden_invite_checkbox_1"));
    EXPECT_FALSE(Draws(Instance<GoldBonus>(PopupId::GOLD_BONUS_POPUP), "wooden_goal_check"));
    EXPECT_EQ(Instance<GoldBonus>(PopupId::GOLD_BONUS_POPUP)->Message()->text(),
        UtilFunctions::GetTranslatedString("GoldBonusPopup/rankMessage", {"10"}));
    Instance<GoldBonus>(PopupId::GOLD_BONUS_POPUP)->OnCloseButtonClicked();
    ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::GOLD_BONUS_POPUP); }));
    // 5 + 10 gold. The bonus flag is now set and the thanks record is gone, so neither still marks
    // a bonus as owed.
    EXPECT_DOUBLE_EQ(model.user->currency, 15);
    EXPECT_EQ(model.user->received_like_bonus, 1);
    EXPECT_TRUE(DeviceData::getObject(DeviceData::THANK_FOR_RANKING).is_null());
    engine::UrlOpener::setLauncher(launcher);
}

} // namespace

namespace {

// Reads the text lines in the order of the list's children. Children that are not text fields are
// passed over, so the result can be compared directly with the model's log.
std::vector<std::string> ListedLines(const DebugLog& popup)
{
    std::vector<std::string> lines;
    const auto& content = popup.List()->content();
    for (int i = 0; i < content->numChildren(); ++i)
        if (const auto field = std::dynamic_pointer_cast<engine::TextField>(content->getChildAt(i)))
            lines.push_back(field->text());
    return lines;
}

TEST_F(SystemPopupsTest, TenHiddenTapsOpenTheDebugLogInADeveloperBuildOnly)
{
    GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    ASSERT_TRUE(run.StepUntil(OnTheStartPage, 900));
    auto& model = *GameDates::getInstance();
    model.debug_log.clear();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    ZestrelGame::MenuInstance()->OnMainPageSettingsTriggered();
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::SETTINGS_POPUP); }));
    const auto settings = Instance<Settings>(PopupId::SETTINGS_POPUP);
    // The 40 steps after the last tap give a popup time to appear, so a check that nothing opened
    // is not made too early.
    const auto tapTimes = [&](int taps) {
        for (int tap = 0; tap < taps; ++tap)
            Tap(run, touches, settings->TapArea());
        run.Step(40);
    };

    settings->SetDeveloperBuild(false);
    tapTimes(10);
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(PopupId::DEBUG_LOG_POPUP)) << "a release build keeps it closed";
    // The ten taps have left no count behind, so the developer build below starts from zero.
    EXPECT_EQ(settings->TouchCount(), 0);

    settings->SetDeveloperBuild(true);
    // Nine and one are sent apart, with 40 steps between them. This shows that the tenth tap is
    // the one that opens the log and that the count outlasts a pause.
    tapTimes(9);
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(PopupId::DEBUG_LOG_POPUP));
    tapTimes(1);
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::DEBUG_LOG_POPUP); }));
    EXPECT_TRUE(popups->IsPopupCurrentlyVisible(PopupId::SETTINGS_POPUP)) << "the settings stay below";
    const auto log = Instance<DebugLog>(PopupId::DEBUG_LOG_POPUP);
    EXPECT_EQ(log->Title()->text(), "Debug log");
    EXPECT_TRUE(ListedLines(*log).empty());
    EXPECT_FLOAT_EQ(log->List()->maxScrollX(), 0) << "an empty log has nothing to scroll";
    Tap(run, touches, log->CloseButton());
    ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::DEBUG_LOG_POPUP); }));

    const std::string longLine = "mirror written: " + std::string(120, 'x');
    // Two lines here and 14 from the loop make 16, enough to run past the list's height; the long
    // line has 16 + 120 = 136 characters to force the shrinking.
    model.debug_log = {"lives added: 1lives;", longLine};
    for (int i = 0; i < 14; ++i)
        model.debug_log.push_back("step " + std::to_string(i) + ": lives written: 5");
    tapTimes(10);
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::DEBUG_LOG_POPUP); })) << "ten more taps open it again";
    run.Step(10);
    run.Shot("mobile_popup_debug_log");
    EXPECT_EQ(ListedLines(*log), model.debug_log);
    // Child 2 is the second log line, not the third: one child that is no text field stands before
    // the lines.
    const auto longField = std::dynamic_pointer_cast<engine::TextField>(log->List()->content()->getChildAt(2));
    ASSERT_TRUE(longField);
    EXPECT_EQ(longField->text(), longLine) << "never cut off";
    EXPECT_LT(longField->shownFontSize(), longField->format().size) << "drawn smaller to fit";
    EXPECT_LE(longField->textWidth(), 300.0f);
    EXPECT_GT(log->List()->maxScrollX(), 0) << "the lines are wider than the list";
    EXPECT_GT(log->List()->maxScrollY(), 0);

    // Scrolls to the far corner on purpose. The next showing must start at 0, 0 again, which would
    // prove nothing if the list had never been moved.
    log->List()->setScrollPosition(log->List()->maxScrollX(), log->List()->maxScrollY());
    run.Step(5);
    run.Shot("mobile_popup_debug_log_scrolled");
    popups->HidePopup(PopupId::DEBUG_LOG_POPUP);
    ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::DEBUG_LOG_POPUP); }));
    model.debug_log.push_back("newest line");
    tapTimes(10);
    ASSERT_TRUE(run.StepUntil([] { return Shown(PopupId::DEBUG_LOG_POPUP); }));
    EXPECT_FLOAT_EQ(log->List()->scrollX(), 0);
    EXPECT_FLOAT_EQ(log->List()->scrollY(), 0);
    const auto lines = ListedLines(*log);
    // The list must be rebuilt on each show. If the 17 lines were added to the 16 already there,
    // 33 would be listed.
    EXPECT_EQ(lines, model.debug_log) << "each show lists every line once";
    // back() on an empty vector is undefined, so the test ends here if nothing is listed.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "newest line");
}

} // namespace
