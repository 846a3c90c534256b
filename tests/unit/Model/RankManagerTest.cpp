// The rate-the-app state: when the player may be asked, and what his answers store.
#include "Common/GameOptions/DeviceData.h"
#include "Controllers/PlatformUtility.h"
#include "Model/DeviceClock.h"
#include "Model/RankManager.h"
#include "ZestrelGame.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/StorageDirectories.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <optional>

using nlohmann::json;

namespace {

// Each test works in a storage folder of its own and on a clock that it moves by assigning to now.
// Answers come from the manager while records are read straight from DeviceData, so a right answer
// with a wrong stored record still fails.
class RankManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/rank-manager/" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A record left by an earlier run would otherwise be loaded as the player's answer.
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        // The lambda reads now at the moment of the call, so a test moves the clock by a plain
        // assignment. It holds this, which is why TearDown has to remove the source before the
        // fixture is destroyed.
        DeviceClock::SetUnixSource([this] { return now; });
    }
    void TearDown() override
    {
        DeviceClock::SetUnixSource(nullptr);
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }
    // Acts as a new run of the game: the singleton drops what it holds and reads storage again.
    // Passing nullopt writes nothing but also erases nothing, so a test that wants no record must
    // delete it first.
    RankManager& Fresh(const std::optional<json>& record)
    {
        if (record)
            DeviceData::setObject(DeviceData::RANKING_SHARED_OBJECT, *record);
        RankManager::getInstance()->ReloadForTests();
        return *RankManager::getInstance();
    }
    json Stored() const { return DeviceData::getObject(DeviceData::RANKING_SHARED_OBJECT); }

    std::string folder;
    double now = 1'800'000'000.25;
};

TEST_F(RankManagerTest, MayThePlayerBeAskedNow)
{
    struct Case {
        const char* name;
        std::optional<json> record;
        double secondsLater;
        bool answer;
        // What the record holds after the check, or null when nothing was stored.
        json after;
    };
    // 180 days of 86,400 s are 15,552,000 s, so a mark placed here is due exactly at now. The .25
    // fraction is exact in a double, which lets the boundary row compare without rounding error.
    const double mark = 1'800'000'000.25 - 15'552'000;
    const Case cases[] = {
        {"no record", std::nullopt, 0, true, nullptr},
        {"later, one second short of 180 days", json{{"propose_later", true}, {"later_ts", mark + 1}}, 0, false,
            json{{"propose_later", true}, {"later_ts", mark + 1}}},
        {"later, 180 days on", json{{"propose_later", true}, {"later_ts", mark}}, 0, true,
            json{{"propose_later", false}, {"later_ts", mark}}},
        {"later without its mark", json{{"propose_later", true}}, 0, true, json{{"propose_later", false}}},
        {"never", json{{"never_purpose", true}}, 0, false, json{{"never_purpose", true}}},
        {"never and later together", json{{"never_purpose", true}, {"propose_later", true}}, 0, false,
            json{{"never_purpose", true}, {"propose_later", true}}},
    };
    for (const Case& c : cases) {
        // The rows share one folder, so the record of the row before has to go, above all for the
        // row without a record.
        DeviceData::deleteObject(DeviceData::RANKING_SHARED_OBJECT);
        RankManager& manager = Fresh(c.record);
        EXPECT_EQ(manager.checkRatingPropose(), c.answer) << c.name;
        // The check itself can write: once the wait is over it turns propose_later to false and
        // leaves later_ts as it was. A refusal leaves the record untouched.
        EXPECT_EQ(Stored(), c.after) << c.name;
    }
}

TEST_F(RankManagerTest, LaterWaitsExactly180DaysThenAsksAgainEveryTime)
{
    DeviceData::deleteObject(DeviceData::RANKING_SHARED_OBJECT);
    RankManager& manager = Fresh(std::nullopt);
    manager.rateLater();
    EXPECT_EQ(Stored(), (json{{"propose_later", true}, {"later_ts", now}}));
    const double start = now;
    // One second short of 180 days still refuses; two lines on, the full 15,552,000 s is enough.
    now = start + 15'551'999;
    EXPECT_FALSE(manager.checkRatingPropose());
    now = start + 15'552'000;
    EXPECT_TRUE(manager.checkRatingPropose());
    EXPECT_TRUE(manager.checkRatingPropose()) << "the flag was cleared";
    // The answer survives a new run.
    manager.neverProposeToRate();
    // Nothing is deleted before this reload, so the refusal must come from the stored record and
    // not from the manager's memory.
    EXPECT_FALSE(Fresh(std::nullopt).checkRatingPropose());
}

TEST_F(RankManagerTest, TheRatePageOpensTheStoreAndClosesTheQuestionForGood)
{
    DeviceData::deleteObject(DeviceData::RANKING_SHARED_OBJECT);
    const std::string opened = folder + "/opened.txt";
    std::filesystem::create_directories(folder);
    const std::string launcher = folder + "/open.sh";
    {
        std::FILE* script = std::fopen(launcher.c_str(), "w");
        // The doubled percent signs leave a single %s for the shell's printf. The script writes
        // its first argument, the address, to the file without a line end.
        std::fprintf(script, "#!/bin/sh\nprintf '%%s' \"$1\" > '%s'\n", opened.c_str());
        std::fclose(script);
        // The script needs the execute permission before it can serve as a launcher.
        std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    }
    // The launcher is shared by the whole process, so the old one is put back as soon as the page
    // was opened.
    const std::string saved = engine::UrlOpener::launcher();
    engine::UrlOpener::setLauncher(launcher);
    bool handled = false;
    std::error_code ignored;
    RankManager& manager = Fresh(std::nullopt);
    manager.openRatePage([&] {
        handled = true;
        EXPECT_EQ(Stored(), (json{{"never_purpose", true}})) << "stored before the handler runs";
    });
    engine::UrlOpener::setLauncher(saved);
    EXPECT_TRUE(handled);
    // With an error code, file_size returns the largest uintmax_t for a missing file instead of
    // throwing. The loop waits at most 500 times 10 ms, about 5 s, for the script to create it.
    for (int wait = 0; wait < 500 && std::filesystem::file_size(opened, ignored) == static_cast<std::uintmax_t>(-1); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell's redirection creates the file before printf fills it, so a file that exists may
    // still be empty for a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream page(opened);
    std::string address;
    std::getline(page, address);
    EXPECT_EQ(address, manager.StorePage()) << "the launcher was handed the store page";
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(manager.StorePage().rfind("https://", 0), 0u);
    EXPECT_EQ(manager.StorePage().find(".debug"), std::string::npos);
    EXPECT_FALSE(manager.checkRatingPropose());
}

TEST_F(RankManagerTest, TheStorePagesAreEachStoresReviewPage)
{
    const struct {
        const char* os;
        const char* pathAndQuery;
    } pages[] = {
        {"iPhone OS 16.1", "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?onlyLatestVersion=true&type=Purple+Software&id="},
        {"Linux 5.10 Android", "/store/apps/details?id="},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.os);
        // The OS string selects the store and is process-wide, so it is set before the address is
        // asked for and restored after the loop.
        PlatformUtility::SetOSString(page.os);
        const std::string address = Fresh(std::nullopt).StorePage();
        EXPECT_NE(address.find(page.pathAndQuery), std::string::npos) << address;
    }
    PlatformUtility::SetOSString(engine::DeviceProfile::current().osString());
}

} // namespace
