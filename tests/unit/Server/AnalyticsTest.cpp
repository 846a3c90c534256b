// The analytics vocabulary as its callers send it, and the two senders' delivery forms.
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Goals/GoalsData.h"
#include "Controllers/GameFlow.h"
#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"
#include "Server/adx/AttributionOnceFlag.h"
#include "Server/adx/IAdx.h"
#include "Server/extensions/ExtensionContext.h"
#include "Server/kontagent/Base64.h"
#include "Server/kontagent/KontagentMobile.h"
#include "Server/kontagent/KontagentWeb.h"
#include "Server/kontagent/NativeKontagent.h"
#include "ZestrelGame.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/storage/StorageDirectories.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>

namespace {

// The members follow the argument order of customEvent, so a table row reads like the call it
// expects.
struct Sent {
    std::string name, st1, st2, st3, l, v;
    nlohmann::json data;
};

class Recording : public AbstractKontagent {
public:
    void customEvent(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
        const std::string& l, const std::string& v, nlohmann::json data) override
    {
        events.push_back({name, st1, st2, st3, l, v, std::move(data)});
    }
    std::vector<Sent> events;
};

// An extension that notes every call and answers from a table.
class NotingExtension : public ExtensionContext {
public:
    // A function without an entry in the table is still noted and gets a JSON null, so a test
    // fills in just the answers it cares about.
    nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& arguments) override
    {
        calls.push_back({function, arguments});
        const auto found = answers.find(function);
        return found == answers.end() ? nlohmann::json() : found->second;
    }
    std::vector<std::pair<std::string, std::vector<nlohmann::json>>> calls;
    std::map<std::string, nlohmann::json> answers;
};

// Notes the event names of attribution reports and lets a test decide whether the client accepts
// them.
class Attribution : public IAdx {
public:
    void reportAppOpen(const std::string&, const std::string&, const std::string&) override {}
    void reportAppEvent(const std::string& event, const std::string&, const std::string&, const std::string&) override
    {
        reports.push_back(event);
    }
    bool reportAppEventHandedOver(const std::string& event, const std::string& data, const std::string& currency,
        const std::string& clientId) override
    {
        // The report is noted before the verdict is returned, so a refused one shows up in reports
        // as well.
        reportAppEvent(event, data, currency, clientId);
        return takes;
    }
    std::vector<std::string> reports;
    bool takes = true;
};

// Sets up a mobile game with a paying player on level 2 and puts the two recorders into the game's
// slots. The expected values in the tests below come from this player, such as 3 lives, id 1001
// and locale ru.
class AnalyticsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/analytics/" + name;
        // Flags for things done once live in storage, so a leftover folder would turn a first time
        // into a repeat.
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        ZestrelGame::ResetForTests();
        ZestrelGame::SetIsMobile(true);
        StartParams::Init({});
        auto& slots = ZestrelGame::Slots();
        slots.menuParameters = std::make_shared<MenuParameters>();
        slots.gamePlayParameters = std::make_shared<GamePlayParameters>();
        // The same recorder object goes into the slot at each SetUp, so its events outlive a reset
        // of the game and have to be cleared by hand.
        slots.kontagent = recording;
        slots.adxInstrumentation = attribution;
        MenuParameters::current_location_index = 0;
        model = GameDates::getInstance();
        model->user = std::make_shared<User>();
        model->user->user_id = "1001";
        model->user->life = 3;
        model->user->is_payer = 1;
        model->user->level = 2;
        model->user->locale = "ru";
        model->user->email = "player@example.org";
        // Levels 1 and 2 have scores and stars while the third entry is empty: level 3 is open but
        // not yet won, as the first-win row needs.
        model->user->SetScores({{500, 2}, {300, 1}, {}});
        model->current_user_id = "1001";
        model->friends = {{"f1", "Ann", 0, 2}};
        model->boosters.clear();
        Booster rake;
        rake.prod_id = "rake";
        // The price is a text in whole units; the booster row expects it as 99, in hundredths.
        rake.price = "0.99";
        model->boosters.push_back(rake);
    }
    void TearDown() override
    {
        // The factory and page bridge are process-wide, and a factory set by a test can refer to
        // that test's local variables.
        ExtensionContext::SetFactory(nullptr);
        engine::PageBridge::setInstance(nullptr);
        ZestrelGame::ResetForTests();
    }

    // Builds the result of a finished level with real goals: one star at 100 points, 5 red berries
    // and 2 honey. The score is also added to the score goal, which is where the sc_p field gets
    // its number, while the resources stay at 0 collected.
    std::shared_ptr<ExitLevelParams> Exit(int reason, int stars, double score, double moves)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(
            "<Level><oneStarScore>100</oneStarScore><Goal><CollectResources><redBerry count=\"5\"/><honey count=\"2\"/>"
            "</CollectResources></Goal></Level>"));
        auto goals = std::make_shared<GoalsData>();
        goals->InitFromXML(document);
        goals->GetGainScoreGoal()->AddCollected(static_cast<int>(score));
        auto record = std::make_shared<ExitLevelParams>();
        record->reason(reason);
        record->stars_earned(stars);
        record->score_earned(score);
        record->moves(moves);
        record->goal_data(goals);
        return record;
    }

    std::shared_ptr<Recording> recording = std::make_shared<Recording>();
    std::shared_ptr<Attribution> attribution = std::make_shared<Attribution>();
    std::shared_ptr<GameDates> model;
    GameFlow flow;
};

