// The game's analytics senders and crash reporter against the real collector program on
// 127.0.0.1 over HTTPS.
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Goals/GoalsData.h"
#include "Controllers/GameFlow.h"
#include "Controllers/PlatformUtility.h"
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelTakenPopup.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/LevelField.h"
#include "Menu/MainPage.h"
#include "Menu/MapLoader.h"
#include "Menu/Menu.h"
#include "integration/Menu/MapRun.h"
#include "levelplay/GameRun.h"
#include "levelplay/LevelMoves.h"
#include "support/SyntheticTouches.h"
#include "support/UndrawnFrames.h"
#include "engine/platform/DeviceProfile.h"
#include "Model/GameDates.h"
#include "Server/extensions/CollectorLink.h"
#include "Server/extensions/ExtensionContext.h"
#include "Server/kontagent/DesktopPageMetrics.h"
#include "Server/kontagent/FlurryAnalytics.h"
#include "Server/kontagent/KontagentMobile.h"
#include "Server/kontagent/KontagentWeb.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/app/Application.h"
#include "engine/app/Lifecycle.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/platform/ApplicationDescriptor.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StorageDirectories.h"
#include "reporting/HockeyAppReport.h"
#include "reporting/NativeCrashHandler.h"
#include "support/PollUntil.h"

#include "CollectorProcess.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using nlohmann::json;

// Fixture for tests that run one collector process each. The game's senders reach it through the
// shared CollectorLink, so a test waits until Pending() is 0 before it reads what arrived; reading
// sooner could miss events still on their way.
class CollectorClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name goes into both the storage folder and the collector's name, which keeps
        // the records of one test out of the next.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/collector-client/" + name;
        // Records left by an earlier run would falsify the counts below: a stored crash log, for
        // example, would be uploaded along with the new ones.
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        collector = std::make_unique<servertest::CollectorProcess>("client-" + name, "sqlite");
        collector->Start();
        client = engine::HttpClient::create();
        // The client has to accept the collector's own certificate before the link is made,
        // because everything goes over HTTPS.
        client->setCertificateAuthorities(collector->CertificatePath());
        CollectorLink::SetShared(CollectorLink::Create(collector->Url(), client));
    }
    void TearDown() override
    {
        // The shared link and the page bridge belong to the whole process, so they are cleared
        // here. The collector is still running at this point: fixture members are destroyed after
        // TearDown.
        CollectorLink::SetShared(nullptr);
        engine::PageBridge::setInstance(nullptr);
        ZestrelGame::ResetForTests();
    }
    std::string BaseUrl() const
    {
        // The last character is dropped without a look at it, so this counts on the collector's
        // address ending in a slash. An address ending in ":8443/" comes back ending in ":8443".
        std::string url = collector->Url();
        url.pop_back();
        return url;
    }

    std::string folder;
    std::unique_ptr<servertest::CollectorProcess> collector;
    std::shared_ptr<engine::HttpClient> client;
};

// An event the collector refuses is dropped with a line in the log; the ones after it go on,
// in their order.
TEST_F(CollectorClientTest, ARefusedEventIsLoggedAndTheRestStillGoInOrder)
{
    // The sink below writes into this vector by reference, so the previous sink must be back
    // before the test returns.
    std::vector<std::string> lines;
    const auto previous = engine::Log::setSink([&lines](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    auto link = CollectorLink::Shared();
    std::vector<int> results;
    // Builds an event with all the fields of the mobile channel, empty but for the name. The data
    // field is a string holding JSON, not a JSON object.
    const auto event = [](const std::string& name) {
        return json{{"channel", "mobile"}, {"n", name}, {"st1", ""}, {"st2", ""}, {"st3", ""}, {"l", ""}, {"v", ""},
            {"data", "{}"}};
    };
    link->Send(event("First"), [&results](bool delivered) { results.push_back(delivered); });
    // Only the channel is given, and an unknown one, so the collector answers 400 and the callback
    // gets false. It goes second so that there are events on both sides of it.
    link->Send({{"channel", "no such channel"}}, [&results](bool delivered) { results.push_back(delivered); });
    for (const char* name : {"Second", "Third"})
        link->Send(event(name), [&results](bool delivered) { results.push_back(delivered); });
    // EXPECT rather than ASSERT: after a timeout the test must still go on to restore the log
    // sink. The count of four is needed as well as the empty queue, as it shows that each callback
    // has run.
    EXPECT_TRUE(testsupport::pollUntil([&] { return link->Pending() == 0 && results.size() == 4; }, 15));
    engine::Log::setSink(previous);
    // The booleans are stored as ints in the order the callbacks ran: the 0 in second place is the
    // refused event, and the 1 after it shows that the queue went on.
    EXPECT_EQ(results, (std::vector<int>{1, 0, 1, 1}));
    std::vector<std::string> names;
    for (const json& stored : collector->Events())
        names.push_back(stored["n"]);
    // Three names, not four: the refused event left nothing in the store.
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("collector: event not taken (400") != std::string::npos;
    })) << "the refusal is in the log";
}

