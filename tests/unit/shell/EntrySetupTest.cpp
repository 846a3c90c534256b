/*
 * Checks two pieces of start-up code: which platforms get a crash reporter and how it is
 * configured, and how WebStarter merges start parameters from a JSON file with name=value pairs.
 * The crash test drives static state in ZestrelGame and PlatformUtility, which has to be set
 * before each SetupCrashReporting call because the outcome depends on it. The parameter test
 * writes its own input file and reads it back.
 */
#include "Controllers/PlatformUtility.h"
#include "CrashReporting.h"
#include "WebStarter.h"
#include "ZestrelGame.h"
#include "reporting/HockeyAppReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(CrashReportingTest, ReporterPerPlatformWithTheAmazonTestFirst)
{
    struct Case {
        std::string os, brand;
        bool reporter;
        std::string versionCode;
    };
    // Version 1.2.3 gives 1 * 1000000 + 2 * 1000 + 3 = 1002003 on both Android rows, whatever the
    // brand. The iPhone row has a reporter but an empty version code, and Windows gets no reporter
    // at all.
    const std::vector<Case> cases = {
        {"Linux Android 13", "google", true, "1002003"},
        {"Linux Android 9", "Amazon", true, "1002003"},
        {"iPhone OS 16", "Apple", true, ""},
        {"Windows", "Acme", false, ""},
    };
    ZestrelGame::SetIsMobile(true);
    for (const Case& c : cases) {
        PlatformUtility::SetOSString(c.os);
        // The brand is captured by value, so the stored reader does not depend on the loop's row.
        PlatformUtility::SetDeviceReader([brand = c.brand]() {
            return std::optional<PlatformUtility::DeviceProperties>(PlatformUtility::DeviceProperties{brand, ""});
        });
        CrashReporting::SetupCrashReporting("com.zestrel.game", "1.2.3");
        const auto& reporter = CrashReporting::Reporter();
        if (!c.reporter) {
            EXPECT_EQ(reporter, nullptr) << c.os;
            continue;
        }
        ASSERT_NE(reporter, nullptr) << c.os;
        EXPECT_EQ(reporter->VersionCode(), c.versionCode) << c.os;
        EXPECT_EQ(reporter->StoreName(), "ZestrelLog");
        EXPECT_EQ(reporter->StoredMaximum(), 20);
        EXPECT_EQ(reporter->ApplicationId(), "com.zestrel.game");
    }
    // Both settings are static and would otherwise carry the last row into later tests of the same
    // process.
    PlatformUtility::SetOSString("");
    PlatformUtility::SetDeviceReader(nullptr);
}

TEST(WebStarterTest, ParamsFromAFileAndPairsThePairsWinning)
{
    const auto file = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "shell" / "params.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"environment": "test", "LocationAutoUnlock": 5, "mapId": null, "new_user": "1"})";
    // The pair replaces the file's "test" with "preview". "cdn=a=b" splits at the first equals
    // sign only, giving "a=b". The number 5 arrives as the text "5", and the null entry is left
    // out.
    const auto params = WebStarter::ReadParams(file.string(), {"environment=preview", "cdn=a=b"});
    EXPECT_EQ(params.at("environment"), "preview");
    EXPECT_EQ(params.at("LocationAutoUnlock"), "5");
    EXPECT_EQ(params.at("new_user"), "1");
    EXPECT_EQ(params.at("cdn"), "a=b");
    EXPECT_EQ(params.count("mapId"), 0u);

    EXPECT_THROW(WebStarter::ReadParams("/nonexistent/params.json", {}), std::invalid_argument);
    EXPECT_THROW(WebStarter::ReadParams("", {"novalue"}), std::invalid_argument);
    EXPECT_THROW(WebStarter::ReadParams("", {"=x"}), std::invalid_argument);
    // Opening the file again truncates it, and the temporary stream closes at the end of the
    // statement, so the reader sees just this text. It is valid JSON, but an array has no
    // parameter names.
    std::ofstream(file) << "[1, 2]";
    EXPECT_THROW(WebStarter::ReadParams(file.string(), {}), std::invalid_argument);
}

} // namespace