// Each caller, what it sends, in order: name, st1, st2, st3, l, v, and the extra keys that
// must be there with their values.
TEST_F(AnalyticsTest, EveryCallerSendsItsEventWithItsFields)
{
    struct Case {
        const char* what;
        std::function<void(AnalyticsTest&)> act;
        std::vector<Sent> expected;
    };
    // An event's data lists just the keys worth checking, and further keys in the sent event are
    // accepted. An empty list of events, as for the life sent to a stranger, demands that nothing
    // is sent. The booster absent from the product list is still reported, with an empty price.
    const std::vector<Case> cases = {
        {"level start from the map", [](AnalyticsTest& t) { t.flow.EnterLevel(3); },
            {{"LevelStart", "map", "", "3", "3", "", {{"isPayer", 1}}}}},
        {"level start by retry", [](AnalyticsTest& t) { t.flow.EnterLevel(2, true); },
            {{"LevelStart", "retry", "", "2", "3", "", {{"isPayer", 1}}}}},
        {"first win of the open level",
            [](AnalyticsTest& t) {
                // Winning the open level 3 sends three events, and their level field is already 4
                // because the win moves the player on first. LevelEnd carries the 2 stars and the
                // 250 points; sc_p shows the full 250 although the goal sc is 100, so progress is
                // not capped.
                ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(3);
                t.flow.ExitLevel(t.Exit(ExitLevelReason::SUCCESS, 2, 250, 4), true);
            },
            {{"LevelCompleted", "", "", "3", "4", "4", {{"isPayer", 1}, {"mixer_was_moved", 0}}},
                {"LevelUp", "", "", "3", "4", "", {{"isPayer", 1}}},
                {"LevelEnd", "2", "", "3", "4", "250", {{"isPayer", 1}, {"MovesLeft", "4"}, {"redBerry", 5}, {"redBerry_p", 0},
                    {"honey", 2}, {"honey_p", 0}, {"sc", 100}, {"sc_p", 250}}}}},
        {"a level left with the exit button",
            [](AnalyticsTest& t) {
                // Leaving by the button sends LevelEnd alone, with -1 in place of the stars and
                // the reason in st2.
                ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(1);
                t.flow.ExitLevel(t.Exit(ExitLevelReason::PRESS_EXIT, 0, 40, 7), true);
            },
            {{"LevelEnd", "-1", "3", "1", "3", "40", {{"MovesLeft", "7"}, {"sc_p", 40}}}}},
        {"out of moves with the score reached",
            [](AnalyticsTest& t) {
                // The 120 points are above the one-star score of 100, yet the level was lost, so
                // st1 stays 0. That 0 sets a real loss apart from the -1 of a player who left.
                ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(1);
                t.flow.ExitLevel(t.Exit(ExitLevelReason::OUT_OF_MOVES, 0, 120, 0), true);
            },
            {{"LevelEnd", "0", "1", "1", "3", "120", {{"MovesLeft", "0"}}}}},
        {"a booster outside a level", [](AnalyticsTest& t) { t.model->useBooster("rake"); },
            {{"BoosterUsed", "rake", "", "0", "3", "99", {{"isPayer", 1}, {"MovesLeft", ""}}}}},
        {"a booster missing from the product list", [](AnalyticsTest& t) { t.model->useBooster("seeds"); },
            {{"BoosterUsed", "seeds", "", "0", "3", "", {{"isPayer", 1}}}}},
        {"a chapter opened with friends", [](AnalyticsTest& t) { t.model->unlockChapter("FRIENDS"); },
            {{"ChapterUnlock", "Ask", "", "2", "3", "", {{"isPayer", 1}}}}},
        {"a chapter bought", [](AnalyticsTest& t) { t.model->unlockChapter("INAPP"); },
            {{"ChapterUnlock", "Buy", "", "2", "3", "", {{"isPayer", 1}}}}},
        {"a life sent to a friend", [](AnalyticsTest& t) { t.model->lifeSent("f1"); },
            {{"LifeSent", "", "", "0", "3", "f1", {{"isPayer", 1}}}}},
        {"a life sent to a stranger", [](AnalyticsTest& t) { t.model->lifeSent("nobody"); }, {}},
        {"the load start, twice", [](AnalyticsTest& t) {
             // The first call leaves a mark for this player, so the same call made again reports
             // Returning. The row relies on the clean folder from SetUp.
             t.model->kontagentLoadStart("1001");
             t.model->kontagentLoadStart("1001");
         },
            {{"FlashLoadStart", "FirstTime", "", "", "", "", {}}, {"FlashLoadStart", "Returning", "", "", "", "", {}}}},
        {"the load end", [](AnalyticsTest& t) { t.model->kontagentLoadEnd(); },
            {{"FlashLoadEnd", "FirstTime", "", "", "3", "", {}}}},
        {"a social player's login", [](AnalyticsTest& t) { t.model->kontagentUserLogedIn(); },
            {{"FBConnect", "", "", "", "3", "", {{"isPayer", 1}}},
                {"Login", "", "", "", "3", "", {{"fb_id", "1001"}, {"locale", "ru"}, {"mail", "player@example.org"},
                    {"isPayer", 1}}}}},
        {"a guest's login", [](AnalyticsTest& t) {
             // With a guest id the login sends no FBConnect event, but the id still goes out under
             // fb_id.
             t.model->user->user_id = "guest-1";
             t.model->kontagentUserLogedIn();
         },
            {{"Login", "", "", "", "3", "", {{"fb_id", "guest-1"}}}}},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once for the whole test. Running it again for each
        // row gives that row a clean folder, player and model, so rows cannot affect each other.
        // TearDown therefore runs once more after the loop and must bear being repeated.
        SetUp();
        c.act(*this);
        const auto& got = recording->events;
        // The loop below indexes both lists with i, so a differing count has to end the test here.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const Sent& want = c.expected[i];
            EXPECT_EQ(got[i].name, want.name) << c.what;
            // Comparing the five fields as one list prints them together when one of them differs.
            EXPECT_EQ(std::vector<std::string>({got[i].st1, got[i].st2, got[i].st3, got[i].l, got[i].v}),
                std::vector<std::string>({want.st1, want.st2, want.st3, want.l, want.v}))
                << c.what << ": " << want.name;
            // A missing key reads as null and so fails against the expected value. When a row
            // expects no data the loop does not run, which matters because value() throws on JSON
            // that is not an object.
            for (const auto& [key, value] : want.data.items())
                EXPECT_EQ(got[i].data.value(key, nlohmann::json()), value) << c.what << ": " << want.name << "." << key;
        }
        // SetUp does not replace the recorder, so without this the next row would count these
        // events too.
        recording->events.clear();
        TearDown();
    }
}