// One level entered from the map and won, in each variant: the collector holds exactly
// its four events, with their fields, in the order the game sent them.
TEST_F(CollectorClientTest, ALevelWonInEachVariantLeavesItsEventsInOrder)
{
    // Both rounds use the same collector, so the events are told apart by channel further down.
    // Mobile goes first, which keeps the page bridge set in the web round out of the mobile one.
    for (const bool mobile : {true, false}) {
        // Clears the game state of the round before; all that the level flow needs is then set up
        // by hand, since no running application does it here.
        ZestrelGame::ResetForTests();
        ZestrelGame::SetIsMobile(mobile);
        PlatformUtility::SetOSString(engine::DeviceProfile::current().osString());
        StartParams::Init({});
        auto& slots = ZestrelGame::Slots();
        slots.menuParameters = std::make_shared<MenuParameters>();
        slots.gamePlayParameters = std::make_shared<GamePlayParameters>();
        if (mobile) {
            slots.kontagent = std::make_shared<KontagentMobile>(false);
        } else {
            // The page bridge and the page metrics are in place before the web sender is made.
            // TearDown takes the bridge away again.
            engine::PageBridge::setInstance(std::make_shared<engine::DesktopPageBridge>());
            DesktopPageMetrics::Install();
            slots.kontagent = std::make_shared<KontagentWeb>();
        }
        MenuParameters::current_location_index = 0;
        const auto& model = GameDates::getInstance();
        model->user = std::make_shared<User>();
        // The id is set on the user and on the model alike; it comes back as the user field of
        // each stored event.
        model->user->user_id = "2002";
        model->current_user_id = "2002";
        model->user->life = 3;
        // Two levels are behind this player, so level 3 is his next one and winning it gives a
        // LevelUp event as well.
        model->user->level = 2;
        model->user->SetScores({{500, 2}, {300, 1}, {}});
        GameFlow flow;
        flow.EnterLevel(3);
        pugi::xml_document document;
        // The numbers here come back in the LevelEnd data: oneStarScore 100 as sc, and the four
        // berries as redBerry 4. The 300 added to the score goal below comes back as sc_p.
        ASSERT_TRUE(document.load_string("<Level><oneStarScore>100</oneStarScore><Goal><CollectResources>"
                                         "<redBerry count=\"4\"/></CollectResources></Goal></Level>"));
        auto goals = std::make_shared<GoalsData>();
        goals->InitFromXML(document);
        goals->GetGainScoreGoal()->AddCollected(300);
        auto record = std::make_shared<ExitLevelParams>();
        // The record stands for what the level screen would hand over. Its 6 moves become the v of
        // LevelCompleted and MovesLeft, its score of 300 the v of LevelEnd.
        record->reason(ExitLevelReason::SUCCESS);
        record->stars_earned(3);
        record->score_earned(300);
        record->moves(6);
        record->goal_data(goals);
        // The exit record is given no level number, so the game's parameters have to name level 3
        // before ExitLevel runs.
        ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(3);
        flow.ExitLevel(record, true);
        ASSERT_TRUE(testsupport::pollUntil([] { return CollectorLink::Shared()->Pending() == 0; }, 20));

        // The collector still holds the mobile events during the web round, so only those of this
        // round's channel are kept, in stored order.
        json stored = json::array();
        for (const json& event : collector->Events())
            if (event["channel"] == (mobile ? "mobile" : "web"))
                stored.push_back(event);
        // The columns are n, st1, st2, st3, l and v. The level played stays 3 in st3, while l goes
        // from 3 at LevelStart to 4 in the three events after the win.
        const std::vector<std::vector<std::string>> expected = {{"LevelStart", "map", "", "3", "3", ""},
            {"LevelCompleted", "", "", "3", "4", "6"}, {"LevelUp", "", "", "3", "4", ""},
            {"LevelEnd", "3", "", "3", "4", "300"}};
        // ASSERT, because the loop and the checks after it index into stored.
        ASSERT_EQ(stored.size(), expected.size()) << (mobile ? "mobile " : "web ") << stored.dump(1);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const json& event = stored[i];
            EXPECT_EQ(std::vector<std::string>({event["n"], event["st1"], event["st2"], event["st3"], event["l"], event["v"]}),
                expected[i]) << (mobile ? "mobile" : "web");
            EXPECT_EQ(event["user"], "2002");
            EXPECT_EQ(event["data"]["build_date"], "27-02-2015 11:10:38");
        }
        const json& end = stored[3]["data"];
        // The JSON types count here: MovesLeft is the string "6", while the berries and both
        // scores are numbers. A string and a number never compare equal.
        EXPECT_EQ(end["MovesLeft"], "6");
        EXPECT_EQ(end["redBerry"], 4);
        EXPECT_EQ(end["sc"], 100);
        EXPECT_EQ(end["sc_p"], 300);
        EXPECT_EQ(stored[0]["data"].contains("device_model"), mobile) << "only the mobile sender adds the device";
    }
}

