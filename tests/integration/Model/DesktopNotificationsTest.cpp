// The desktop's notification service in a private session bus: a listener owns the
// service's name and records every notification it is handed, so these tests see exactly
// what a player's desktop would show, and when.
#include "Common/GameOptions/DeviceData.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/DeviceClock.h"
#include "Model/GameDates.h"
#include "Model/LifeTimer.h"
#include "Model/LocalNotificationManager.h"
#include "Model/Notifications/DesktopNotificationService.h"
#include "ZestrelGame.h"
#include "engine/storage/StorageDirectories.h"

#include "engine/core/MainThreadPoll.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using nlohmann::json;

namespace {

// A child process whose standard output the test reads line by line.
struct Child {
    // Stays at -1 while no child runs. Stop signals only a pid above zero, because kill treats 0
    // and -1 as whole groups of processes.
    pid_t pid = -1;
    FILE* out = nullptr;

    void Start(const std::vector<std::string>& argv)
    {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid = fork();
        ASSERT_GE(pid, 0);
        // In the child the pipe's write end becomes standard output, and both original descriptors
        // are closed so that only the copy remains.
        if (pid == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
            std::vector<char*> args;
            for (const auto& arg : argv)
                args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            // Reached only when execvp fails. _exit skips the exit handlers and stream buffers
            // copied from the test process. The parent then reads end of file, and ReadLine
            // returns an empty string.
            _exit(127);
        }
        // The parent must give up its write end: while it stays open, a child that dies would
        // never produce end of file and ReadLine would block forever.
        close(pipeFds[1]);
        out = fdopen(pipeFds[0], "r");
    }
    // Blocks until a line or end of file arrives. A blank line and end of file both give an empty
    // string, and a line longer than 1023 characters comes back in pieces.
    std::string ReadLine()
    {
        char line[1024] = {};
        if (!out || !std::fgets(line, sizeof line, out))
            return {};
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }
    void Stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Waits for the child to end, so no zombie is left behind. The resets below make a
            // second Stop do nothing.
            waitpid(pid, nullptr, 0);
        }
        if (out)
            std::fclose(out);
        pid = -1;
        out = nullptr;
    }
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/desktop-notifications";
        std::filesystem::create_directories(folder);
        // One file a process: ctest runs these tests side by side, each with its own bus.
        sReceived = folder + "/received-" + std::to_string(getpid()) + ".jsonl";
        // Process ids are reused, so an earlier run may have left a file of this name; removing
        // one that is not there is no error.
        std::filesystem::remove(sReceived);
        // With --nofork the daemon stays the process whose pid Child holds, so Stop reaches it.
        // The address is printed to descriptor 1, which is the pipe.
        sBus.Start({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
        const std::string address = sBus.ReadLine();
        ASSERT_FALSE(address.empty()) << "dbus-daemon gave no address";
        // Must be set before the listener starts, since the listener inherits the environment and
        // so joins the same bus as this process.
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        sListener.Start({"/usr/bin/python3", ZESTREL_TEST_FIXTURE_DIR "/integration/Model/notification_listener.py",
            sReceived});
        // Holds the tests back until the listener has reported in.
        ASSERT_EQ(sListener.ReadLine(), "ready");
        ZestrelGame::sTranslations["en"] = ReadFile(ZESTREL_TEST_FIXTURE_DIR "/../assets/texts/en.txt");
    }
    static void TearDownTestSuite()
    {
        // The listener goes first, while the bus it is connected to still runs.
        sListener.Stop();
        sBus.Stop();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    void SetUp() override
    {
        const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/desktop-notifications/" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        ZestrelGame::SetIsMobile(true);
        // The sources read the fixture's members at each call, so Step moves time just by changing
        // them.
        DeviceClock::SetSteadySource([this] { return steady; });
        DeviceClock::SetUnixSource([this] { return unixNow; });
        auto& model = *GameDates::getInstance();
        model.user = std::make_shared<User>();
        model.user->life = 5;
        model.user->total_lives = 5;
        model.user->timestamp = 1'750'000'000;
        // The record file is shared by the tests of one process, so lines already there belong to
        // earlier tests.
        mSeen = Received().size();
    }
    void TearDown() override
    {
        GameDates::getInstance()->user.reset();
        // The lambdas hold this fixture's address and must be gone before it is destroyed.
        DeviceClock::SetSteadySource(nullptr);
        DeviceClock::SetUnixSource(nullptr);
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }

    // Every notification the desktop has shown so far, oldest first.
    static std::vector<json> Received()
    {
        std::vector<json> lines;
        std::ifstream in(sReceived);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(json::parse(line));
        return lines;
    }
    // Those shown since the test began.
    std::vector<json> New() const
    {
        auto all = Received();
        // With mSeen 2 and three lines recorded, only the third is returned. The min keeps the
        // start within the list should the file hold fewer lines than before.
        return {all.begin() + static_cast<long>(std::min(mSeen, all.size())), all.end()};
    }
    // Both clocks move on together, one frame of the timer after each step.
    void Step(LifeTimer& timer, double seconds)
    {
        // The clocks move before the frame, so the frame already sees the new time. Its own length
        // stays 1/60 s even when a whole day is stepped.
        steady += seconds;
        unixNow += seconds;
        timer.advanceTime(1.0 / 60);
    }
    // Compared as a whole object, so a record with an additional or missing field does not match.
    static json Shown(const std::string& titleKey, const std::string& bodyKey, int id)
    {
        return {{"app", DesktopNotificationService::APP_NAME}, {"summary", UtilFunctions::GetTranslatedString(titleKey)},
            {"body", UtilFunctions::GetTranslatedString(bodyKey)}, {"id", id}};
    }

    double steady = 100;
    double unixNow = 1'767'000'000;
    size_t mSeen = 0;
    static inline Child sBus;
    static inline Child sListener;
    static inline std::string sReceived;
};

TEST_F(DesktopNotificationsTest, TheThreeRemindersOfAStartAreShownWhenTheirDaysCome)
{
    LifeTimer timer;
    // Each query uses a fresh service object, so the schedule has to outlive any single instance.
    const json scheduled = DesktopNotificationService().Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    Step(timer, 2 * 86400);
    EXPECT_TRUE(New().empty()) << "nothing is due within two days";
    std::vector<int> ids;
    // The ids are taken now because shown entries leave the schedule. The index-by-index
    // comparison below also requires Scheduled to list them in due order.
    for (const json& entry : scheduled)
        ids.push_back(entry["id"].get<int>());
    // Eleven days on, one step a day: each reminder once, in due order, under its own id.
    for (int day = 0; day < 9; ++day)
        Step(timer, 86400);
    const auto shown = New();
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i]["id"], ids[i]);
        EXPECT_EQ(shown[i]["app"], DesktopNotificationService::APP_NAME);
        const std::string summary = shown[i]["summary"];
        // rfind with position 0 matches only at the very start, so this is a prefix test.
        EXPECT_EQ(summary.rfind("text not found", 0), std::string::npos) << "each title has its text";
    }
    EXPECT_TRUE(DesktopNotificationService().Scheduled().empty());
}

