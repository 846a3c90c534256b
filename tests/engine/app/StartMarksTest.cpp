/*
 * Drives StartMarks by calling frameDrawn() by hand and checks when named marks become set.
 * Requests only register a name; the marks themselves are set from frameDrawn().
 */
#include "engine/app/StartMarks.h"

#include <gtest/gtest.h>

using engine::StartMarks;

// The marks are static state shared by the process, and pending conditions capture test locals by
// reference, so they are cleared on both sides of each test.
class StartMarksTest : public ::testing::Test {
protected:
    void SetUp() override { StartMarks::reset(); }
    void TearDown() override { StartMarks::reset(); }
};

TEST_F(StartMarksTest, AMarkIsSetByTheFirstFrameDrawnWhileItsConditionHolds)
{
    bool mapShown = false;
    int asked = 0;
    StartMarks::markWhen("map", [&] {
        ++asked;
        return mapShown;
    });
    StartMarks::markAfterNextFrame("first");
    EXPECT_FALSE(StartMarks::marked("first"));
    StartMarks::frameDrawn();
    EXPECT_TRUE(StartMarks::marked("first"));
    EXPECT_FALSE(StartMarks::marked("map"));
    StartMarks::frameDrawn();
    EXPECT_FALSE(StartMarks::marked("map"));
    mapShown = true;
    StartMarks::frameDrawn();
    EXPECT_TRUE(StartMarks::marked("map"));
    // Once set, the condition is no longer asked.
    StartMarks::frameDrawn();
    // Asked on frames 1 and 2 (false) and on frame 3 (true); the fourth frame does not ask again.
    EXPECT_EQ(asked, 3);
}

TEST_F(StartMarksTest, EachNameIsMarkedOnceWhateverIsAskedLater)
{
    int first = 0;
    int second = 0;
    // False on the first frame and true on the second, so the name is still pending while the next
    // request for it arrives.
    StartMarks::markWhen("map", [&] { return ++first > 1; });
    StartMarks::markWhen("map", [&] { return ++second > 0; });
    StartMarks::frameDrawn();
    StartMarks::frameDrawn();
    EXPECT_TRUE(StartMarks::marked("map"));
    EXPECT_EQ(second, 0) << "a second request for a pending name is dropped";
    StartMarks::markWhen("map", [&] { return ++second > 0; });
    StartMarks::frameDrawn();
    EXPECT_EQ(second, 0) << "a request for a set name is dropped";
}