// A first level played as a player plays it, in each variant: into the level from where the
// game opens, every swap dragged by a finger, the result's Continue tapped; the collector holds
// the level's events, in the order the game sent them.
TEST_F(CollectorClientTest, AFirstLevelPlayedByTouchInEachVariantLeavesItsEventsInOrder)
{
    using zestrel::test::GameRun;
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        const bool mobile = variant == GameRun::Variant::Mobile;
        SCOPED_TRACE(mobile ? "mobile" : "web");
        // Has to come before the run is made, so that each variant starts as a new player, even
        // after the round before has won the level.
        GameRun::ForgetRecords();
        GameRun run(variant, "android", mobile ? 640 : 760, mobile ? 960 : 650);
        // The events are what it looks at, not the pictures.
        const zestrel::test::UndrawnFrames undrawn(run.App());
        zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
        // Taps the middle of an object as it lies on the stage: a box at x 100 with width 40 is
        // tapped at x 120. The two frames after it let the game act on the tap.
        const auto tapOn = [&](const std::shared_ptr<engine::DisplayObject>& object) {
            engine::Rectangle box;
            object->getBounds(object->stage(), box);
            touches.tap(box.x + box.width / 2, box.y + box.height / 2);
            run.Step(2);
        };
        const auto popups = [] { return ZestrelGame::PopupsManagerInstance(); };
        // Being visible is not enough for a tap, so this also waits until the popups' sprite takes
        // touches. It gives up after 900 steps and returns false.
        const auto shownAndStill = [&](int id) {
            return run.StepUntil([&] { return popups() && popups()->IsPopupCurrentlyVisible(id) && popups()->Sprite()->touchable(); }, 900);
        };
        ASSERT_TRUE(run.StepUntil([] {
            const auto root = ZestrelGame::Instance();
            return root && root->FirstLoadingHasOccurred() && ZestrelGame::MenuInstance();
        }, 1200));
        // No game server here: the records change on the device only (the web would ask the
        // player to reload the page after a refused write).
        GameDates::getInstance()->server = nullptr;
        // The mobile game opens on a main page whose play button leads on; the web variant has no
        // such step here.
        if (mobile) {
            ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }, 900));
            run.Step(30);
            tapOn(ZestrelGame::MenuInstance()->GetMainPage()->PlayButton());
        }
        // A new player goes straight into the first level; otherwise the map opens its popup.
        ASSERT_TRUE(run.StepUntil([] { return GamePlay::LevelFieldInstance() || zestrel::test::MapReady(); }, 1800));
        if (!GamePlay::LevelFieldInstance()) {
            // The condition has a side effect: each time it is asked it closes the open popups, so
            // those that follow one another go too, until the game takes touches.
            ASSERT_TRUE(run.StepUntil([&] {
                popups()->HideAllPopups();
                return ZestrelGame::Instance()->GameCanBeTouchable();
            }, 900));
            ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
            ASSERT_TRUE(shownAndStill(PopupId::LEVEL_ENTER_POPUP));
            // The cast is unchecked and relies on the popup id belonging to this class;
            // shownAndStill has just made sure that the popup is there.
            tapOn(std::static_pointer_cast<LevelEnterPopup>(popups()->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP))->PlayButton());
        }
        ASSERT_TRUE(run.StepUntil([] { return GamePlay::LevelFieldInstance() != nullptr; }, 1800));
        const auto moves = [] { return ZestrelGame::GamePlayParametersInstance()->MovesLeft(); };
        // Swaps that cost no move when dragged. The list is not emptied during the level, so a
        // swap once refused stays out.
        std::vector<zestrel::play::Swap> refused;
        zestrel::play::Swap dragged;
        int movesAtDrag = 0, frames = 0;
        // The limit counts passes, not frames drawn, since a pass that drags may step up to 30
        // times. With no moves left the loop just steps on until the result shows or the limit is
        // reached.
        while (!popups()->IsPopupCurrentlyVisible(PopupId::LEVEL_TAKEN_POPUP) && ++frames < 20000) {
            if (popups()->IsPopupCurrentlyVisible(PopupId::GOALS_MESSAGE_NOTIFICATION) && popups()->Sprite()->touchable()) {
                touches.tap(20, 20);
            } else if (moves() > 0 && zestrel::play::AtRest()) {
                // A swap the level's lesson turns down is not tried again.
                if (dragged.Valid() && moves() == movesAtDrag)
                    refused.push_back(dragged);
                auto swaps = zestrel::play::LegalSwaps();
                std::erase_if(swaps, [&](const auto& swap) { return std::find(refused.begin(), refused.end(), swap) != refused.end(); });
                // Also guards max_element below, whose result may not be dereferenced for an empty
                // list.
                ASSERT_FALSE(swaps.empty()) << "no swap left to drag";
                // Pairs compare by their first member, then by the second: a swap with 2 goal
                // pieces and 3 cells beats one with 1 piece and 5 cells. On a tie the earlier swap
                // wins.
                dragged = *std::max_element(swaps.begin(), swaps.end(), [](const auto& a, const auto& b) {
                    const auto first = zestrel::play::Evaluate(a), second = zestrel::play::Evaluate(b);
                    return std::pair(first.goalPieces, first.matchedCells) < std::pair(second.goalPieces, second.matchedCells);
                });
                movesAtDrag = moves();
                zestrel::play::Drag(run.App(), dragged);
                // Without this wait the next pass could find the board still at rest with the
                // moves unchanged, and would take a good swap for a refused one. The result is
                // ignored, as a refused swap need not move the board.
                run.StepUntil([] { return !zestrel::play::AtRest(); }, 30);
                continue;
            }
            run.Step();
        }
        // Fails when the loop ran out of passes instead of ending at the result popup.
        ASSERT_TRUE(shownAndStill(PopupId::LEVEL_TAKEN_POPUP)) << "the level was not won";
        run.Step(90);
        tapOn(std::static_pointer_cast<LevelTakenPopup>(popups()->GetPopupInstance(PopupId::LEVEL_TAKEN_POPUP))->ContinueButton());
        ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::Instance()->CurrentPage() == ZestrelGame::MENU_PAGE; }, 1800));
        // Asked only after the game is back in the menu: an empty queue during the level could
        // just mean that the next event was not sent yet.
        ASSERT_TRUE(testsupport::pollUntil([] { return CollectorLink::Shared()->Pending() == 0; }, 20));

        std::vector<std::pair<std::string, std::string>> level;
        // rfind with position 0 tests for a prefix, so other events of the session are left out
        // and only the names that begin with "Level" are compared.
        for (const json& event : collector->Events())
            if (event["channel"] == (mobile ? "mobile" : "web") && event["n"].get<std::string>().rfind("Level", 0) == 0)
                level.emplace_back(event["n"], event["st3"]);
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"LevelStart", "1"}, {"LevelCompleted", "1"}, {"LevelUp", "1"}, {"LevelEnd", "1"}};
        EXPECT_EQ(level, expected);
    }
}

