/*
 * Loads the shared animation document once and checks it against what the code that plays it
 * expects: names, track counts, frame density and certain start and end values. The name tables
 * drive the general checks, while single tests pin the values that matter for one animation. The
 * last test puts the loaded table into the game's shared slot, plays each group with a fixed time
 * step and clears the slot again.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/AnimationUtils/MultipleAnimation.h"
#include "Common/AnimationUtils/SingleAnimation.h"
#include "ZestrelGame.h"

namespace {

// The packaged document, read once for every test of this file.
std::shared_ptr<AllAnimationsData> Packaged()
{
    // A function-local static is filled on the first call, and later calls return the same
    // pointer. The tests therefore share one table, and a change made to it by one would be seen
    // by the next.
    static std::shared_ptr<AllAnimationsData> data = [] {
        // Static as well, so the nodes handed to InitAll stay valid after this lambda returns.
        static pugi::xml_document doc;
        const std::string path = std::string(ZESTREL_ASSET_DIR) + "/Shared/SimpleAnimations.xml";
        auto result = doc.load_file(path.c_str());
        // The ASSERT macros need a function that returns void, so a failed load is reported here
        // and the code still goes on to InitAll.
        EXPECT_TRUE(result) << path << ": " << result.description();
        auto table = std::make_shared<AllAnimationsData>();
        table->InitAll(doc.document_element());
        return table;
    }();
    return data;
}

// Groups with the number of tracks their owners drive (0: any number above zero).
const std::map<std::string, int> GROUPS = {
    {"BeehiveBreathing", 3}, {"BeehiveSpawn", 4}, {"ByMatchInfectedItemFX", 3}, {"ByMatchInfectedItemParticles", 3},
    {"FoxSnatch", 16}, {"FoxSneeze", 17}, {"FoxStunBegin", 19}, {"FoxStunEnd", 19}, {"FoxStunLoop", 22},
    {"GrassMultiplierBk", 0}, {"GrassMultiplierSparklesFX", 0}, {"HamsterGoToGoal", 23}, {"HamsterGoodBye", 27},
    {"HamsterJump", 16}, {"HoneyDrop", 2}, {"HoneyJar", 4}, {"HumsterBreath", 25}, {"MatchOfFiveJarFilling", 0},
    {"MoleBreathing", 11}, {"MoleSnatchDown", 15}, {"MoleSnatchLeft", 15}, {"MoleSnatchRight", 15},
    {"MoleSnatchUp", 15}, {"MoleStunedBegin", 18}, {"MoleStunedEnd", 18}, {"MoleStunedLoop", 17},
    {"ThornDisappearing", 16}, {"ThornGrowing", 16}, {"TutorialArrow", 2}, {"WallPieces", 0},
};

const char* const TRACKS[] = {
    "ByMatchOfFiveInfectedItemAnimation", "ByMatchOfFiveInfectedItemShine", "GoalJar", "GoalReachedItemScaling",
    "GoalReachedItemScalingWeb", "GrassMultiplierItemAnimation", "GrassMultiplierShine", "HoneyCombineTween",
    "InMatchItemDeformation", "InMatchItemShine", "InMatchOfFiveItemShine", "InMatchOfFiveItemsSiluet",
    "ItemFallAcceleration", "ItemFallBouncing", "MatchDirrectionArrow", "MatchFXParticle", "MatchFXParticleBig",
    "MatchJam", "MatchOfFiveJarStar", "MatchOfFivePivotItem", "MatchOfFiveTextScale", "MatchScoreFloatingText",
    "PlusOneMultiplier", "PlusOneMultiplierFast", "SwapFirstItem", "SwapSecondItem", "WallDust", "WallShake",
};

// Dense enough that no frame stands for more than a twentieth of a second of its track.
void ExpectDense(const SingleAnimationData& track, const std::string& where)
{
    // A failed ASSERT leaves only this helper, so the calling loop goes on to the next track. The
    // loop below also needs at least two frames to have a gap to measure.
    ASSERT_GT(track.CountFrames(), 1) << where;
    ASSERT_GT(track.DefaultDuration(), 0) << where;
    for (int i = 1; i < track.CountFrames(); ++i) {
        // Frame times are scaled by the duration to get seconds: times 0.10 and 0.14 are 0.04 s
        // apart in a one-second track and pass, but 0.08 s apart in a two-second track and fail.
        const double gap = (track.GetFrameData(i).time - track.GetFrameData(i - 1).time) * track.DefaultDuration();
        EXPECT_LE(gap, 0.05) << where << " frame " << i;
    }
}

bool HasTrack(const MultipleAnimationData& group, const std::string& name)
{
    for (int i = 0; i < group.CountSingleAnimationsData(); ++i) {
        if (group.GetSingleAnimationData(i)->Name() == name) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(SharedAnimations, EveryBoundNameHasItsKindAndTrackCount)
{
    auto table = Packaged();
    // 30 groups and 28 single tracks. The sum has to change with the tables, and it also catches a
    // key listed twice in GROUPS, which the map would drop silently.
    EXPECT_EQ(GROUPS.size() + std::size(TRACKS), 58U);
    for (const char* name : TRACKS) {
        ExpectDense(*table->GetSingleAnimationData(name), name);
    }
    for (const auto& [name, count] : GROUPS) {
        auto group = table->GetMultipleAnimationData(name);
        if (count > 0) {
            EXPECT_EQ(group->CountSingleAnimationsData(), count) << name;
        } else {
            EXPECT_GT(group->CountSingleAnimationsData(), 0) << name;
        }
        // The index goes into the failure message because group tracks are reached by position
        // here, not by name.
        for (int i = 0; i < group->CountSingleAnimationsData(); ++i) {
            ExpectDense(*group->GetSingleAnimationData(i), name + " track " + std::to_string(i));
        }
    }
    // GROUPS holds 0 for this one, which asks only for at least one track, so the upper limit
    // needs its own check.
    EXPECT_LE(table->GetMultipleAnimationData("GrassMultiplierBk")->CountSingleAnimationsData(), 12);
}

TEST(SharedAnimations, TracksThatOwnersTestByName)
{
    auto table = Packaged();
    EXPECT_TRUE(HasTrack(*table->GetMultipleAnimationData("FoxSnatch"), "snatchTrail"));
    EXPECT_TRUE(HasTrack(*table->GetMultipleAnimationData("HamsterGoodBye"), "finalBody"));
    for (const char* snatch : {"MoleSnatchUp", "MoleSnatchDown", "MoleSnatchLeft", "MoleSnatchRight"}) {
        auto group = table->GetMultipleAnimationData(snatch);
        ASSERT_TRUE(HasTrack(*group, "body")) << snatch;
        // The grab happens when the body's frames pass 0.42.
        auto body = group->GetSingleAnimationData(0);
        // HasTrack accepts any position; this pins the body to index 0.
        EXPECT_EQ(body->Name(), "body");
        EXPECT_GT(body->GetFrameData(body->CountFrames() - 1).time, 0.42);
    }
}

TEST(SharedAnimations, ValuesTheOwnersRelyOn)
{
    auto table = Packaged();
    auto first = table->GetSingleAnimationData("SwapFirstItem");
    auto second = table->GetSingleAnimationData("SwapSecondItem");
    // The swap tracks mirror each other: y runs from 0 to 100 in the first and from 100 to 0 in
    // the second, and both end without rotation.
    EXPECT_DOUBLE_EQ(first->GetFrameData(0).y, 0);
    EXPECT_DOUBLE_EQ(first->GetFrameData(first->CountFrames() - 1).y, 100);
    EXPECT_DOUBLE_EQ(second->GetFrameData(0).y, 100);
    EXPECT_DOUBLE_EQ(second->GetFrameData(second->CountFrames() - 1).y, 0);
    EXPECT_DOUBLE_EQ(first->GetFrameData(first->CountFrames() - 1).rotation, 0);
    EXPECT_DOUBLE_EQ(second->GetFrameData(second->CountFrames() - 1).rotation, 0);
    for (const char* name : {"ItemFallBouncing", "GoalReachedItemScaling", "GoalReachedItemScalingWeb"}) {
        auto track = table->GetSingleAnimationData(name);
        // Ending at scale 1 on both axes means the last frame leaves its target undistorted.
        EXPECT_DOUBLE_EQ(track->GetFrameData(track->CountFrames() - 1).scaleX, 1) << name;
        EXPECT_DOUBLE_EQ(track->GetFrameData(track->CountFrames() - 1).scaleY, 1) << name;
    }
    auto honey = table->GetSingleAnimationData("HoneyCombineTween");
    EXPECT_DOUBLE_EQ(honey->GetFrameData(honey->CountFrames() - 1).x, 100);
    // The jar begins at scale 0 and has frames before and after 0.8.
    auto jar = table->GetSingleAnimationData("GoalJar");
    EXPECT_DOUBLE_EQ(jar->GetFrameData(0).scaleX, 0);
    EXPECT_LT(jar->GetFrameData(0).time, 0.8);
    EXPECT_GT(jar->GetFrameData(jar->CountFrames() - 1).time, 0.8);
    auto arrow = table->GetMultipleAnimationData("TutorialArrow");
    EXPECT_GT(arrow->GetSingleAnimationData(0)->CountFrames(), 0);
}

TEST(SharedAnimations, EveryGroupPlaysToItsEndOnTheDefaults)
{
    // The groups below are set up from a name alone, so the table has to be in the slot before the
    // first InitFromGlobalPool.
    ZestrelGame::Slots().allAnimationsData = Packaged();
    for (const auto& [name, count] : GROUPS) {
        MultipleAnimation group;
        group.InitFromGlobalPool(name);
        int ended = 0;
        // One callback per track, all counting into the same variable. A null frame is the signal
        // that a track has ended; calls with a frame add nothing. The vector is passed by address
        // and lives to the end of the loop body, past the last advanceTime.
        std::vector<MultipleAnimation::Callback> callbacks(
            static_cast<size_t>(group.CountTracks()),
            [&](SingleAnimation&, const AnimationFrameData* frame) { ended += frame ? 0 : 1; });
        group.Start(nullptr, nullptr, &callbacks);
        // At most 600 steps of 1/60 s, so ten seconds of play. A group that never ends then fails
        // the check below instead of hanging the test.
        for (int frame = 0; frame < 60 * 10 && group.IsActive(); ++frame) {
            group.advanceTime(1.0 / 60);
        }
        EXPECT_FALSE(group.IsActive()) << name;
        // Fails when there are more or fewer end signals than tracks, even if the group itself has
        // stopped.
        EXPECT_EQ(ended, group.CountTracks()) << name;
    }
    // The loop uses only EXPECT, which does not return early, so the slot is cleared for later
    // tests even after a failed check.
    ZestrelGame::Slots().allAnimationsData = nullptr;
}
