/*
 * Checks how the start parameters become addresses, flags and values in the mobile and the web
 * variant. A test sets the mobile flag, hands a record of keys and values to StartParams::Init and
 * reads the static getters, whose answers hold until the next Init. Refused values show up as log
 * warnings, which a scoped sink collects. Later tests also set environment variables and a page
 * bridge, which decide whether a loopback server is taken. Two short tests cover the stage's
 * orientation and the build constants.
 */
#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// SERVER is a whole address with scheme and closing slash, while ASSETS is the bare host: the
// tests add the scheme and the version path to it themselves.
const std::string SERVER = "https://" + std::string(CommonConstants::GAME_SERVER_HOST) + "/";
const std::string ASSETS = std::string(CommonConstants::ASSET_HOST);

class StartParamsTest : public ::testing::Test {
protected:
    // Only the mobile flag is put back. The values of the last Init stay, so a test that reads
    // StartParams has to call Init itself first.
    void TearDown() override { ZestrelGame::SetIsMobile(true); }

    // The flag has to be set before Init runs: with it at true the same record would be ignored,
    // as the mobile test shows.
    static void InitWeb(const StartParams::Params& params)
    {
        ZestrelGame::SetIsMobile(false);
        StartParams::Init(params);
    }

    // Collects the warnings written while it lives.
    struct Warnings {
        std::vector<std::string> lines;
        // The sink that was in place before, put back by the destructor so that one collector can
        // follow another in a loop.
        engine::Log::Sink previous;
        Warnings()
        {
            // The sink holds this object's address, so the object must neither move nor be copied
            // while it is installed. Lines of other levels are dropped meanwhile, not passed on to
            // the previous sink.
            previous = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
                if (level == engine::Log::Level::Warning)
                    lines.push_back(line);
            });
        }
        ~Warnings() { engine::Log::setSink(previous); }
    };
};

TEST_F(StartParamsTest, MobileTakesBuiltInValuesAndIgnoresTheRecord)
{
    ZestrelGame::SetIsMobile(true);
    // Each of these three values would be visible in the web variant: the first two as flags, the
    // third at least as a warning. On mobile none may have an effect on the getters below.
    StartParams::Init({{"environment", "production"}, {"audienceTag", "a"}, {"RESThost", "https://elsewhere/"}});
    for (const std::string* address : {&StartParams::BgAssetsURL(), &StartParams::MapAssetsURL(),
             &StartParams::GamePlayAssetsURL(), &StartParams::SharedAssetsURL(), &StartParams::ShopAssetsURL(),
             &StartParams::SoundsAssetsURL(), &StartParams::TutorialsAssetsURL(), &StartParams::XMLsAssetsURL()})
        EXPECT_EQ(*address, "");
    EXPECT_EQ(StartParams::RestUrl(), SERVER);
    EXPECT_EQ(StartParams::RestXMLSocket(), "xmlsocket://" + std::string(CommonConstants::GAME_SERVER_HOST) + ":843");
    // Mobile belongs to no environment and no audience at all, unlike the web variant, which falls
    // back to production and audience a when the record is silent.
    EXPECT_FALSE(StartParams::IsProduction() || StartParams::IsTesting() || StartParams::IsPreview());
    EXPECT_FALSE(StartParams::IsAudienceA() || StartParams::IsAudienceB() || StartParams::IsAudienceDef());
    EXPECT_EQ(StartParams::LocationAutoUnlock(), 12);
    EXPECT_TRUE(StartParams::AutoPlayOnLocationWB());
    EXPECT_TRUE(StartParams::AutoPlayOnLocationWOB());
    EXPECT_EQ(StartParams::BonusLocationEndTime(), "1420416000:1");
    EXPECT_EQ(StartParams::BonusLocationMapId(), "1");
    EXPECT_FALSE(StartParams::IsLocalBuild());
    EXPECT_FALSE(StartParams::IsNewUser());
}