// The session analytics client opens one session at the collector under the key of the
// device's platform and the application's version, and closes it five seconds later.
TEST_F(CollectorClientTest, TheSessionClientOpensOneSessionAndClosesItFiveSecondsLater)
{
    // Both devices report to one collector, so its list grows: one session after the android
    // round, two after the ios one.
    for (const char* device : {"android", "ios"}) {
        engine::DeviceProfile::setCurrent(*engine::DeviceProfile::named(device));
        PlatformUtility::SetOSString(engine::DeviceProfile::current().osString());
        auto clock = std::make_shared<engine::Clock>();
        {
            // The object is gone at once while its session stays open. The closing hangs on the
            // clock passed in, not on the object's lifetime.
            FlurryAnalytics flurry(clock);
        }
        ASSERT_TRUE(testsupport::pollUntil([] { return CollectorLink::Shared()->Pending() == 0; }, 20));
        json sessions = collector->Get("/v1/sessions").body["sessions"];
        ASSERT_FALSE(sessions.empty());
        json session = sessions.back();
        EXPECT_EQ(session["platform"], device);
        EXPECT_EQ(session["apiKey"], std::string(device) == "ios" ? FlurryAnalytics::IOS_KEY : FlurryAnalytics::ANDROID_KEY);
        EXPECT_EQ(session["appVersion"], engine::ApplicationDescriptor::current().version());
        EXPECT_EQ(session["log"], true);
        EXPECT_EQ(session["crashReporting"], true);
        // The test alone advances this clock, so the real seconds spent polling do not bring the
        // closing nearer.
        EXPECT_TRUE(session["stopped"].is_null()) << "open until five seconds have passed";
        // The two steps take the clock to 4.9 and then 5.1 seconds, just past the five after which
        // the session closes.
        clock->advanceTime(4.9);
        clock->advanceTime(0.2);
        ASSERT_TRUE(testsupport::pollUntil([] { return CollectorLink::Shared()->Pending() == 0; }, 20));
        sessions = collector->Get("/v1/sessions").body["sessions"];
        EXPECT_FALSE(sessions.back()["stopped"].is_null()) << device;
        EXPECT_EQ(sessions.size(), std::string(device) == "ios" ? 2u : 1u) << "one session a start";
    }
    // The device profile and the OS string are process-wide and TearDown leaves them alone, so the
    // android values are put back for the tests that follow.
    engine::DeviceProfile::setCurrent(*engine::DeviceProfile::named("android"));
    PlatformUtility::SetOSString(engine::DeviceProfile::current().osString());
}

