/*
 * Checks small pure rules used around start-up with tables of inputs and expected results: the
 * logical stage size, the locale table, the numeric version code and the forced update decision.
 * The update tests build on each other, first the comparison of two version strings and then the
 * search through a server answer that depends on it. Only the locale test touches the disk,
 * writing two language files for the table to pick up.
 */
#include "Controllers/ForceUpdateCheck.h"
#include "CrashReporting.h"
#include "MobileStarter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(MobileStarterTest, LogicalStageHasAShortSideOf320)
{
    struct Case {
        int w, h, width, height;
    };
    // The short side becomes 320 and the long side is scaled by the same factor, then truncated.
    // For 1080x1920 the factor is 1080 / 320 = 3.375, and 1920 / 3.375 = 568.9 gives 568. For
    // 720x1281 it is 2.25, and 569.3 gives 569.
    const std::vector<Case> cases = {
        {1080, 1920, 320, 568},
        {2048, 1536, 426, 320},
        {1000, 1000, 320, 320},
        {640, 960, 320, 480},
        {960, 640, 480, 320},
        {1536, 2048, 320, 426},
        {720, 1281, 320, 569},
    };
    for (const Case& c : cases) {
        const auto size = MobileStarter::LogicalStageSize(c.w, c.h);
        EXPECT_EQ(size.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(size.height, c.height) << c.w << "x" << c.h;
    }
}

TEST(MobileStarterTest, LocaleTableHoldsTheSeventeenLanguages)
{
    const std::filesystem::path dir = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "shell" / "locale";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.txt") << "{{HUD/score}}=Score\n";
    std::ofstream(dir / "de.txt") << "{{HUD/score}}=Punkte\n";
    const auto table = MobileStarter::LocaleTable(dir.string());
    const std::vector<std::string> codes = {"cs", "da", "de", "en", "es", "fi", "fr", "it", "nb", "nl", "nn", "pl",
        "pt", "ro", "ru", "sv", "tr"};
    // Just two files were written, yet all the languages must be present: a language without a
    // file maps to empty text, as the check on "tr" shows.
    ASSERT_EQ(table.size(), codes.size());
    for (const std::string& code : codes)
        EXPECT_EQ(table.count(code), 1u) << code;
    EXPECT_EQ(table.at("en"), "{{HUD/score}}=Score\n");
    EXPECT_EQ(table.at("de"), "{{HUD/score}}=Punkte\n");
    EXPECT_EQ(table.at("tr"), "");
}

TEST(CrashReportingTest, VersionCodePadsMinorAndPatch)
{
    // Minor and patch take three digits each while major keeps its own length: 2.15.110 becomes 2,
    // 015, 110, and 10.100.1 becomes 10, 100, 001.
    const std::vector<std::pair<std::string, std::string>> cases = {{"1.2.3", "1002003"}, {"2.15.110", "2015110"},
        {"1.0.0", "1000000"}, {"10.100.1", "10100001"}};
    for (const auto& [version, code] : cases)
        EXPECT_EQ(CrashReporting::VersionCode(version), code) << version;
}

TEST(ForceUpdateCheckTest, ComparesMajorMinorPatchInOrder)
{
    struct Case {
        std::string installed, server;
        bool newer;
    };
    // The first differing part decides, so 1.3.9 beats 1.2.10 although 10 is greater than 9. Parts
    // compare as numbers. An installed "1.2" is older than "1.2.1". A server version with a
    // malformed part never counts as newer: "1.x.9", "1.0.1beta", "1..1" and a leading space all
    // give false.
    const std::vector<Case> cases = {
        {"1.3.9", "1.2.10", false},
        {"1.9.5", "2.0.4", true},
        {"1.2.3", "1.2.3", false},
        {"1.2.3", "1.2.4", true},
        {"1.2.3", "1.3.0", true},
        {"1.2.3", "1.2.2", false},
        {"2.0.0", "1.99.99", false},
        {"1.2.3", "1.2", false},
        {"1.2", "1.2.1", true},
        {"1.2.3", "x.y.z", false},
        {"1.2.3", "", false},
        {"1.0.0", "1.x.9", false},
        {"1.0.0", "1.0.1beta", false},
        {"1.0.0", "1..1", false},
        {"1.0.0", " 2.0.0", false},
        {"1.0.0", "1.0.1.7", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForceUpdateCheck::IsNewer(c.installed, c.server), c.newer) << c.installed << " vs " << c.server;
}

TEST(ForceUpdateCheckTest, OnlyForceUpdatePromotionsOfThePlatformCount)
{
    // Builds one promotion entry; its fields sit in a "properties" object of their own, inside the
    // "properties" list of the answer.
    const auto promo = [](const std::string& platform, const std::string& title, const std::string& app) {
        return nlohmann::json{{"properties", {{"platform", platform}, {"title", title}, {"app", app}}}};
    };
    struct Case {
        nlohmann::json answer;
        bool forces;
    };
    // The title must match exactly, so a capital F or a trailing space rules an entry out. Against
    // the installed 1.3.9, app 1.2.10 is not newer but 1.3.10 is, although it sorts lower as text.
    // An iOS entry ahead of the Android one neither counts nor ends the search. The last three
    // answers have the wrong shape and must give false without an exception.
    const std::vector<Case> cases = {
        {{{"properties", {promo("android", "force update", "1.4.0")}}}, true},
        {{{"properties", {promo("ios", "force update", "1.4.0")}}}, false},
        {{{"properties", {promo("android", "Force update", "1.4.0")}}}, false},
        {{{"properties", {promo("android", "force update ", "1.4.0")}}}, false},
        {{{"properties", {promo("android", "force update", "1.2.10")}}}, false},
        {{{"properties", {promo("ios", "force update", "9.0.0"), promo("android", "force update", "1.3.10")}}}, true},
        {{{"properties", nlohmann::json::array({nlohmann::json{{"other", 1}}, 5})}}, false},
        {{{"properties", "none"}}, false},
        {nlohmann::json::array(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForceUpdateCheck::AnswerForcesUpdate(c.answer, "android", "1.3.9"), c.forces) << c.answer.dump();
}

} // namespace
