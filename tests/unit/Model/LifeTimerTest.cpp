// The lives refill timer on a stepped clock: lives due, the refill period, the countdown
// text and the lives-full notification it keeps.
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/Utils/RandomSource.h"
#include "Model/DeviceClock.h"
#include "Model/GameDates.h"
#include "Model/LifeTimer.h"
#include "Model/LocalNotificationManager.h"
#include "ZestrelGame.h"
#include "engine/storage/StorageDirectories.h"

#include "RecordingNotificationService.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Time stands still unless a test changes steady or unixNow, so elapsed seconds are exact and no
// test has to wait.
class LifeTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test has its own folder, emptied first, so settings stored by another test or an
        // earlier run cannot leak in.
        folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/life-timer/" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        ZestrelGame::SetIsMobile(true);
        // Both sources capture the fixture, so TearDown must clear them before it is destroyed.
        DeviceClock::SetSteadySource([this] { return steady; });
        DeviceClock::SetUnixSource([this] { return unixNow; });
        auto& model = *GameDates::getInstance();
        model.user = std::make_shared<User>();
        model.user->total_lives = 5;
        model.user->timestamp = 1'700'000'000;
        model.life_time_text = "00:00";
        model.debug_log.clear();
    }
    void TearDown() override
    {
        GameDates::getInstance()->user.reset();
        DeviceClock::SetSteadySource(nullptr);
        DeviceClock::SetUnixSource(nullptr);
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }

    User& Player() { return *GameDates::getInstance()->user; }
    // Period starts are set relative to this clock, the same one the timer measures them against.
    double Now() const { return GameDates::getInstance()->LivesClock(); }
    const std::string& Text() const { return GameDates::getInstance()->life_time_text; }

    std::string folder;
    double steady = 5000;
    double unixNow = 1'800'000'000;
    RecordingServiceScope device;
};

struct ClockCase {
    const char* name;
    int lives;
    // Seconds from the period's start to now; negative when the lives clock is behind it.
    double intoPeriod;
    int livesAfter;
    // The period's start moves by whole periods of 1,800 s only, so the seconds already gone in
    // the current period are kept.
    double periodMovedBy;
    const char* text;
};

TEST_F(LifeTimerTest, EachFrameAddsTheLivesDueAndShowsTheCountdownToTheNext)
{
    // For 7,230 s, four periods give four lives and 30 s remain, so the countdown shows 1,800 - 30
    // = 29:30. A start 600 s in the future adds no life and shows 2,400 s, or 40:00. Reaching 5
    // lives still shows a running countdown in that frame.
    const ClockCase cases[] = {
        {"1,799 s into the period", 4, 1799, 4, 0, "00:01"},
        {"exactly 1,800 s", 4, 1800, 5, 1800, "30:00"},
        {"a few seconds in", 2, 5, 2, 0, "29:55"},
        {"two hours: four periods at once", 1, 7200, 5, 7200, "30:00"},
        {"two hours and a half minute", 1, 7230, 5, 7200, "29:30"},
        {"one and a half periods", 3, 2700, 4, 1800, "15:00"},
        {"clock 600 s behind the period's start", 3, -600, 3, 0, "40:00"},
    };
    for (const ClockCase& c : cases) {
        Player().life = c.lives;
        const double start = Now() - c.intoPeriod;
        Player().time_act = start;
        LifeTimer timer;
        // The frame time has no part in the result: lives and text follow from the clock and the
        // period's start.
        timer.advanceTime(1.0 / 60);
        EXPECT_EQ(Player().life, c.livesAfter) << c.name;
        EXPECT_DOUBLE_EQ(Player().time_act, start + c.periodMovedBy) << c.name;
        EXPECT_EQ(Text(), c.text) << c.name;
    }
}

TEST_F(LifeTimerTest, FullLivesEndTheCountdownOnTheFrameAfterTheLastLife)
{
    LifeTimer timer;
    // Ten hours with no life: twenty periods land at once, the next frame caps them.
    Player().life = 0;
    // 36,000 s / 1,800 s makes 20 lives, well above the total of 5. The surplus is visible for one
    // frame, until the next call cuts it and resets the period.
    Player().time_act = Now() - 36000;
    timer.advanceTime(0);
    EXPECT_EQ(Player().life, 20);
    timer.advanceTime(0);
    EXPECT_EQ(Player().life, 5);
    EXPECT_EQ(Player().time_act, 0);
    EXPECT_EQ(Text(), "00:00");
    // Full lives hold the period at 0 whatever set it meanwhile.
    Player().time_act = Now() - 100;
    timer.advanceTime(0);
    EXPECT_EQ(Player().time_act, 0);
    EXPECT_EQ(Text(), "00:00");
    EXPECT_EQ(Player().life, 5);
}

TEST_F(LifeTimerTest, TheCountdownFollowsTheSteppedClockSecondBySecond)
{
    Player().life = 4;
    Player().time_act = Now();
    LifeTimer timer;
    std::vector<std::string> texts;
    // The clock moves after the text is read, so the first text belongs to 0 s elapsed.
    for (int second = 0; second < 3; ++second) {
        timer.advanceTime(1);
        texts.push_back(Text());
        steady += 1;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"30:00", "29:59", "29:58"}));
    // The loop has already moved the clock by 3 s, so this brings it to exactly one full period.
    steady += 1800 - 3;
    timer.advanceTime(1);
    EXPECT_EQ(Player().life, 5);
    // Adding one life writes three log entries. The count is asserted first because the next line
    // reads entry 0.
    ASSERT_EQ(GameDates::getInstance()->debug_log.size(), 3u);
    EXPECT_EQ(GameDates::getInstance()->debug_log[0], "lives added: 1lives;");
}