TEST_F(DesktopNotificationsTest, ALostLifeBringsTheLivesFullNoticeExactlyWhenTheLastLifeIsBack)
{
    auto& model = *GameDates::getInstance();
    const auto& timer = model.LifeTimerInstance();
    LocalNotificationManager::StoreNotificationsEnabled(true);
    // One life short of five, and one life takes 1800 s: after 1799 s the countdown reads 00:01,
    // and one second more restores it.
    model.user->life = 4;
    model.lostLevel(3, json::object());
    ASSERT_GT(model.user->time_act, 0);
    Step(*timer, 1799);
    EXPECT_TRUE(New().empty());
    EXPECT_EQ(model.life_time_text, "00:01");
    Step(*timer, 1);
    EXPECT_EQ(model.user->life, 5);
    EXPECT_EQ(New(), std::vector<json>{Shown("LocalNotifications/titleLifeFull", "LocalNotifications/bodyLifeFull",
                         LifeTimer::LIFE_FULL_NOTIFICATION_ID)});
    Step(*timer, 3600);
    EXPECT_EQ(New().size(), 1u) << "shown once";
}

// A game in the background draws no frames, but its main loop still polls its services:
// the lives-full notice comes at its time, not when the window is focused again.
TEST_F(DesktopNotificationsTest, TheLivesFullNoticeComesAtItsTimeWhileTheGameIsInTheBackground)
{
    auto& model = *GameDates::getInstance();
    const auto& timer = model.LifeTimerInstance();
    LocalNotificationManager::StoreNotificationsEnabled(true);
    model.user->life = 4;
    model.lostLevel(3, json::object());
    Step(*timer, 1);
    // Away: the clocks move on, no frame runs.
    steady += 1798;
    unixNow += 1798;
    // Takes the place of the timer's frame, which Step would have run. 1 + 1798 s have passed
    // here, one second short of the 1800.
    engine::MainThreadPoll::pollAll();
    EXPECT_TRUE(New().empty()) << "not before its time";
    steady += 1;
    unixNow += 1;
    engine::MainThreadPoll::pollAll();
    EXPECT_EQ(New(), std::vector<json>{Shown("LocalNotifications/titleLifeFull", "LocalNotifications/bodyLifeFull",
                         LifeTimer::LIFE_FULL_NOTIFICATION_ID)});
}

TEST_F(DesktopNotificationsTest, SwitchedOffTheDesktopGetsNothingEvenAfterARestartAndOnBringsItBack)
{
    LocalNotificationManager::StoreNotificationsEnabled(false);
    auto& model = *GameDates::getInstance();
    model.user->life = 2;
    // The wait for the next life counts from the present moment.
    model.user->time_act = model.LivesClock();
    {
        // A run started with the switch off: no reminder, no lives-full notice.
        LifeTimer timer;
        timer.SetLifeNotification();
        EXPECT_TRUE(DesktopNotificationService().Scheduled().empty());
        for (int day = 0; day < 11; ++day)
            Step(timer, 86400);
        EXPECT_TRUE(New().empty());
    }
    // Eleven days have passed on the clocks, so the lives and their starting time are set afresh.
    model.user->life = 2;
    model.user->time_act = model.LivesClock();
    LocalNotificationManager::StoreNotificationsEnabled(true);
    LifeTimer timer;
    timer.SetLifeNotification();
    // The three reminders of a start plus the lives-full notice.
    EXPECT_EQ(DesktopNotificationService().Scheduled().size(), 4u);
    // Three lives are missing, from 2 to 5, so the notice is due after 3 × 1800 = 5400 s, well
    // before any reminder. New still counts from the start of the test, so nothing from the
    // switched-off run may turn up late either.
    Step(timer, 3 * 1800);
    EXPECT_EQ(New(), std::vector<json>{Shown("LocalNotifications/titleLifeFull", "LocalNotifications/bodyLifeFull",
                         LifeTimer::LIFE_FULL_NOTIFICATION_ID)});
}

} // namespace