TEST_F(AnalyticsTest, AttributionFlagIsStoredOnlyWhenTheReportWasTaken)
{
    // The client refuses at first, so entering level 1 makes the report but must leave the flag
    // unset; otherwise the event would be lost for good.
    attribution->takes = false;
    flow.EnterLevel(1);
    EXPECT_EQ(attribution->reports, std::vector<std::string>({"FirstLevelStart"}));
    EXPECT_FALSE(AttributionOnceFlag::IsSet("FirstLevelStart")) << "a report the client did not take is not marked";
    attribution->takes = true;
    flow.EnterLevel(1);
    flow.EnterLevel(1);
    // Of the two entries after the client began to accept, the first reports and sets the flag and
    // the second stays silent. Together with the refused one that makes two reports.
    EXPECT_EQ(attribution->reports, std::vector<std::string>({"FirstLevelStart", "FirstLevelStart"}));
    EXPECT_EQ(DeviceData::getObject("FirstLevelStart_shared_object"), nlohmann::json({{"event", "send"}}));
    flow.EnterLevel(7);
    flow.EnterLevel(5);
    EXPECT_EQ(attribution->reports.back(), "FifthLevelStart");
    // Entering level 7 and then level 5 leaves exactly one report for the fifth level.
    EXPECT_EQ(std::count(attribution->reports.begin(), attribution->reports.end(), "FifthLevelStart"), 1);
}