struct NotificationCase {
    const char* name;
    int lives;
    double intoPeriod;
    bool periodStarted;
    // Seconds until the lives-full notice, or -1 for none.
    long long dueIn;
};

// The delay is the rest of the current period plus a full period for each further missing life.
// With 3 of 5 lives and 600 s gone, that is 1,200 + 1,800 = 3,000 s.
TEST_F(LifeTimerTest, TheLivesFullNoticeIsDueWhenTheLastMissingLifeArrives)
{
    const NotificationCase cases[] = {
        {"3 of 5, 600 s in", 3, 600, true, 3000},
        {"4 of 5, just started", 4, 0, true, 1800},
        {"0 of 5, 1,799 s in", 0, 1799, true, 1 + 4 * 1800},
        {"full lives", 5, 600, true, -1},
        {"lives missing but no period started", 2, 0, false, -1},
    };
    for (const NotificationCase& c : cases) {
        // Without this, a notice from an earlier case could be found in the cases that expect
        // none.
        device.service->scheduled.clear();
        Player().life = c.lives;
        // A start of 0 means that no period is running, so no due time can be worked out even
        // though lives are missing.
        Player().time_act = c.periodStarted ? Now() - c.intoPeriod : 0;
        LifeTimer timer;
        timer.SetLifeNotification();
        // Creating the timer schedules reminders as well, so the notice is looked up by its id and
        // not by position.
        const LocalNotification* notice = device.service->Find(LifeTimer::LIFE_FULL_NOTIFICATION_ID);
        if (c.dueIn < 0) {
            EXPECT_EQ(notice, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(notice, nullptr) << c.name;
        EXPECT_EQ(notice->delay, c.dueIn) << c.name;
        EXPECT_EQ(notice->actionData, "Some notification data to attach " + notice->title + " " + notice->body);
        EXPECT_FALSE(notice->title.empty());
    }
}

TEST_F(LifeTimerTest, TheSwitchOffSchedulesNothingAndItsChoiceOutlivesTheRun)
{
    // These values would normally produce a notice, so an empty schedule can only come from the
    // switch.
    Player().life = 2;
    Player().time_act = Now() - 600;
    // The choice has to be stored before the timer is created, because the constructor already
    // schedules the reminders.
    LocalNotificationManager::StoreNotificationsEnabled(false);
    {
        LifeTimer timer;
        EXPECT_TRUE(device.service->scheduled.empty()) << "no reminders while off";
        timer.SetLifeNotification();
        EXPECT_TRUE(device.service->scheduled.empty());
    }
    // The stored choice is what the next run reads.
    EXPECT_EQ(DeviceData::getObject(DeviceData::LOCAL_NOTIFICATIONS_OBJECT), nlohmann::json({{"enabled", false}}));
    LocalNotificationManager::StoreNotificationsEnabled(true);
    LifeTimer timer;
    // The lives-full notice is not among these three; it is added by the SetLifeNotification call
    // that follows.
    EXPECT_EQ(device.service->scheduled.size(), 3u) << "the three reminders";
    timer.SetLifeNotification();
    ASSERT_NE(device.service->Find(LifeTimer::LIFE_FULL_NOTIFICATION_ID), nullptr);
}

TEST_F(LifeTimerTest, EveryRunReplacesTheRemindersWithThreeDueInThreeFiveAndTenDays)
{
    int draws = 0;
    // Hours and variants drawn alternately: 0.05 -> 1, 0.95 -> 10.
    const double values[] = {0.05, 0.95, 0.95, 0.05, 0.42, 0.31};
    // The generator refers to local variables, so it is removed again before they go out of scope.
    RandomSource::SetGenerator([&] { return values[draws++ % 6]; });
    LocalNotificationManager manager;
    manager.localNotificationTitleTextFunc = [](int n) { return "title " + std::to_string(n); };
    manager.resetDefaultLocalNotifications();
    RandomSource::SetGenerator(nullptr);
    ASSERT_EQ(device.service->scheduled.size(), 3u);
    EXPECT_EQ(device.service->calls.front(), "setup");
    EXPECT_EQ(device.service->badge, 0);
    // Draws pair up as hour, then variant. Hours run from 11 to 20: 0.05 gives 11, 0.95 gives 20
    // and 0.42 gives 15. Variants run from 1 to 10: 0.95 gives 10, 0.05 gives 1 and 0.31 gives 4.
    const int days[] = {3, 5, 10};
    const int hours[] = {11, 20, 15};
    const int variants[] = {10, 1, 4};
    for (int i = 0; i < 3; ++i) {
        const LocalNotification& n = device.service->scheduled[static_cast<size_t>(i)];
        EXPECT_EQ(n.id, n.delay) << "a reminder is numbered by its delay";
        // The drawn hour is an hour of the local day, so the due moment is converted with the
        // machine's own time zone and the check holds in any zone.
        const std::time_t due = static_cast<std::time_t>(unixNow + static_cast<double>(n.delay));
        std::tm local{};
        localtime_r(&due, &local);
        EXPECT_EQ(local.tm_hour, hours[i]);
        // The fixed hour shifts the delay away from a whole number of days, so up to one day of
        // difference is allowed.
        EXPECT_NEAR(static_cast<double>(n.delay), days[i] * 86400.0, 86400.0);
        EXPECT_EQ(n.title, "title " + std::to_string(variants[i]));
        // Only the title function is set, so the body and ticker fall back to their fixed texts.
        EXPECT_EQ(n.body, "no body");
        EXPECT_EQ(n.tickerText, "no ticker text");
    }
}

} // namespace