// A real crash in a child process leaves its report in the store; the next start sends it.
TEST_F(CollectorClientTest, ANativeCrashIsStoredWithItsStackAndUploadedAtTheNextStart)
{
    // One way to crash: the word given to Crash, the signal the parent must see, and the text the
    // stored log must hold.
    struct Kind {
        const char* kind;
        int signal;
        const char* says;
    };
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers keep the fault signals to report them themselves; only a throw is ours there.
    const std::vector<Kind> crashes = {{"throw", SIGABRT, "Uncaught exception: a test exception nothing catches"}};
#else
    const std::vector<Kind> crashes = {{"segv", SIGSEGV, "SIGSEGV"},
        {"throw", SIGABRT, "Uncaught exception: a test exception nothing catches"}, {"fpe", SIGFPE, "SIGFPE"}};
#endif
    // The children run one at a time and each is waited for, so the logs are stored in the order
    // of this list and can be compared by index.
    for (const auto& crash : crashes) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child has to end by a signal inside this block; if it came out, it would run on
        // through the parent's loop. The noexcept lambda turns an escaping exception into
        // std::terminate, so the test framework cannot catch it.
        if (child == 0) {
            NativeCrashHandler::Install([](const std::string& error) { return "Package: test\n\n" + error + "\nLog: "; },
                "ZestrelLog", 20);
            // Nothing of the test's own may catch what the child throws.
            [kind = crash.kind]() noexcept { NativeCrashHandler::Crash(kind); }();
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The handler stores its report and the process still dies of the signal; an uncaught
        // throw ends in SIGABRT through terminate.
        ASSERT_TRUE(WIFSIGNALED(status)) << crash.kind;
        EXPECT_EQ(WTERMSIG(status), crash.signal) << crash.kind;
    }
    // The child inherited the storage folder through fork, so the parent finds its record under
    // the same name.
    const json record = DeviceData::getObject("ZestrelLog");
    ASSERT_TRUE(record.is_object()) << "nothing stored";
    const auto logs = record["crashModel"]["crashLogs"].get<std::vector<std::string>>();
    ASSERT_EQ(logs.size(), crashes.size());
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_NE(logs[i].find(crashes[i].says), std::string::npos) << logs[i];
        // The function's name must appear in the log, which shows that the stack holds symbols and
        // not bare addresses.
        EXPECT_NE(logs[i].find("NativeCrashHandler::Crash"), std::string::npos) << "a readable stack:\n" << logs[i];
    }

    auto lifecycle = std::make_shared<engine::Lifecycle>();
    // Making a reporter on the same record name stands for the next start: no further call is
    // needed for the stored logs to be sent.
    HockeyAppReport reporter("local", lifecycle, "com.zestrel.game", "ZestrelLog", "1.0.0", 20, BaseUrl(), client);
    ASSERT_TRUE(testsupport::pollUntil([&] { return reporter.Store().getCrashesSize() == 0; }, 20));
    const json reports = collector->Get("/v1/crashes").body["reports"];
    ASSERT_EQ(reports.size(), crashes.size());
    EXPECT_EQ(reports[0]["log"], logs[0]) << "uploaded exactly as stored";
    EXPECT_EQ(reports[0]["app"], "local");
    // Sending old crashes must not end the game, unlike an uncaught error in the running one.
    EXPECT_FALSE(lifecycle->exitRequested());
}