TEST(AnalyticsBase64, EncodesAndDecodesTheStandardVectors)
{
    // The vectors run through the padding forms: one byte left over gives two pads, two bytes give
    // one, and a full group of three gives none.
    const std::pair<const char*, const char*> vectors[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(Base64::encode(plain), coded) << plain;
        EXPECT_EQ(Base64::decode(coded), plain) << coded;
    }
    // The length is passed because the text holds a zero byte, which would otherwise end it after
    // two. The 24 bits split into 63, 63, 56 and 0, which are the characters //4A and cover the
    // last one of the alphabet.
    EXPECT_EQ(Base64::encode(std::string("\xff\xfe\x00", 3)), "//4A");
    EXPECT_EQ(Base64::decode("Zm9v\nYmFy"), "foobar") << "characters outside the alphabet are skipped";
    EXPECT_EQ(Base64::decode("Zg==Zm9v"), "f") << "decoding stops at the first pad";
}

TEST_F(AnalyticsTest, TheWebSenderHandsThePageBase64OfAsciiJsonThatKeepsAnyScript)
{
    // The fixture prepares a mobile game, so the web case has to switch that off before the sender
    // is made.
    ZestrelGame::SetIsMobile(false);
    auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    KontagentWeb sender;
    sender.customEvent("LevelStart", "map", "", "3", "3", "", {{"isPayer", 0}, {"name", "Ёжик"}});
    std::vector<nlohmann::json> messages;
    // The page records calls to other functions as well, so just the tracking messages are picked
    // out before counting.
    for (const auto& call : page->calls())
        if (call.function == "ZGame.metrics.trackEvtMessage")
            messages.push_back(call.arguments.at(0));
    ASSERT_EQ(messages.size(), 1u);
    const nlohmann::json& message = messages[0];
    EXPECT_EQ(message["s"], "1001");
    EXPECT_EQ(message["n"], "LevelStart");
    EXPECT_EQ(message["st1"], "map");
    EXPECT_EQ(message["st3"], "3");
    const std::string text = Base64::decode(message["data"].get<std::string>());
    // Where char is signed, the bytes of a UTF-8 letter are negative and would pass a plain
    // comparison with 0x80; the cast makes them 128 or more.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << text;
    // The first letter of the name is U+0401, so it must appear as an escape in the text. Parsing
    // that text gives the letter back, which the name check below confirms.
    EXPECT_NE(text.find("\\u0401"), std::string::npos) << text;
    const nlohmann::json data = nlohmann::json::parse(text);
    EXPECT_EQ(data["name"], "Ёжик");
    EXPECT_EQ(data["build_number"], "1001213");
    EXPECT_EQ(data["build_date"], "27-02-2015 11:10:38");
    EXPECT_EQ(data["map"], 0);
    EXPECT_TRUE(data["average_fps"].is_number());
    EXPECT_FALSE(data.contains("fb_id")) << "the web adds no player or device keys";

    // From here on the page call fails, and the sender has to absorb that: losing an event must
    // not interrupt the game.
    page->setFailure("ZGame.metrics.trackEvtMessage", "gone");
    EXPECT_NO_THROW(sender.customEvent("MapEnter", "Returning", "", "", "3", ""));
}