TEST_F(StartParamsTest, WebWithoutParametersUsesDefaults)
{
    InitWeb({});
    // The shape of every asset address: scheme, asset host, version prefix, a dash, the version
    // number, then the audience. With nothing given, that is prefix "v", version 1 and audience
    // "a".
    const std::string address = "https://" + ASSETS + "/v-1/a/";
    EXPECT_EQ(StartParams::BgAssetsURL(), address);
    EXPECT_EQ(StartParams::XMLsAssetsURL(), address);
    EXPECT_EQ(StartParams::MapAssetsURL(), address);
    EXPECT_TRUE(StartParams::IsAudienceA());
    EXPECT_TRUE(StartParams::IsProduction());
    EXPECT_EQ(StartParams::BonusLocationEndTime(), "0:0");
    EXPECT_EQ(StartParams::BonusLocationMapId(), "");
    EXPECT_EQ(StartParams::RestUrl(), SERVER);
    EXPECT_EQ(StartParams::LocationAutoUnlock(), 12);
    EXPECT_FALSE(StartParams::IsLocalBuild());
}

TEST_F(StartParamsTest, EnvironmentAndAudienceTests)
{
    struct Case {
        std::string environment, audience;
        bool production, testing, preview, a, b, def;
    };
    // Names match exactly and by case, so "Production" with "A" sets no flag. A value that is
    // present but unknown does not fall back to the defaults; those apply only where the key is
    // absent.
    const std::vector<Case> cases = {
        {"production", "a", true, false, false, true, false, false},
        {"test", "b", false, true, false, false, true, false},
        {"preview", "def", false, false, true, false, false, true},
        {"staging", "c", false, false, false, false, false, false},
        {"Production", "A", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        InitWeb({{"environment", c.environment}, {"audienceTag", c.audience}});
        SCOPED_TRACE(c.environment + "/" + c.audience);
        EXPECT_EQ(StartParams::IsProduction(), c.production);
        EXPECT_EQ(StartParams::IsTesting(), c.testing);
        EXPECT_EQ(StartParams::IsPreview(), c.preview);
        EXPECT_EQ(StartParams::IsAudienceA(), c.a);
        EXPECT_EQ(StartParams::IsAudienceB(), c.b);
        EXPECT_EQ(StartParams::IsAudienceDef(), c.def);
    }
}

TEST_F(StartParamsTest, AudienceFolderNamesTheEnvironmentThenTheAudience)
{
    struct Case {
        std::string environment, audience, folder;
    };
    // Audience "c" gets the "Def" folder although IsAudienceDef is false for it in the test above,
    // so the folder can't be used to tell the audience.
    const std::vector<Case> cases = {
        {"production", "a", "Production/A/"},
        {"test", "b", "Testing/B/"},
        {"preview", "def", "Preview/Def/"},
        // An audience that is neither A nor B takes the default folder.
        {"production", "c", "Production/Def/"},
    };
    for (const Case& c : cases) {
        InitWeb({{"environment", c.environment}, {"audienceTag", c.audience}});
        SCOPED_TRACE(c.environment + "/" + c.audience);
        // The argument matters only when the environment is unknown, where it opens the error's
        // text; here it must leave no trace in the folder.
        EXPECT_EQ(StartParams::AudienceFolder("unused"), c.folder);
    }
    InitWeb({{"environment", "staging"}, {"audienceTag", "a"}});
    try {
        StartParams::AudienceFolder("Caller - unknown environment");
        // FAIL records the failure and returns from the test; by default it throws nothing, so the
        // catch below sees only the game's own error.
        FAIL() << "an unknown environment gave a folder";
    } catch (const FatalErrorException& error) {
        // A search from the end limited to position 0 is a "starts with" test. What follows ";l="
        // is left open, so the check does not depend on it.
        EXPECT_EQ(std::string(error.what()).rfind("[Error] Caller - unknown environment;l=", 0), 0u) << error.what();
    }
}

TEST_F(StartParamsTest, ValuesAndFlagsAreReadByTheirRules)
{
    // A value that is no number gives 0, not the default of 12, and "true" does not switch a flag
    // on where "1" does. Mind the key AutoPlayOnLocationW0B, written with a digit zero, while the
    // second record below uses the letter O.
    InitWeb({{"LocationAutoUnlock", "abc"}, {"new_user", "true"}, {"show_alternative_map", "1"},
        {"AutoPlayOnLocationWB", "0"}, {"AutoPlayOnLocationW0B", "1"}, {"bonusLocEndTime", "1700000000:1"},
        {"mapId", "1"}});
    EXPECT_EQ(StartParams::LocationAutoUnlock(), 0);
    EXPECT_FALSE(StartParams::IsNewUser());
    EXPECT_TRUE(StartParams::ShowAlternativeMap());
    EXPECT_FALSE(StartParams::AutoPlayOnLocationWB());
    EXPECT_TRUE(StartParams::AutoPlayOnLocationWOB());
    EXPECT_EQ(StartParams::BonusLocationEndTime(), "1700000000:1");
    EXPECT_EQ(StartParams::BonusLocationMapId(), "1");
    // With an argument the same name is a setter. The value lasts only until the next Init, whose
    // empty mapId replaces the "0" below.
    StartParams::BonusLocationMapId("0");
    EXPECT_EQ(StartParams::BonusLocationMapId(), "0");

    InitWeb({{"LocationAutoUnlock", "5"}, {"new_user", "1"}, {"AutoPlayOnLocationWOB", "0"}, {"mapId", ""}});
    EXPECT_EQ(StartParams::LocationAutoUnlock(), 5);
    EXPECT_TRUE(StartParams::IsNewUser());
    EXPECT_FALSE(StartParams::AutoPlayOnLocationWOB());
    EXPECT_EQ(StartParams::BonusLocationMapId(), "");
}

TEST_F(StartParamsTest, VersionsGiveEachFamilyItsAddress)
{
    // In the versions text "#" stands where JSON has a quote, so this reads as {"bgAssets":"7"}.
    // Families that are not listed get version 1: bgAssets goes to "/r-7/b/", mapAssets to
    // "/r-1/b/".
    InitWeb({{"versions", "{#bgAssets#:#7#}"}, {"versionPrefix", "r"}, {"audienceTag", "b"}});
    EXPECT_EQ(StartParams::BgAssetsURL(), "https://" + ASSETS + "/r-7/b/");
    EXPECT_EQ(StartParams::MapAssetsURL(), "https://" + ASSETS + "/r-1/b/");
    EXPECT_EQ(StartParams::XMLsAssetsURL(), "https://" + ASSETS + "/r-1/b/");

    // A version may be a bare number, like 12, or a quoted one, like 3. Prefix and audience are
    // back at "v" and "a" because this record doesn't name them: nothing carries over from the
    // Init before.
    InitWeb({{"versions", "{#mapAssets#:12,#xmlsAssets#:#3#,#tutorialsAssets#:#9#}"}});
    EXPECT_EQ(StartParams::MapAssetsURL(), "https://" + ASSETS + "/v-12/a/");
    EXPECT_EQ(StartParams::XMLsAssetsURL(), "https://" + ASSETS + "/v-3/a/");
    EXPECT_EQ(StartParams::TutorialsAssetsURL(), "https://" + ASSETS + "/v-9/a/");
    EXPECT_EQ(StartParams::SoundsAssetsURL(), "https://" + ASSETS + "/v-1/a/");
}

TEST_F(StartParamsTest, UnparsableVersionsFallBackToOneAndAreLogged)
{
    // Three ways to fail: a text cut off in the middle, one that is no JSON, and valid JSON that
    // is a list instead of an object.
    for (const char* text : {"{#bgAssets#:", "not json", "[1,2]"}) {
        Warnings warnings;
        InitWeb({{"versions", text}});
        EXPECT_EQ(StartParams::BgAssetsURL(), "https://" + ASSETS + "/v-1/a/") << text;
        EXPECT_EQ(StartParams::ShopAssetsURL(), "https://" + ASSETS + "/v-1/a/") << text;
        // One warning covers the whole text, however many families fall back. ASSERT leaves the
        // test on a mismatch, since the next line reads the first element and needs it to exist.
        ASSERT_EQ(warnings.lines.size(), 1u) << text;
        EXPECT_NE(warnings.lines[0].find("versions"), std::string::npos);
    }
}

TEST_F(StartParamsTest, ServerAndAssetAddressesAcceptOnlyHttpsToAllowedHosts)
{
    struct Case {
        const char* key;
        std::string value;
        bool accepted;
    };
    const std::string server = std::string(CommonConstants::GAME_SERVER_HOST);
    const std::vector<Case> cases = {
        {"RESThost", "https://" + server + "/game/", true},
        {"RESThost", "HTTPS://" + server + "/", true},
        {"RESThost", "http://" + server + "/", false},
        {"RESThost", "https://evil.example/", false},
        {"RESThost", "https://" + server + "@evil.example/", false},
        {"RESThost", "https://" + server + ".evil.example/", false},
        {"RESThost", "https://" + server + "/../x/", false},
        {"RESThost", "https://" + server + "/game?next=evil.example", false},
        {"RESThost", "https://" + server + "/game#x", false},
        {"RESThost", "", false},
        {"cdn", ASSETS, true},
        {"cdn", ASSETS + "/zestrel", true},
        {"cdn", "evil.example", false},
        {"cdn", "none", false},
        {"cdn", ASSETS + "@evil.example", false},
        {"cdn", ASSETS + "/zestrel?x=1", false},
        {"cdn", ASSETS + "/zestrel#x", false},
        {"server_protocol", "https://", true},
        {"server_protocol", "http://", false},
        {"server_protocol", "http", false},
        {"server_protocol", "ftp://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Has to exist before InitWeb, as the warnings are written during Init.
        Warnings warnings;
        InitWeb({{c.key, c.value}});
        // An empty RESThost that is present counts as a refused value and is logged like the
        // others.
        EXPECT_EQ(warnings.lines.size(), c.accepted ? 0u : 1u);
        const std::string key = c.key;
        if (key == "RESThost")
            EXPECT_EQ(StartParams::RestUrl(), c.accepted ? c.value : SERVER);
        else if (key == "cdn")
            EXPECT_EQ(StartParams::SharedAssetsURL(), "https://" + (c.accepted ? c.value : ASSETS) + "/v-1/a/");
        else
            EXPECT_EQ(StartParams::SharedAssetsURL(), (c.accepted ? c.value : "https://") + ASSETS + "/v-1/a/");
    }
}

TEST(VisibleStageTest, OrientationFollowsTheLastSize)
{
    VisibleStage::Width(320);
    VisibleStage::Height(480);
    EXPECT_TRUE(VisibleStage::IsPortrait());
    VisibleStage::Width(480);
    VisibleStage::Height(320);
    EXPECT_TRUE(VisibleStage::IsLandscape());
    // A square stage counts as landscape: portrait needs a height greater than the width. Width
    // and height are set one at a time, so the answer is meaningful only after both.
    VisibleStage::Width(320);
    VisibleStage::Height(320);
    EXPECT_TRUE(VisibleStage::IsLandscape());
    EXPECT_FALSE(VisibleStage::IsPortrait());
}

TEST(CommonConstantsTest, DeveloperAidsFollowTheBuildKind)
{
    EXPECT_EQ(CommonConstants::PRODUCTION_BUILD, !CommonConstants::DEVELOPER_BUILD);
    // A developer build may switch these aids on or off freely, so nothing is asked of them there;
    // any other build must have them all off.
    if (!CommonConstants::DEVELOPER_BUILD) {
        EXPECT_FALSE(CommonConstants::DEBUG);
        EXPECT_FALSE(CommonConstants::RULER_VISIBLE);
        EXPECT_FALSE(CommonConstants::CONSOLE_VISIBLE);
        EXPECT_FALSE(CommonConstants::LOAD_OFFLINE_ONLY);
        EXPECT_FALSE(CommonConstants::ARRANGE_AVATARS_ON_MAP);
        EXPECT_FALSE(CommonConstants::DEBUG_TEXT_FIELDS);
        EXPECT_FALSE(CommonConstants::DEBUG_IMAGE_TEXTURES);
    }
    EXPECT_EQ(CommonConstants::STAGE_LD_SIZE, 320);
    EXPECT_EQ(CommonConstants::WEB_STAGE_WIDTH, 760);
    EXPECT_EQ(CommonConstants::WEB_STAGE_HEIGHT, 650);
    EXPECT_EQ(CommonConstants::LOG_FILENAME, "ZestrelLog");
    EXPECT_EQ(CommonConstants::ROBOTO_FONT_NAME, "Roboto-Black");
}

} // namespace

namespace {

// Sets an environment variable while it lives, and puts the old value back.
struct ScopedEnv {
    // A null value removes the variable instead of setting it. The name is kept as a bare pointer,
    // so it must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        // Copied before the change below, because the pointer from getenv may no longer hold the
        // old value once the environment is modified.
        if (const char* old = std::getenv(name))
            previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }
    const char* name;
    // Empty when the variable was not set at all, which is different from set to an empty text:
    // the destructor then removes it again.
    std::optional<std::string> previous;
};

TEST_F(StartParamsTest, TheWebVariantTakesTheMachinesOwnServerOnlyWhereItsAuthorityIsSetUp)
{
    // Ends in a slash although the setting below has none, so the slash has to be added on the way
    // to RestUrl.
    const std::string local = "https://127.0.0.1:8443/";
    {
        // The desktop window of scripts/play: the local server and its authority are set.
        ScopedEnv url("ZESTREL_SERVER_URL", "https://127.0.0.1:8443");
        ScopedEnv authority("ZESTREL_SERVER_CA", "/tmp/ca.pem");
        InitWeb({});
        EXPECT_EQ(StartParams::RestUrl(), local) << "named by the setting";
        // The port is free and may be absent; it need not be the 8443 of the setting. A RESThost
        // in the record also wins over the setting.
        for (const std::string host : {"127.0.0.1:9000", "localhost:9000", "[::1]:9000", "127.0.0.1"}) {
            Warnings warnings;
            InitWeb({{"RESThost", "https://" + host + "/"}});
            EXPECT_EQ(StartParams::RestUrl(), "https://" + host + "/") << host;
            EXPECT_TRUE(warnings.lines.empty()) << host;
        }
        for (const std::string host : {"127.0.0.2:9000", "localhost.evil.example", "127.0.0.1:9000@evil.example"}) {
            Warnings warnings;
            InitWeb({{"RESThost", "https://" + host + "/"}});
            EXPECT_EQ(StartParams::RestUrl(), SERVER) << host;
        }
        Warnings warnings;
        InitWeb({{"RESThost", "http://127.0.0.1:9000/"}});
        EXPECT_EQ(StartParams::RestUrl(), SERVER) << "HTTPS only, loopback too";
    }
    {
        // A page, where no authority is set up: loopback is no allowed host.
        ScopedEnv url("ZESTREL_SERVER_URL", nullptr);
        // Both variables are removed, not merely left alone, so that values from the shell running
        // the tests can't change the outcome.
        ScopedEnv authority("ZESTREL_SERVER_CA", nullptr);
        Warnings warnings;
        InitWeb({{"RESThost", "https://127.0.0.1:9000/"}});
        EXPECT_EQ(StartParams::RestUrl(), SERVER);
        EXPECT_EQ(warnings.lines.size(), 1u);
        InitWeb({});
        EXPECT_EQ(StartParams::RestUrl(), SERVER);
    }
}

TEST_F(StartParamsTest, APageServedFromLoopbackTakesALoopbackServerAndAPageFromElsewhereDoesNot)
{
    ScopedEnv url("ZESTREL_SERVER_URL", nullptr);
    ScopedEnv authority("ZESTREL_SERVER_CA", nullptr);
    // The bridge is shared by the whole program and is put back by a plain statement at the end.
    // The checks in between are EXPECT ones, since an ASSERT would return early and leave this
    // page installed.
    const auto previous = engine::PageBridge::instance();
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    const struct {
        const char* pageHost; // null: the page cannot tell
        const char* restHost;
        bool taken;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1:9000", true},
        {"localhost", "LOCALHOST:9000", true},
        {"[::1]", "[::1]:9000", true},
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1", "127.0.0.1:", false},
        {"127.0.0.1", "127.0.0.1:123456", false},
        {"127.0.0.1", "127.0.0.1:90a", false},
        {"127.0.0.1", "127.0.0.2:9000", false},
        {"127.0.0.1", "localhost.evil.example", false},
        {"127.0.0.1", "127.0.0.1:9000@evil.example", false},
        {"127.0.0.1", "evil.example", false},
        {"games.example", "127.0.0.1:9000", false},
        {"127.0.0.1.evil.example", "127.0.0.1:9000", false},
        {"", "127.0.0.1:9000", false},
        {nullptr, "127.0.0.1:9000", false},
    };
    for (const auto& c : cases) {
        // A failing call stands for a page that can't tell its host, which must count as not
        // loopback, just as an empty answer does.
        if (c.pageHost)
            page->setResult("ZGame.pageHost", c.pageHost);
        else
            page->setFailure("ZGame.pageHost", "no such page function");
        Warnings warnings;
        InitWeb({{"RESThost", std::string("https://") + c.restHost + "/"}});
        const std::string label = std::string(c.pageHost ? c.pageHost : "(none)") + " -> " + c.restHost;
        // A taken address keeps its spelling: "LOCALHOST:9000" matches without regard to case but
        // is not rewritten.
        EXPECT_EQ(StartParams::RestUrl(), c.taken ? std::string("https://") + c.restHost + "/" : SERVER) << label;
        EXPECT_EQ(warnings.lines.size(), c.taken ? 0u : 1u) << label;
        // Otherwise a failure set for one row could still answer for the next, or for the plain
        // HTTP check after the loop.
        page->clearFailure("ZGame.pageHost");
    }
    // Plain HTTP stays refused, loopback page or not.
    page->setResult("ZGame.pageHost", "127.0.0.1");
    Warnings warnings;
    InitWeb({{"RESThost", "http://127.0.0.1:9000/"}});
    EXPECT_EQ(StartParams::RestUrl(), SERVER);
    engine::PageBridge::setInstance(previous);
}

} // namespace

namespace {

TEST_F(StartParamsTest, TheSocialNetworksAddressIsKeptOnlyAsPlainHttps)
{
    // Unlike the game server, this address is not tied to a list of hosts, but its form is checked
    // in the same way. Closing slashes are cut, all of them: "/api//" becomes "/api". What is
    // refused becomes an empty text.
    const struct {
        std::string value;
        std::string kept;
    } cases[] = {
        {"https://127.0.0.1:9443/", "https://127.0.0.1:9443"},
        {"https://social.example/api//", "https://social.example/api"},
        {"http://social.example/", ""},
        {"https://user@evil.example/", ""},
        {"https://social.example/x?next=evil", ""},
        {"https://social.example/../x", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        Warnings warnings;
        InitWeb({{"socialUrl", c.value}});
        EXPECT_EQ(StartParams::SocialUrl(), c.kept) << c.value;
        EXPECT_EQ(warnings.lines.size(), c.kept.empty() && !c.value.empty() ? 1u : 0u) << c.value;
    }
    ZestrelGame::SetIsMobile(true);
    StartParams::Init({{"socialUrl", "https://social.example"}});
    EXPECT_EQ(StartParams::SocialUrl(), "") << "the page's parameters are the web variant's";
}

} // namespace
