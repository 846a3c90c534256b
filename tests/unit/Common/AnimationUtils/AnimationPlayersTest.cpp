/*
 * Steps animation players by hand and checks which frames they report and when they end. Small XML
 * tables supply the tracks; a player is bound to a track, started with a delay, a duration and a
 * callback, and then advanced, with the callback writing down each report. The single-player tests
 * find their tracks through a global slot that the fixture fills and clears, while the group tests
 * pass their data in directly. Together they pin down the timing rules, the calls allowed from
 * inside a callback, and the exact fatal messages for misuse.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/AnimationUtils/MultipleAnimation.h"
#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Utils/UtilFunctions.h"
#include "unit/Common/FatalText.h"
#include "ZestrelGame.h"

namespace {

std::shared_ptr<AllAnimationsData> Table(const std::string& xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    auto data = std::make_shared<AllAnimationsData>();
    data->InitAll(doc.document_element());
    return data;
}

// Times of the frames of a track, as x values so reports are easy to read.
std::string Track(const std::string& name, const std::vector<double>& times, double delay = 0, double duration = 1)
{
    std::string xml = "<SSA swcName=\"" + name + "\"><Name value=\"" + name + "\"/><DefaultDelay value=\""
        + std::to_string(delay) + "\"/><DefaultDuration value=\"" + std::to_string(duration) + "\"/>";
    // Each frame's x repeats its time, and to_string writes six decimals, so 0.9995 is kept as
    // 0.999500.
    for (double t : times) {
        xml += "<F t=\"" + std::to_string(t) + "\" x=\"" + std::to_string(t) + "\"/>";
    }
    return xml + "</SSA>";
}

using unittest::FatalText;

// Records each report as the frame time, or "end".
struct Recorder {
    // An entry is cut to five characters, not rounded, so the frame at 0.9995 appears as "0.999".
    // A "!" is added when the player is already inactive during the call.
    std::vector<std::string> reports;
    SingleAnimation::Callback Callback()
    {
        // The callback holds a pointer to this recorder, which must therefore outlive the player's
        // use of it.
        return [this](SingleAnimation& player, const AnimationFrameData* frame) {
            reports.push_back((frame ? std::to_string(frame->time).substr(0, 5) : std::string("end"))
                              + (player.IsActive() ? "" : "!"));
        };
    }
};

class PlayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mTable = Table("<R>" + Track("T", {0, 0.5, 1}) + Track("Short", {0.2, 0.6}) + Track("None", {})
                       + Track("Late", {0.5, 0.9995}) + "</R>");
        // InitFromGlobalPool looks its track up in this slot, so it has to be filled before a
        // player is bound.
        ZestrelGame::Slots().allAnimationsData = mTable;
    }
    // The slot is global to the process; clearing it keeps this table from reaching later tests.
    void TearDown() override { ZestrelGame::Slots().allAnimationsData = nullptr; }

    std::shared_ptr<AllAnimationsData> mTable;
};

} // namespace

TEST_F(PlayersTest, StepRulesTable)
{
    struct Case {
        std::string name;
        std::string track;
        double delay;
        double duration;
        std::vector<double> steps;
        // One entry per step: the report of that step, "-" for none. "!" marks a report
        // made while the player was already inactive.
        std::vector<std::string> expected;
    };
    // A report names the frame ahead, not the one reached. With T (0, 0.5, 1) and no delay,
    // progress 0 reports 0.5, progress 0.5 reports 1, and nothing is reported in between. In the
    // overshoot row the delay is 0.5 and the steps 0.3, so the second step leaves progress 0.1,
    // then come 0.4, 0.7 and 1.0. A track also ends on reaching its last frame, or at progress
    // 0.999 even though Late's last frame is at 0.9995.
    const std::vector<Case> cases = {
        {"delay runs out exactly", "T", 0.5, 1, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
         {"-", "0.500", "-", "1.000", "-", "end!"}},
        {"overshoot of the delay counts alone", "T", 0.5, 1, {0.3, 0.3, 0.3, 0.3, 0.3},
         {"-", "0.500", "-", "1.000", "end!"}},
        {"zero step right after start", "T", 0, 1, {0, 1}, {"0.500", "end!"}},
        {"one long step gives only the end", "T", 0.2, 1, {5}, {"end!"}},
        {"crossed frames are not reported", "T", 0, 1, {0.6, 0.4}, {"1.000", "end!"}},
        {"track ends at its last frame", "Short", 0, 1, {0.1, 0.2, 0.3}, {"0.200", "0.600", "end!"}},
        {"no frames ends after the delay", "None", 0.1, 1, {0.05, 0.05}, {"-", "end!"}},
        {"0.998 is not yet the end", "Late", 0, 1, {0.5, 0.498, 0.001}, {"0.999", "-", "end!"}},
        {"progress exactly 1 ends", "Late", 0, 2, {1, 1}, {"0.999", "end!"}},
    };
    for (const Case& c : cases) {
        SingleAnimation player;
        player.InitFromGlobalPool(c.track);
        Recorder recorder;
        player.Start(c.delay, c.duration, recorder.Callback());
        EXPECT_TRUE(player.IsActive());
        std::vector<std::string> got;
        for (double step : c.steps) {
            const size_t before = recorder.reports.size();
            player.advanceTime(step);
            // A step gives one report at most, even when it crosses several frames; this is what
            // lets each step be matched with one expected entry.
            ASSERT_LE(recorder.reports.size(), before + 1) << c.name;
            got.push_back(recorder.reports.size() > before ? recorder.reports.back() : "-");
        }
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_FALSE(player.IsActive()) << c.name;
        player.advanceTime(1);
        EXPECT_EQ(got.size(), c.steps.size());
    }
}

TEST_F(PlayersTest, StartChecks)
{
    SingleAnimation player;
    player.InitFromGlobalPool("T");
    Recorder recorder;
    // Zero is a valid delay but not a valid duration.
    const struct {
        double delay, duration;
        bool callback;
        std::string message;
    } cases[] = {
        {-0.5, 1, true, "SingleAnimation::Start - wrong animation delay: -0.5"},
        {0, 0, true, "SingleAnimation::Start - wrong animation duration: 0"},
        {0, -2, true, "SingleAnimation::Start - wrong animation duration: -2"},
        {0, 1, false, "SingleAnimation::Start - callbackFunc must not be null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FatalText([&] { player.Start(c.delay, c.duration, c.callback ? recorder.Callback() : nullptr); }),
                  "[Error] " + c.message + ";l=0");
        // A refused Start leaves the player idle, so the same player can serve every row and still
        // start properly afterwards.
        EXPECT_FALSE(player.IsActive());
    }
    player.Start(0, 1, recorder.Callback());
    EXPECT_EQ(FatalText([&] { player.Start(0, 1, recorder.Callback()); }),
              "[Error] SingleAnimation::Start - called when is active;l=0");
    EXPECT_EQ(FatalText([&] { player.InitFromGlobalPool("T"); }),
              "[Error] SingleAnimation::InitFromReference - instance is already initialized;l=0");
    // A fresh player is needed here: the first one is already bound and would fail with the other
    // message.
    SingleAnimation missing;
    EXPECT_EQ(FatalText([&] { missing.InitFromGlobalPool("Nope"); }),
              "[Error] AllAnimationsData::GetSingleAnimationData - data not found: Nope;l=0");
}

TEST_F(PlayersTest, StopSilencesAndStartWorksAgain)
{
    SingleAnimation player;
    player.InitFromGlobalPool("T");
    Recorder recorder;
    player.Start(0, 1, recorder.Callback());
    player.Stop();
    player.advanceTime(0.3);
    EXPECT_TRUE(recorder.reports.empty());
    // Stop keeps the player bound to its track, so it can start again without another Init call.
    player.Start(0, 1, recorder.Callback());
    player.advanceTime(0.1);
    EXPECT_EQ(recorder.reports, std::vector<std::string>{"0.500"});
}

TEST_F(PlayersTest, EndCallbackMayStartAgain)
{
    SingleAnimation player(7);
    player.InitFromGlobalPool("Short");
    int ends = 0;
    std::vector<double> frames;
    // Declared before it is assigned so that the lambda can pass itself to Start. It is captured
    // by reference and must live as long as the player runs.
    std::function<void(SingleAnimation&, const AnimationFrameData*)> loop;
    loop = [&](SingleAnimation& p, const AnimationFrameData* frame) {
        EXPECT_EQ(p.ID(), 7);
        if (frame) {
            frames.push_back(frame->time);
            return;
        }
        ++ends;
        // The player turns inactive before it reports the end, which is what allows the Start
        // below.
        EXPECT_FALSE(p.IsActive());
        if (ends < 2) {
            p.Start(0.5, 1, loop);
        }
    };
    player.Start(0, 1, loop);
    // The first run ends near 0.6 s. The second waits 0.5 s and ends near 1.7 s, so 3 s of steps
    // cover both and would also reveal reports from a third.
    for (int i = 0; i < 30; ++i) {
        player.advanceTime(0.1);
    }
    EXPECT_EQ(ends, 2);
    // Second run: 0.5 s of delay, then the same frames again.
    EXPECT_EQ(frames, (std::vector<double>{0.2, 0.6, 0.2, 0.6}));
}

TEST_F(PlayersTest, FrameCallbackMayStopButNotRestart)
{
    SingleAnimation player;
    player.InitFromGlobalPool("T");
    int calls = 0;
    player.Start(0, 1, [&](SingleAnimation& p, const AnimationFrameData*) {
        ++calls;
        p.Stop();
    });
    player.advanceTime(0.1);
    // This step passes the frame at 0.5, which would bring a second report if the stop inside the
    // callback had not taken hold.
    player.advanceTime(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(player.IsActive());

    // During a frame report the player is still active, unlike during the end report, so starting
    // from here is fatal.
    player.Start(0, 1, [&](SingleAnimation& p, const AnimationFrameData*) { p.Start(0, 1, [](auto&, auto*) {}); });
    EXPECT_EQ(FatalText([&] { player.advanceTime(0.1); }),
              "[Error] SingleAnimation::Start - called when is active;l=0");
}

TEST_F(PlayersTest, FirstAndLastFrameShowAtOnce)
{
    SingleAnimation player;
    player.InitFromGlobalPool("T");
    Recorder recorder;
    player.InitFirstFrame(recorder.Callback());
    player.InitLastFrame(recorder.Callback());
    // Both calls report without a Start, hence the "!". The frame at time 0 is shown this way
    // because a running player reports the one after it.
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"0.000!", "1.000!"}));
    SingleAnimation none;
    none.InitFromGlobalPool("None");
    // A track without frames has no index 0, so asking for its first frame is fatal.
    EXPECT_EQ(FatalText([&] { none.InitFirstFrame(recorder.Callback()); }),
              "[Error] SingleAnimationData::GetFrameData - wrong idx: 0;l=0");
}

namespace {

std::shared_ptr<AllAnimationsData> GroupTable()
{
    std::string group = "<MSA swcName=\"Grp\">";
    // With the durations below the tracks end at 1.0, 0.999 and 0.7 s, so the first two lie within
    // 0.001 of each other both at the start and at the end, and the third is far from them.
    const double delays[] = {0, 0.001, 0.5};
    const double durations[] = {1.0, 0.998, 0.2};
    for (int i = 0; i < 3; ++i) {
        // A first frame has x = i and a last one x = 10 + i, so a value tells which track and
        // which end it came from.
        group += "<SSA swcName=\"Grp\"><Name value=\"t" + std::to_string(i) + "\"/><DefaultDelay value=\""
            + std::to_string(delays[i]) + "\"/><DefaultDuration value=\"" + std::to_string(durations[i])
            + "\"/><F t=\"0\" x=\"" + std::to_string(i) + "\"/><F t=\"1\" x=\"" + std::to_string(10 + i)
            + "\"/></SSA>";
    }
    return Table("<R>" + group + "</MSA><MSA swcName=\"Two\"><SSA swcName=\"Two\"><Name value=\"a\"/>"
                 "<F t=\"1\"/></SSA><SSA swcName=\"Two\"><Name value=\"b\"/><F t=\"0.5\"/><F t=\"1\"/></SSA></MSA>"
                 "</R>");
}

} // namespace

TEST(MultipleAnimation, OpeningAndClosingPoses)
{
    auto table = GroupTable();
    MultipleAnimation group;
    group.InitFromReference(table->GetMultipleAnimationData("Grp"));
    ASSERT_EQ(group.CountTracks(), 3);
    std::vector<double> shown;
    // All tracks share one callback, so the player's id is folded into the value: track 1 gives
    // 101 for its first frame and 111 for its last.
    std::vector<MultipleAnimation::Callback> callbacks(
        3, [&](SingleAnimation& p, const AnimationFrameData* f) { shown.push_back(p.ID() * 100 + f->x); });
    group.InitOnStart(callbacks);
    // Only tracks that start together with the earliest one, give or take 0.001 s, show their
    // first frame. Track 2 starts at 0.5 and is left out.
    EXPECT_EQ(shown, (std::vector<double>{0, 101}));
    shown.clear();
    // Ends at 1.0, 0.999 and 0.7 s.
    group.InitOnEnd(callbacks);
    EXPECT_EQ(shown, (std::vector<double>{10, 111}));
    shown.clear();
    // These replace the default delays. The earliest is now 0.1, and 0.1005 is close enough to
    // count with it, so tracks 1 and 2 show and track 0 does not.
    const std::vector<double> delays{0.5, 0.1, 0.1005};
    group.InitOnStart(callbacks, &delays);
    EXPECT_EQ(shown, (std::vector<double>{101, 202}));
    EXPECT_FALSE(group.IsActive());
}

TEST(MultipleAnimation, StartChecksAndGroupEnd)
{
    auto table = GroupTable();
    MultipleAnimation group;
    group.InitFromReference(table->GetMultipleAnimationData("Two"));
    std::vector<std::string> log;
    auto make = [&](int id) {
        // The suffix records whether the group was still active at the moment of the call.
        return [&log, id, &group](SingleAnimation&, const AnimationFrameData* f) {
            log.push_back(std::to_string(id) + (f ? "f" : "e") + (group.IsActive() ? "" : "-inactive"));
        };
    };
    // The group has two tracks, and every list passed to Start needs exactly one entry per track.
    // Null stands for the defaults with delays and durations but is refused for callbacks.
    const std::vector<MultipleAnimation::Callback> three{make(0), make(1), make(2)};
    EXPECT_EQ(FatalText([&] { group.Start(nullptr, nullptr, &three); }),
              "[Error] MultipleAnimation::Start - callbackFunctions wrong size: 3, 2;l=0");
    EXPECT_EQ(FatalText([&] { group.Start(nullptr, nullptr, nullptr); }),
              "[Error] MultipleAnimation::Start - callbackFunctions must not be null;l=0");
    const std::vector<MultipleAnimation::Callback> two{make(0), make(1)};
    const std::vector<double> one{0};
    EXPECT_EQ(FatalText([&] { group.Start(&one, nullptr, &two); }),
              "[Error] MultipleAnimation::Start - timeDelays wrong size: 1, 2;l=0");
    EXPECT_EQ(FatalText([&] { group.Start(nullptr, &one, &two); }),
              "[Error] MultipleAnimation::Start - animationDurations wrong size: 1, 2;l=0");
    // Default durations are 0: starting with defaults fails in the track player.
    EXPECT_EQ(FatalText([&] { MultipleAnimation g; g.InitFromReference(table->GetMultipleAnimationData("Two"));
                              g.Start(nullptr, nullptr, &two); }),
              "[Error] SingleAnimation::Start - wrong animation duration: 0;l=0");

    // Unequal durations make the tracks end in different steps, which shows that the group stays
    // active until its last track is done.
    const std::vector<double> delays{0, 0};
    const std::vector<double> durations{1, 2};
    group.Start(&delays, &durations, &two);
    EXPECT_TRUE(group.IsActive());
    EXPECT_EQ(FatalText([&] { group.Start(&delays, &durations, &two); }),
              "[Error] MultipleAnimation::Start - called when is active;l=0");
    group.advanceTime(0);   // both report their first frame
    group.advanceTime(1);   // track 0 ends; track 1 at progress 0.5 reports its frame at 1
    group.advanceTime(1);   // track 1 ends, then the group turns inactive in the same step
    // No entry carries "-inactive": even the last track's end is reported while the group still
    // counts as active.
    EXPECT_EQ(log, (std::vector<std::string>{"0f", "1f", "0e", "1f", "1e"}));
    EXPECT_FALSE(group.IsActive());
    // A finished run does not unbind the group, so a second Init is still refused.
    EXPECT_EQ(FatalText([&] { group.InitFromReference(table->GetMultipleAnimationData("Two")); }),
              "[Error] MultipleAnimation::InitFromReference - instance is already initialized;l=0");
}

TEST(MultipleAnimation, StopSilencesEveryTrack)
{
    auto table = GroupTable();
    MultipleAnimation group;
    group.InitFromReference(table->GetMultipleAnimationData("Two"));
    int calls = 0;
    const std::vector<MultipleAnimation::Callback> two(2, [&](SingleAnimation&, const AnimationFrameData*) { ++calls; });
    // Durations have to be given because the tracks of Two default to 0, which Start refuses; the
    // default delays of 0 are accepted.
    const std::vector<double> durations{1, 1};
    group.Start(nullptr, &durations, &two);
    group.Stop();
    // Without the stop, this step would bring a report from each track.
    group.advanceTime(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(group.IsActive());
    // Unlike Stop, Delete also drops the tracks.
    group.Delete();
    EXPECT_EQ(group.CountTracks(), 0);
}