TEST_F(AnalyticsTest, TheMobileSenderOpensItsSessionAndHandsTheExtensionJsonWithDeviceKeys)
{
    for (const char* device : {"android", "ios"}) {
        // The profile and the OS string are set as a pair before the sender is created, so the
        // sender does not see two different devices.
        engine::DeviceProfile::setCurrent(*engine::DeviceProfile::named(device));
        PlatformUtility::SetOSString(engine::DeviceProfile::current().osString());
        auto analytics = std::make_shared<NotingExtension>();
        auto identity = std::make_shared<NotingExtension>();
        identity->answers = {{"getDeviceBrand", "Brand"}, {"getDeviceModel", "M1"}, {"getDeviceOSVersion", "14"}};
        // The return type is spelled out because the branches return a NotingExtension pointer and
        // a nullptr, from which no common type can be deduced. An id other than these two gets no
        // extension.
        ExtensionContext::SetFactory([&](const std::string& id) -> std::shared_ptr<ExtensionContext> {
            if (id == ExtensionContext::ANALYTICS)
                return analytics;
            if (id == ExtensionContext::IDENTITY)
                return identity;
            return nullptr;
        });
        // An identifier kept from the first device must not carry over to the second.
        GameDates::ResetIdentifier();
        {
            // The inner scope destroys the sender before the next device's turn. A second wrapper
            // made while one lives throws, as the last check in the block shows.
            KontagentMobile sender(false);
            ASSERT_TRUE(sender.HasSession()) << device;
            nlohmann::json extra = {{"isPayer", 1}};
            sender.customEvent("LevelStart", "map", "", "3", "3", "", extra);
            // Creating the sender already makes two calls, createSession and startSession, so the
            // event is the third.
            ASSERT_EQ(analytics->calls.size(), 3u) << device;
            EXPECT_EQ(analytics->calls[0].first, "createSession");
            EXPECT_EQ(analytics->calls[0].second.at(1), "production");
            EXPECT_EQ(analytics->calls[1].first, "startSession");
            const auto& event = analytics->calls[2];
            EXPECT_EQ(event.first, "customEvent");
            // The arguments are the name, st1, st2, st3, l, v and the data, so index 3 is st3 and
            // index 6 the data.
            ASSERT_EQ(event.second.size(), 7u);
            EXPECT_EQ(event.second[0], "LevelStart");
            EXPECT_EQ(event.second[3], "3");
            // The data crosses to the extension as JSON text, so it has to be parsed before its
            // keys can be checked.
            const nlohmann::json data = nlohmann::json::parse(event.second[6].get<std::string>());
            EXPECT_EQ(data["isPayer"], 1);
            // The player id and the device keys are added by the mobile sender; the event itself
            // passed just isPayer. The device values are the answers of the identity extension.
            EXPECT_EQ(data["fb_id"], "1001");
            EXPECT_EQ(data["device_brand"], "Brand");
            EXPECT_EQ(data["device_model"], "M1");
            EXPECT_EQ(data["device_os_version"], "14");
            EXPECT_EQ(data["build_date"], "27-02-2015 11:10:38");
            EXPECT_EQ(data["map"], 0);
            EXPECT_THROW(NativeKontagent(), std::logic_error) << "a second wrapper while one lives";
        }
    }
    // The loop ends on the ios profile, which is process-wide and would otherwise stay in force
    // for later tests.
    engine::DeviceProfile::setCurrent(*engine::DeviceProfile::named("android"));
    PlatformUtility::SetOSString("");
}

} // namespace
