/*
 * Checks three pieces of start-up input: the stage size worked out from the window size, the touch
 * script text format, and the headless runner's command line. Each is parsed or computed directly
 * from literals, without opening a window or running frames.
 */
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/TouchScript.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

TEST(StageSize, shortSideIs320AndTheLongSideFollowsTheAspectRatio)
{
    struct Case {
        int w, h;
        float sw, sh;
    } cases[] = {
        {1080, 1920, 320, 568}, {2048, 1536, 426, 320}, {1000, 1000, 320, 320}, {640, 1136, 320, 568}, {480, 854, 320, 569},
    };
    for (const Case& c : cases) {
        float w = 0, h = 0;
        Application::stageSizeFor(c.w, c.h, w, h);
        EXPECT_EQ(w, c.sw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.sh) << c.w << "x" << c.h;
    }
}

TEST(TouchScript, readsFramesPhasesPositionsAndIds)
{
    // Covers what a line may look like: a comment, a blank line, a trailing space with a carriage
    // return, frames out of order, and an optional touch id at the end.
    auto script = TouchScript::parse("# a tap and a drag\n"
                                     "3 began 10 20\n"
                                     "\n"
                                     "4 ended 10.5 20 \r\n"
                                     "2 hover 1 2\n"
                                     "4 began 50 60 2\n");
    ASSERT_EQ(script.entries().size(), 4u);
    EXPECT_EQ(script.entries()[0].frame, 2); // sorted by frame, stable within one
    auto four = script.entriesAt(4);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[0].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(four[0].x, 10.5f);
    // A line without an id belongs to touch 0.
    EXPECT_EQ(four[0].id, 0);
    EXPECT_EQ(four[1].id, 2);
    EXPECT_TRUE(script.entriesAt(1).empty());
}

TEST(TouchScript, badLinesAreReportedWithTheirNumber)
{
    // In order: too few fields, a frame that is no number, an unknown phase, frame 0 (frames count
    // from 1), a field too many, and a negative id.
    const char* bad[] = {"1 began 10", "x began 1 2", "1 tapped 1 2", "0 began 1 2", "1 began 1 2 3 4", "1 began 1 2 -1"};
    for (const char* line : bad) {
        try {
            TouchScript::parse(std::string("1 began 0 0\n") + line, "script");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("script, line 2"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(TouchScript::load("/nonexistent/touches.txt"), std::runtime_error);
}

TEST(HeadlessRunner, argumentsNameFramesScreenshotsScriptsAndStats)
{
    std::vector<std::string> rest;
    auto o = HeadlessRunner::parseArguments({"--headless", "--frames", "90", "--screenshot", "out/a.png@30",
                                             "--screenshot", "b@x.png", "--touch-script", "t.txt", "--stats",
                                             "s.json", "--size", "320x480", "--other"},
                                            &rest);
    EXPECT_EQ(o.frames, 90);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].path, "out/a.png");
    EXPECT_EQ(o.screenshots[0].frame, 30);
    EXPECT_EQ(o.screenshots[1].path, "b@x.png"); // an @ without a number is part of the name
    // Frame 0 stands for "no frame given"; it cannot be asked for, since "a.png@0" is refused
    // below.
    EXPECT_EQ(o.screenshots[1].frame, 0);
    EXPECT_EQ(o.touchScript, "t.txt");
    EXPECT_EQ(o.statsPath, "s.json");
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
    // Arguments the parser does not know, "--headless" among them, are handed back in their order
    // instead of being an error.
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--other"}));

    // Besides missing or malformed values, this holds a screenshot at frame 11 of a 10 frame run,
    // which could not be taken, and one with a frame but no path.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "ten"}, {"--screenshot", "a.png@0"},
        {"--frames", "10", "--screenshot", "a.png@11"}, {"--size", "320"}, {"--screenshot", "@5"},
    };
    for (const auto& args : bad)
        EXPECT_THROW(HeadlessRunner::parseArguments(args), std::invalid_argument) << args[0];
}
