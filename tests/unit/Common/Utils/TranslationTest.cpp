/*
 * Covers text lookup with its language choice, then a range of string, time, file name, logging
 * and rectangle helpers. The lookup tests share a fixture that swaps in a small translation table
 * and controls the platform name and the locale through hooks. The remaining tests stand alone,
 * but several replace global hooks, the page bridge or the log sink and put them back before they
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Common/GameOptions/StartParams.h"
#include "Common/Utils/ServiceHooks.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/PlatformUtility.h"
#include "ZestrelGame.h"
#include "engine/bridge/PageBridge.h"
#include "engine/core/Log.h"

namespace {

// Gives its tests a known translation table, platform and locale, and puts the previous table back
// afterwards, since these settings are global.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSaved = ZestrelGame::sTranslations;
        ServiceHooks::Reset();
        PlatformUtility::SetOSString("iPhone OS 16");
        // The entries mix three line endings, a repeated key, a second equals sign, a key quoted
        // inside another text and a last line without an ending, so that LookupTable can reach
        // each parsing branch.
        ZestrelGame::sTranslations = {
            {"en",
             "{{HUD/score}}=Score\r\n"
             "{{BuyLifePopup/buyButton}}=Buy a life for {0} Gold\n"
             "{{Twice/key}}=first\n"
             "{{Twice/key}}=second\n"
             "{{Pair/text}}={0} and {0} or {1}\r"
             "{{Cut/here}}=left=right\n"
             "{{Goals/CollectGingersTitle}}=Goals/CollectGingersTitle\n"
             "{{Ref/inner}}=see Ref/in\n"
             "{{Last/line}}=no newline"},
            {"ru", "{{HUD/score}}=Очки\n"},
            {"de", "{{HUD/score}}=Punkte\n"},
            {"tr", "{{HUD/score}}=Skor\n"},
        };
    }
    void TearDown() override
    {
        ZestrelGame::sTranslations = mSaved;
        ServiceHooks::Reset();
        PlatformUtility::SetOSString("");
    }
    void Locale(const std::string& code)
    {
        // The code is captured by value because the hook is called after this method has returned.
        ServiceHooks::Get().userLocale = [code] { return code; };
    }

    std::map<std::string, std::string> mSaved;
};

} // namespace

TEST_F(TranslationTest, LookupTable)
{
    struct Case {
        std::string key;
        // Replacements by position: the first fills {0}, the second {1}.
        std::vector<std::string> args;
        std::string expected;
    };
    // Text found nowhere gives "text not found"; text present without its full marker, like HUD/sc
    // inside HUD/score, gives "error parse string". A marker occurring twice yields the key
    // itself. A value ends at a line ending or a second equals sign. An argument replaces the
    // first occurrence of its placeholder and no later one, missing arguments leave placeholders
    // standing, and surplus ones are ignored.
    const std::vector<Case> cases = {
        {"HUD/score", {}, "Score"},
        {"HUD/sc", {}, "error parse string"},
        {"HUD/lives", {}, "text not found"},
        {"Twice/key", {}, "Twice/key"},
        {"BuyLifePopup/buyButton", {"9"}, "Buy a life for 9 Gold"},
        {"BuyLifePopup/buyButton", {}, "Buy a life for {0} Gold"},
        {"Pair/text", {"x"}, "x and {0} or {1}"},
        {"Pair/text", {"x", "y", "unused"}, "x and {0} or y"},
        {"Cut/here", {}, "left"},
        {"Goals/CollectGingersTitle", {}, "Goals/CollectGingersTitle"},
        {"Ref/in", {}, "error parse string"},
        {"Last/line", {}, "no newline"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilFunctions::GetTranslatedString(c.key, c.args), c.expected) << c.key;
    }
}

TEST_F(TranslationTest, ThreeMarkersAreAParseError)
{
    // Two markers return the key, but three are reported as an error.
    ZestrelGame::sTranslations["en"] = "{{A/b}}=1\n{{A/b}}=2\n{{A/b}}=3\n";
    EXPECT_EQ(UtilFunctions::GetTranslatedString("A/b"), "error parse string");
}

TEST_F(TranslationTest, MarkerWithoutEqualsSignDoesNotFail)
{
    ZestrelGame::sTranslations["en"] = "{{A/b}} no sign";
    EXPECT_EQ(UtilFunctions::GetTranslatedString("A/b"), "error parse string");
}

TEST_F(TranslationTest, LanguageChoice)
{
    // No locale has been set at this point, so English is the default.
    EXPECT_EQ(UtilFunctions::CurrentLanguage(), "en");
    Locale("ru");
    EXPECT_EQ(UtilFunctions::GetTranslatedString("HUD/score"), "Очки");
    Locale("tr");
    // A Turkish table exists, yet the language is not among those served, so the English text is
    // used.
    EXPECT_EQ(UtilFunctions::GetTranslatedString("HUD/score"), "Score");
    Locale("fr");  // served, but no table
    EXPECT_EQ(UtilFunctions::CurrentLanguage(), "en");
    Locale("de");
    EXPECT_EQ(UtilFunctions::GetTranslatedString("HUD/score"), "Punkte");
    PlatformUtility::SetOSString("Android 13");
    // The locale is still German; the change of platform alone brings the English text back.
    EXPECT_EQ(UtilFunctions::GetTranslatedString("HUD/score"), "Score");
}

TEST_F(TranslationTest, NoTableForTheLanguage)
{
    ZestrelGame::sTranslations.clear();
    EXPECT_EQ(UtilFunctions::GetTranslatedString("HUD/score"), "text not found");
}

TEST(UtilFunctions, LocationByLevel)
{
    // A location spans 15 levels, so 15 is the last of location 1 and 16 the first of location 2.
    // Level 0 still maps to location 1.
    const std::pair<int, int> cases[] = {{1, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3}, {0, 1}};
    for (auto [level, location] : cases) {
        EXPECT_EQ(UtilFunctions::GetLocationByLevel(level), location) << level;
    }
}

TEST(UtilFunctions, URLFileName)
{
    EXPECT_EQ(UtilFunctions::GetURLFileName(std::string("sounds/music%20one.mp3")), "music one");
    EXPECT_EQ(UtilFunctions::GetURLFileName(std::string("a\\b\\c.tar.gz")), "c.tar");
    EXPECT_EQ(UtilFunctions::GetURLFileName(std::filesystem::path("/x/y/Sounds/ElementFall_3.mp3")), "ElementFall_3");
    // The name stops at the last dot that a word character follows; with no such dot after the
    // last separator an earlier separator (or the start) opens the name.
    const std::pair<const char*, const char*> cases[] = {{"a/b.c/d", "b"}, {"dir/.mp3", "dir/"},
        {"sfx.mp3?v=2", "sfx"}, {"one.two.", "one"}, {"a\\b/c.x", "c"}};
    for (auto [text, name] : cases) {
        EXPECT_EQ(UtilFunctions::GetURLFileName(std::string(text)), name) << text;
    }
    // These fail because no name precedes the dot, no word character follows it, or there is no
    // dot at all.
    for (const char* text : {".mp3", "x/y.-", "", "x/"}) {
        EXPECT_THROW(UtilFunctions::GetURLFileName(std::string(text)), std::invalid_argument) << text;
    }
    try {
        UtilFunctions::GetURLFileName(std::string("readme"));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Could not extract name from String 'readme'");
    }
}

TEST(UtilFunctions, SmallConversions)
{
    EXPECT_EQ(UtilFunctions::SecondsToDateFormat(59), "00m 59s");
    EXPECT_EQ(UtilFunctions::SecondsToDateFormat(249), "04m 09s");
    // The two largest units are shown and the rest is dropped: 3661 seconds is 1h 01m with one
    // second lost. The trailing space belongs to the result.
    EXPECT_EQ(UtilFunctions::SecondsToDateFormat(3661), "1h 01m ");
    EXPECT_EQ(UtilFunctions::SecondsToDateFormat(90061), "1d 1h ");
    EXPECT_EQ(UtilFunctions::SecondsToDateFormat(2 * 86400 + 59), "2d 0h ");
    EXPECT_EQ(UtilFunctions::doubleDigitFormat(7), "07");
    EXPECT_EQ(UtilFunctions::doubleDigitFormat(12), "12");
    EXPECT_FALSE(UtilFunctions::StringContainsLetter("123456"));
    EXPECT_TRUE(UtilFunctions::StringContainsLetter("12a4"));
    // Accented letters do not count as letters here.
    EXPECT_FALSE(UtilFunctions::StringContainsLetter("éàü"));
}

TEST(UtilFunctions, TexturesSequenceRunsEitherWay)
{
    std::vector<std::string> asked;
    // Records the requested names and returns a null texture; the null results still take up
    // places in the vector, as the sizes below show.
    ServiceHooks::Get().mainResourceTexture = [&](const std::string& name) {
        asked.push_back(name);
        return std::shared_ptr<engine::Texture>();
    };
    auto down = UtilFunctions::GetTexturesVectorFromResources(3, 1, "a");
    EXPECT_EQ(asked, (std::vector<std::string>{"a3", "a2", "a1"}));
    EXPECT_EQ(down.size(), 3U);
    asked.clear();
    // With a target vector given, the new texture is appended: 3 + 1 = 4.
    UtilFunctions::GetTexturesVectorFromResources(1, 1, "a", &down);
    EXPECT_EQ(asked, std::vector<std::string>{"a1"});
    EXPECT_EQ(down.size(), 4U);
    // The hook refers to the local list of names, so it must be gone before that list is
    // destroyed.
    ServiceHooks::Reset();
}

TEST(UtilFunctions, UserScoresLogIsRaisedWithItsEntries)
{
    // Entries accumulate in shared state and repeats are kept; each is closed with a semicolon in
    // the raised message.
    UtilFunctions::AddUserScoresLog("value set!");
    UtilFunctions::AddUserScoresLog("value set!");
    try {
        UtilFunctions::SendUserScoresLog();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "[SendUserScoresLog] = value set!;value set!;");
    }
}

TEST(UtilFunctions, WriteLogTouchesNoFileOutsideLocalBuilds)
{
    const auto dir = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "utils" / "write-log";
    // A file left by an earlier run would make the check below fail.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ServiceHooks::Get().applicationStorageDirectory = [dir] { return dir.string(); };
    // In a local build the check below would not apply, so the test stops here instead.
    ASSERT_FALSE(StartParams::IsLocalBuild());
    UtilFunctions::WriteLog("skipped");
    EXPECT_FALSE(std::filesystem::exists(dir / "default_log.txt"));
    ServiceHooks::Reset();
}

namespace {

// A hosting page whose trace function fails.
class FailingPage : public engine::PageBridge {
public:
    // Claiming to be available makes the trace try the page before falling back.
    bool available() const override { return true; }
    nlohmann::json call(const std::string& function, const nlohmann::json& arguments) override
    {
        // The call is noted before the throw, so the test can tell a failed attempt from one that
        // was not made.
        calls.push_back(function + ":" + arguments[0].get<std::string>());
        throw std::runtime_error("no such function");
    }
    void addCallback(const std::string&, Function) override {}
    void removeCallback(const std::string&) override {}
    std::string documentCookie() override { return ""; }
    void setDocumentCookie(const std::string&) override {}
    bool cookiesEnabled() override { return false; }
    std::vector<std::string> calls;
};

} // namespace

TEST(UtilFunctions, TraceFallsBackWhenThePageFails)
{
    auto page = std::make_shared<FailingPage>();
    engine::PageBridge::setInstance(page);
    std::vector<std::string> lines;
    auto previous = engine::Log::setSink([&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    EXPECT_NO_THROW(UtilFunctions::traceOnCanvas("hi"));
    // The sink writes to a local vector, so the previous one returns before the checks and before
    // the vector goes away.
    engine::Log::setSink(previous);
    engine::PageBridge::setInstance(nullptr);
    EXPECT_EQ(page->calls, std::vector<std::string>{"ZGame.utils.trace:hi"});
    EXPECT_EQ(lines, std::vector<std::string>{"hi"});
}

TEST(UtilFunctions, TwoRectsBoundsMayWriteIntoAnInput)
{
    engine::Rectangle a(0, 10, 5, 5);
    const engine::Rectangle b(-2, 12, 4, 10);
    // The result overwrites an input, so the far edges must be taken first: left -2, top 10, right
    // 5 and bottom 22 give width 7 and height 12. Storing the new left first would shift the right
    // edge of a.
    UtilFunctions::TwoRectsBounds(a, b, a);
    EXPECT_EQ(a, engine::Rectangle(-2, 10, 7, 12));
}