// An uncaught error of the running game reaches the collector before the game leaves.
TEST_F(CollectorClientTest, AnUncaughtErrorReachesTheCollectorThenTheGameLeaves)
{
    auto lifecycle = std::make_shared<engine::Lifecycle>();
    HockeyAppReport reporter("local", lifecycle, "com.zestrel.game", "ZestrelLog", "1.0.0", 20, BaseUrl(), client);
    lifecycle->reportUncaughtError(std::make_exception_ptr(std::runtime_error("[Error] Test - a broken invariant;l=4")));
    // The reports are read right after the exit request, with no second wait, so the test fails if
    // the game asks to leave before its report has arrived.
    ASSERT_TRUE(testsupport::pollUntil([&] { return lifecycle->exitRequested(); }, 20));
    const json reports = collector->Get("/v1/crashes").body["reports"];
    ASSERT_EQ(reports.size(), 1u);
    const std::string log = reports[0]["log"];
    // The header is made from the package and version given to the reporter; rfind at position 0
    // checks that the log begins with it.
    EXPECT_EQ(log.rfind("Package: com.zestrel.game\nVersion: 1.0.0\n", 0), 0u) << log;
    EXPECT_NE(log.find("\n\n[Error] Test - a broken invariant;l=4\n"), std::string::npos) << log;
    // A report that arrived is not kept, or the next start would send it twice.
    EXPECT_EQ(reporter.Store().getCrashesSize(), 0);
}

} // namespace
