/*
 * Checks the map screen's decisions, mostly through tables of cases: popups on arrival, chapter
 * gates, avatar fans, clip frames, taps and the mobile bar. The tests call static functions or
 * drive a single object by hand, passing in ticks, times and touches instead of waiting for a real
 * clock. Shared state such as the friends and user in GameDates, the timer scheduler's time source
 * and the cosmetic random generator is replaced for one test and put back at its end, since later
 * tests run in the same process.
 */
#include "Common/Constants/MenuConstants.h"
#include "Menu/MapPage/Animations/CustomClip.h"
#include "Menu/MapPage/Animations/CustomClipData.h"
#include "Model/GameDates.h"
#include "Common/Utils/RandomSource.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/timer/TimerScheduler.h"
#include "Menu/MapPage/Animations/DustParticles.h"
#include "Menu/MapPage/MapArrival.h"
#include "Menu/MapPage/MapElements/Avatar.h"
#include "Menu/MapPage/MapElements/AvatarsGroup.h"
#include "Menu/MapPage/MapElements/Lockers.h"
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"
#include "Menu/MapPage/UserInterface/UserInterface.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TouchPhase;

// The common starting point of the arrival cases: a player for whom both the rating prompt and the
// invitation are due. Each case then changes one or two facts, so a difference in the result can
// be traced to them.
MapArrival::Facts Returning()
{
    MapArrival::Facts facts;
    facts.enteredFromGamePlay = true;
    // The lowest open level in these cases that still brings the rating prompt; with 6 it stays
    // away.
    facts.openLevel = 7;
    facts.ratingAllowed = [] { return true; };
    // Larger than a day in milliseconds, so the stamps computed from it stay positive: 200000000 -
    // 86400001 = 113599999.
    facts.nowMs = 200000000;
    facts.invitableFriends = 3;
    return facts;
}

TEST(MapArrivalTest, WhichPopupsGreetThePlayer)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*change)(MapArrival::Facts&);
        bool rate, invite, sendLife, stamp;
    };
    // The stamp and the invitation are separate results: a guest, or a player with nobody to
    // invite, gets the stamp without the popup. From 5 in-game friends on, sendLife takes the
    // place of the invitation. An old stamp must be more than 86400000 ms old, so exactly one day
    // is still too early.
    const Case cases[] = {
        {"returning from level 6, no stamp", [](MapArrival::Facts&) {}, true, true, false, true},
        {"first run on this device", [](MapArrival::Facts& f) { f.userEnterFirstTime = true; }, false, false, false, false},
        {"start of the game", [](MapArrival::Facts& f) { f.enteredFromGamePlay = false; }, false, true, false, true},
        {"open level 6", [](MapArrival::Facts& f) { f.openLevel = 6; }, false, true, false, true},
        {"like bonus received", [](MapArrival::Facts& f) { f.receivedLikeBonus = 1; }, false, true, false, true},
        {"guest: stamp renewed, no invite", [](MapArrival::Facts& f) { f.isGuest = true; }, true, false, false, true},
        {"4 friends", [](MapArrival::Facts& f) { f.inGameFriends = 4; }, true, true, false, true},
        {"5 friends", [](MapArrival::Facts& f) { f.inGameFriends = 5; }, true, false, true, true},
        {"nobody to invite: stamp renewed, no picker", [](MapArrival::Facts& f) { f.invitableFriends = 0; }, true, false, false, true},
        {"5 friends, nobody to invite", [](MapArrival::Facts& f) { f.inGameFriends = 5; f.invitableFriends = 0; }, true, false, true, true},
        {"stamp exactly a day old", [](MapArrival::Facts& f) { f.hasInviteStamp = true; f.inviteStampMs = f.nowMs - 86400000; }, true, false, false, false},
        {"stamp a day and 1 ms old", [](MapArrival::Facts& f) { f.hasInviteStamp = true; f.inviteStampMs = f.nowMs - 86400001; }, true, true, false, true},
        {"rating refused", [](MapArrival::Facts& f) { f.ratingAllowed = [] { return false; }; }, false, true, false, true},
    };
    for (const Case& c : cases) {
        MapArrival::Facts facts = Returning();
        c.change(facts);
        const auto choice = MapArrival::Decide(facts);
        EXPECT_EQ(choice.ratePrompt, c.rate) << c.name;
        EXPECT_EQ(choice.invite, c.invite) << c.name;
        EXPECT_EQ(choice.sendLife, c.sendLife) << c.name;
        EXPECT_EQ(choice.stampInvite, c.stamp) << c.name;
        // The like button stays off throughout this table; the next test brings it out by setting
        // mobile to false and supplying likeReady.
        EXPECT_FALSE(choice.likeButton) << c.name;
    }
}

TEST(MapArrivalTest, WebLikeButtonGoldBonusAndResults)
{
    MapArrival::Facts facts = Returning();
    facts.mobile = false;
    int likeTests = 0;
    // Counts its calls, so the test can tell a result of false apart from a question that was
    // never asked.
    facts.likeReady = [&likeTests] {
        ++likeTests;
        return true;
    };
    EXPECT_TRUE(MapArrival::Decide(facts).likeButton);
    facts.likeStatus = true;
    EXPECT_FALSE(MapArrival::Decide(facts).likeButton);
    // The like test marks its cookie, so it is not asked when the player already likes the page.
    EXPECT_EQ(likeTests, 1);
    // Without cookies every arrival is due, and nothing is stamped.
    facts.cookiesActive = false;
    // A stamp made this very moment would hold the invitation back if cookies were active. Here it
    // is ignored.
    facts.hasInviteStamp = true;
    facts.inviteStampMs = facts.nowMs;
    const auto noCookies = MapArrival::Decide(facts);
    EXPECT_TRUE(noCookies.invite);
    EXPECT_FALSE(noCookies.stampInvite);

    // The gold bonus comes even on the first run; the level's results always do.
    MapArrival::Facts first;
    // Built from default facts and not from Returning, so the bonus and the results are shown not
    // to depend on coming back from a level.
    first.userEnterFirstTime = true;
    first.thanksOwed = true;
    first.levelTaken = first.friendBeaten = first.friendPassed = true;
    const auto choice = MapArrival::Decide(first);
    EXPECT_TRUE(choice.goldBonus);
    EXPECT_TRUE(choice.levelTaken && choice.friendBeaten && choice.friendPassed);
}

TEST(MapArrivalTest, AutomaticChapterUnlock)
{
    // The cases fit 15 scores per unlocked chapter, to be exceeded: with 1 unlocked, 16 is enough
    // and 15 is not; with 2 it takes 31. Three chapters and 46 scores would pass that test, but
    // the limit of 3 stops it, just as 8 of 8 leaves nothing to unlock whatever the score.
    struct Case {
        int unlocked, available, scores, limit;
        bool due;
    };
    for (const Case c : {Case{1, 8, 16, 12, true}, Case{1, 8, 15, 12, false}, Case{8, 8, 200, 12, false},
             Case{3, 8, 46, 3, false}, Case{2, 8, 31, 3, true}}) {
        EXPECT_EQ(MapArrival::AutoUnlockDue(c.unlocked, c.available, c.scores, c.limit), c.due)
            << c.unlocked << " " << c.scores << " " << c.limit;
    }
}

TEST(LockersTest, GateRules)
{
    using B = Lockers::Behaviour;
    // The expected petState, active flag, mixerState and behaviour are all derived from the five
    // numbers before them, without any Lockers object.
    struct Case {
        int gate, u, S, friends, available;
        int pet;
        bool active;
        int mixer;
        B behaviour;
    };
    // Gate 1 is the one in front of a player with u = 2. It becomes active at S = 31, not at 30,
    // even with 3 friends. Once active, friends decide: 0 or 1 opens the popup, 3 unlocks. When u
    // has reached available, as in the row with 3 and 3, the blocking popup comes instead. Gates
    // already behind the player have petState 2 and do nothing.
    const Case cases[] = {
        {1, 2, 31, 0, 8, 1, true, 1, B::OpenPopup},
        {1, 2, 30, 3, 8, 1, false, 1, B::None},
        {1, 2, 31, 1, 8, 1, true, 1, B::OpenPopup},
        {1, 2, 31, 3, 8, 1, true, 2, B::UnlockLocation},
        {2, 3, 46, 3, 3, 1, true, 2, B::OpenBlockingPopup},
        {0, 2, 31, 3, 8, 2, false, 1, B::None},
        {3, 5, 76, 3, 8, 2, false, 1, B::None},
    };
    for (const Case& c : cases) {
        const auto state = Lockers::StateOf(c.gate, c.u, c.S, c.friends, c.available);
        EXPECT_EQ(state.petState, c.pet) << "gate " << c.gate << " u " << c.u << " S " << c.S;
        EXPECT_EQ(state.active, c.active) << "gate " << c.gate << " u " << c.u << " S " << c.S;
        EXPECT_EQ(state.mixerState, c.mixer) << "gate " << c.gate << " u " << c.u;
        EXPECT_EQ(state.behaviour, c.behaviour) << "gate " << c.gate << " u " << c.u;
    }
    EXPECT_EQ(Lockers::PETS_ON_WORLD(1).size(), 4u);
    EXPECT_STREQ(Lockers::PETS_ON_WORLD(2)[0].name, "Squirell");
    EXPECT_TRUE(Lockers::PETS_ON_WORLD(3).empty());
}

TEST(AvatarsGroupTest, PileAndRowLayout)
{
    // d and v are the expected signs of the horizontal and vertical offsets. Just "right" and
    // "bottom" give plus; the empty strings fall to the minus side like "left" and "top".
    struct Case {
        const char *expand, *position;
        float d, v;
    };
    for (const Case c : {Case{"right", "bottom", 1, 1}, Case{"left", "top", -1, -1}, Case{"", "", -1, -1}}) {
        std::vector<AvatarsGroup::Entry> entries(3);
        AvatarsGroup::Layout(entries, c.expand, c.position);
        // The last entry (the player, when present) stays on the anchor, on top.
        EXPECT_FLOAT_EQ(entries[2].start.x, 0);
        // Offsets grow with the distance from the last entry. Entry 0 of 3 is two steps away, so
        // it lies 2 units across and 0.4 up or down in the pile, and 44 units across in the open
        // row.
        EXPECT_FLOAT_EQ(entries[1].start.x, 1 * c.d);
        EXPECT_FLOAT_EQ(entries[1].start.y, 0.2f * c.v);
        EXPECT_FLOAT_EQ(entries[0].start.x, 2 * c.d);
        EXPECT_FLOAT_EQ(entries[0].start.y, 0.4f * c.v);
        EXPECT_FLOAT_EQ(entries[0].end.x, 44 * c.d);
        EXPECT_FLOAT_EQ(entries[0].end.y, 0);
    }
}

TEST(AvatarsGroupTest, TapFansOutAndTheTimerFoldsBack)
{
    double now = 100;
    const auto scheduler = engine::TimerScheduler::instance();
    // The scheduler reads the local variable now by reference, in seconds, while Animate expects
    // milliseconds; hence the factor 1000 below. The source must be removed before this test
    // returns, or the scheduler would read a dead variable.
    scheduler->setTimeSource([&now] { return now; });
    const auto& model = GameDates::getInstance();
    // A copy of the list, not a reference, so it survives the assignment below.
    const auto saved = model->friends;
    model->friends = {Friend{"a", "", 0, 4}, Friend{"b", "", 0, 4}, Friend{"c", "", 0, 4}};
    {
        const auto group = std::make_shared<AvatarsGroup>();
        group->init(5, 10, 20, "right", "top");
        ASSERT_EQ(group->Entries().size(), 3u);
        EXPECT_FALSE(group->Expanded());
        group->OnTap();
        group->Animate(now * 1000 + 400);
        EXPECT_TRUE(group->Animating());
        // Overshoot: at 400 ms the first avatar has gone 1.25 times its way from 2 to 44.
        EXPECT_NEAR(group->Entries()[0].avatar->x(), 2 + 1.25 * 42, 1e-3);
        // A tap in the middle of the fan-out does not turn it round: at 801 ms, just past the 800
        // ms of the move, the group is open.
        group->OnTap();
        group->Animate(now * 1000 + 801);
        EXPECT_TRUE(group->Expanded());
        EXPECT_FLOAT_EQ(group->Entries()[0].avatar->x(), 44);
        // Moving the clock does nothing by itself; poll runs the timers that are due. After 1.9 s
        // the group is still open, after 2.1 s the timer has fired and the fold has begun, and a
        // further 801 ms complete it.
        now += 1.9;
        scheduler->poll();
        EXPECT_TRUE(group->Expanded());
        now += 0.2;
        scheduler->poll();
        group->Animate(now * 1000 + 801);
        EXPECT_FALSE(group->Expanded());
        EXPECT_FLOAT_EQ(group->Entries()[0].avatar->x(), 2);
        group->Delete();
    }
    // A pile of one never animates and counts as fanned out.
    model->friends = {Friend{"a", "", 0, 4}};
    // With one friend there is nothing to spread, so the group is open from the start and the tap
    // starts no motion.
    const auto single = std::make_shared<AvatarsGroup>();
    single->init(5, 0, 0, "", "");
    EXPECT_TRUE(single->Expanded());
    single->OnTap();
    EXPECT_FALSE(single->Animating());
    single->Delete();
    model->friends = saved;
    // Leftover timers are stopped first, then the time source that refers to the local clock is
    // taken away.
    scheduler->stopAll();
    scheduler->setTimeSource(nullptr);
}

TEST(AvatarsGroupTest, FanEasing)
{
    // With overshoot 3 the avatars pass their target at 200 ms, reach 1.25 at 400 ms and
    // settle at 800 ms; without it the move is a cubic ease-out.
    EXPECT_NEAR(AvatarsGroup::Ease(200, 3), 1.0, 1e-9);
    // The values fit 1 + (s + 1)p³ + s·p², with s the overshoot and p = t / 800 - 1. At 400 ms p
    // is -0.5, so s = 3 gives 1 - 0.5 + 0.75 = 1.25. At 200 ms both terms cancel and the result is
    // exactly 1.
    EXPECT_NEAR(AvatarsGroup::Ease(400, 3), 1.25, 1e-9);
    EXPECT_NEAR(AvatarsGroup::Ease(800, 3), 1.0, 1e-9);
    EXPECT_NEAR(AvatarsGroup::Ease(0, 3), 0.0, 1e-9);
    // Without overshoot just the cubic term is left: 1 - 0.5³.
    EXPECT_NEAR(AvatarsGroup::Ease(400, 0), 1 - 0.125, 1e-9);
}

TEST(CustomClipTest, LayerEvaluation)
{
    // The wing exists for a single frame between two empty keyframes; the body has keyframes at 0,
    // 13 and 19 to blend between. Each index plus its duration is the index of the next keyframe.
    const nlohmann::json file = nlohmann::json::parse(R"({"animations": [{"Name": "bird", "total_frames": 20, "Layers": [
        {"Name": "bird-wing-7", "PivotSource": "wing7", "Frames": [
            {"index": 0, "duration": 6, "exist": false},
            {"index": 6, "duration": 1, "exist": true, "a": 1, "b": 0, "c": 0, "d": 1, "tx": 3, "ty": 6, "alpha": 1},
            {"index": 7, "duration": 13, "exist": false}]},
        {"Name": "bird_boody", "PivotSource": "boody_bird", "Frames": [
            {"index": 0, "duration": 13, "exist": true, "a": 1, "b": 0, "c": 0, "d": 1, "tx": 0, "ty": -2.5, "alpha": 1},
            {"index": 13, "duration": 6, "exist": true, "a": 1, "b": 0, "c": 0, "d": 1, "tx": 0, "ty": -21.25, "alpha": 1},
            {"index": 19, "duration": 1, "exist": true, "a": 2, "b": 0, "c": 0, "d": 1, "tx": 0, "ty": 1.2, "alpha": 0.5}]}]}]})");
    const auto animation = Animation::Find(file, "bird");
    // An assertion, because the lines below dereference the optional.
    ASSERT_TRUE(animation.has_value());
    EXPECT_FALSE(Animation::Find(file, "sheep").has_value());
    // Only the first hyphen stands for an underscore.
    EXPECT_EQ(animation->Layers[0].Name, "bird_wing-7");

    // One pose is reused for all calls, so Evaluate has to set visible anew each time; a value
    // left from frame 6 would show up at frame 7.
    LayerPose pose;
    const Layer& wing = animation->Layers[0];
    for (int frame = 0; frame < 20; ++frame) {
        LayerPose::Evaluate(wing, frame, pose);
        EXPECT_EQ(pose.visible, frame == 6) << frame;
    }
    LayerPose::Evaluate(wing, 6, pose);
    // Offsets in the file are three times the size of those in the pose: 3 and 6 become 1 and 2.
    EXPECT_DOUBLE_EQ(pose.tx, 1);
    EXPECT_DOUBLE_EQ(pose.ty, 2);

    const Layer& body = animation->Layers[1];
    // Frame 16 is 3 of the 6 frames from keyframe 13 to keyframe 19, so the share is 0.5. ty runs
    // from -21.25 to 1.2, a span of 22.45, and is divided by 3 after blending; a goes from 1 to 2
    // and alpha from 1 to 0.5 by the same share.
    LayerPose::Evaluate(body, 16, pose);
    EXPECT_TRUE(pose.visible);
    EXPECT_DOUBLE_EQ(pose.ty, (-21.25 + 22.45 * 0.5) / 3);
    EXPECT_DOUBLE_EQ(pose.a, 1.5);
    EXPECT_DOUBLE_EQ(pose.alpha, 0.75);
    // The last keyframe starts at 19 and lasts one frame, so this is the final visible frame.
    LayerPose::Evaluate(body, 19, pose);
    EXPECT_TRUE(pose.visible);
    // Past its last keyframe a layer is hidden even if that keyframe exists.
    LayerPose::Evaluate(body, 20, pose);
    EXPECT_FALSE(pose.visible);
}

TEST(CustomClipTest, ThreeTicksAFrameAndARestAfterEachLoop)
{
    const nlohmann::json file = nlohmann::json::parse(R"({"animations": [{"Name": "grass", "total_frames": 4, "Layers": [
        {"Name": "blade", "PivotSource": "", "Frames": [{"index": 0, "duration": 4, "exist": true, "a": 1, "b": 0, "c": 0, "d": 1, "tx": 0, "ty": 0, "alpha": 1}]}]}]})");
    const auto clip = CustomClip::Create("grass", &file);
    ASSERT_EQ(clip->TotalFrames(), 4);
    std::vector<int> frames;
    for (int tick = 0; tick < 12; ++tick) {
        clip->advanceTime(1.0 / 60);
        frames.push_back(clip->CurrentFrame());
    }
    // The frame is read after each tick and changes on every third one. That is why 0 appears
    // twice at the beginning, and the twelfth tick already wraps back to it.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0}));
    // Resting is switched on after the first loop, which therefore ran into the next without a
    // break. The fixed draw makes the length of the rest predictable.
    RandomSource::SetCosmeticGenerator([] { return 0.999; });
    clip->pause = true;
    for (int tick = 0; tick < 12; ++tick)
        clip->advanceTime(1.0 / 60);
    EXPECT_EQ(clip->CurrentFrame(), 0);
    // The rest is 75 ticks plus a random part; the draw of 0.999 gives 74, which fits 0.999 * 75 =
    // 74.925 cut to a whole number.
    EXPECT_EQ(clip->IdleTicks(), 75 + 74);
    // Resting ticks move nothing.
    clip->advanceTime(1.0 / 60);
    EXPECT_EQ(clip->IdleTicks(), 75 + 73);
    EXPECT_EQ(clip->CurrentFrame(), 0);
    // Removes the fixed draw so that other tests get their usual cosmetic randomness.
    RandomSource::SetCosmeticGenerator(nullptr);
}

TEST(DustParticlesTest, OpacityOverAMotesLife)
{
    // The cases fit a rise from 0 at unit 1 to full opacity at unit 2: 0.375 s is 1.5 units and
    // gives 0.5. Near the end, 9.75 s is 39 units and again half, and at 40 units the mote is
    // gone.
    struct Case {
        double seconds, opacity;
    };
    // Life counts quarter seconds: 0.2 s is 0.8 units.
    for (const Case c : {Case{0.2, 0}, Case{0.375, 0.5}, Case{0.5, 1}, Case{5, 1}, Case{9.75, 0.5}, Case{10, 0}})
        EXPECT_NEAR(DustParticles::OpacityAt(c.seconds * 4), c.opacity, 1e-9) << c.seconds;
}

TEST(MapLevelTriggerTest, TapOnlyWhileTheMapMovedLessThanFiftyUnits)
{
    // moveBy and releaseBy are both measured from the press at (100, 100), not from each other.
    struct Case {
        const char* name;
        double moveBy, releaseBy;
        bool tapped;
    };
    // The two limits treat 50 differently. A release must be less than 50 away, while a move voids
    // the tap only beyond 50. A voided tap stays void: after a move of 51, letting go at the
    // starting point opens nothing.
    const Case cases[] = {
        {"still", 0, 0, true},
        {"49 units at release", 0, 49, true},
        {"exactly 50 at release", 0, 50, false},
        {"exactly 50 at a move does not void", 50, 10, true},
        {"51 at a move voids", 51, 0, false},
    };
    for (const Case& c : cases) {
        MapLevelTrigger pin;
        pin.level_number = 12;
        // 0 means that the callback was not called; the pin's level is 12, so the two cannot be
        // confused.
        int tapped = 0;
        pin.CallbackOnPinTriggered([&tapped](int level) { tapped = level; });
        pin.OnPinTouch(1, TouchPhase::Began, true, 100, 100);
        pin.OnPinTouch(1, TouchPhase::Moved, true, 100, 100 + c.moveBy);
        pin.OnPinTouch(1, TouchPhase::Ended, false, 100, 100 + c.releaseBy);
        EXPECT_EQ(tapped, c.tapped ? 12 : 0) << c.name;
    }
    // A second finger stops all tap handling.
    MapLevelTrigger pin;
    int taps = 0;
    pin.CallbackOnPinTriggered([&taps](int) { ++taps; });
    pin.OnPinTouch(1, TouchPhase::Began, true, 0, 0);
    pin.OnPinTouch(2, TouchPhase::Ended, true, 0, 0);
    EXPECT_EQ(taps, 0);
    // The pin is still enlarged from the press, because the release with two fingers is not
    // processed at all.
    EXPECT_FLOAT_EQ(pin.Body()->scaleX(), 1.2f);
}

TEST(MapBarTest, GoldText)
{
    struct Case {
        double balance;
        const char* shown;
    };
    // At most two decimals are shown and trailing zeros are dropped. The double nearest to 2.005
    // lies slightly below it, so plain rounding to two places would give 2; the expected text is
    // "2.01".
    for (const Case c : {Case{7.5, "7.5"}, Case{100, "100"}, Case{0, "0"}, Case{3.14159, "3.14"}, Case{2.005, "2.01"}})
        EXPECT_EQ(UserInterface::GoldText(c.balance), c.shown) << c.balance;
}

} // namespace

#include "BonusLocation/CheckPoint.h"

namespace {

TEST(CheckPointTest, ArtStarsAndTheTapOfTheBonusLocation)
{
    // Six pictures repeat along the level numbers, as in (n - 1) % 6 + 1: 7 gives 1, 10 gives 4,
    // and 6 gives 6 and not 0.
    EXPECT_EQ(CheckPoint::ArtIndex(7), 1);
    EXPECT_EQ(CheckPoint::ArtIndex(10), 4);
    EXPECT_EQ(CheckPoint::ArtIndex(6), 6);
    // Two stars lean by the same angle to opposite sides. Counts outside 1 to 3 yield an empty
    // list, not an error.
    const auto two = CheckPoint::StarPlaces(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[0].x, -14);
    EXPECT_FLOAT_EQ(two[0].y, -27);
    EXPECT_FLOAT_EQ(two[0].degrees, -25);
    EXPECT_FLOAT_EQ(two[1].degrees, 25);
    EXPECT_EQ(CheckPoint::StarPlaces(3).size(), 3u);
    EXPECT_TRUE(CheckPoint::StarPlaces(0).empty());
    EXPECT_TRUE(CheckPoint::StarPlaces(4).empty());

    // A location moved by exactly 50 units neither cancels the press nor opens the level.
    for (const auto& [moved, opens] : {std::pair{0.0, true}, {50.0, false}, {49.0, true}}) {
        const auto point = std::make_shared<CheckPoint>();
        point->LevelNumber = 4;
        int opened = 0;
        point->OnClick = [&opened](int level) { opened = level; };
        point->OnCheckPointTouch(1, TouchPhase::Began, true, 0, 0);
        point->OnCheckPointTouch(1, TouchPhase::Moved, true, moved, 0);
        // Released where the move ended, so both limits see the same distance. At 50 the press
        // survives the move but fails the stricter check at release.
        point->OnCheckPointTouch(1, TouchPhase::Ended, true, moved, 0);
        EXPECT_EQ(opened, opens ? 4 : 0) << moved;
    }
}

} // namespace

#include "Menu/MapPage/UserInterface/MobileUserInterface.h"
#include "Menu/MapPlayerData.h"
#include "Common/Utils/UtilFunctions.h"

namespace {

TEST(MobileMapBarTest, FoldOutTurnsBackMidwayAndLiftingAFingerFoldsIt)
{
    const auto bar = MobileUserInterface::Create();
    EXPECT_EQ(bar->buttons_state, "in");
    bar->OnSettingsClicked();
    EXPECT_EQ(bar->transition, MobileUserInterface::TRANSITION_OUT);
    bar->advanceTime(0.2);
    // total_time is the share of the motion done, not seconds: folding out takes 2/3 s, so 0.2 s
    // is 0.2 * 1.5 = 0.3.
    EXPECT_NEAR(bar->total_time, 0.3, 1e-9);
    // A second tap at 0.3 of the fan-out folds in from 0.7.
    bar->OnSettingsClicked();
    EXPECT_EQ(bar->transition, MobileUserInterface::TRANSITION_IN);
    EXPECT_NEAR(bar->total_time, 0.7, 1e-9);
    // Folding in takes 0.25 s, so 0.1 s adds 0.4 to the 0.7 and passes 1. The motion ends and the
    // transition name is cleared.
    bar->advanceTime(0.1);
    EXPECT_EQ(bar->buttons_state, "in");
    EXPECT_TRUE(bar->transition.empty());

    // Out in 2/3 s; a finger lifted elsewhere folds it in 0.25 s, a panel button or two
    // fingers do not.
    bar->OnSettingsClicked();
    // 40 frames make exactly 2/3 s, where rounding could leave the share just short of 1; the
    // extra frame gets past it.
    for (int frame = 0; frame < 41; ++frame)
        bar->advanceTime(1.0 / 60);
    EXPECT_EQ(bar->buttons_state, "out");
    bar->OnStageTouch(1, true, true);
    bar->OnStageTouch(2, false, true);
    EXPECT_TRUE(bar->transition.empty());
    bar->OnStageTouch(1, false, true);
    EXPECT_EQ(bar->transition, MobileUserInterface::TRANSITION_IN);
    // As above, one frame more than the 15 that make up 0.25 s.
    for (int frame = 0; frame < 16; ++frame)
        bar->advanceTime(1.0 / 60);
    EXPECT_EQ(bar->buttons_state, "in");
    bar->Delete();
}

TEST(MobileMapBarTest, LivesCountdownAndBadge)
{
    const auto& model = GameDates::getInstance();
    const auto saved = model->user;
    // A new User, because saved is a shared pointer to the real one: changing lives through it
    // would alter what is put back at the end.
    model->user = std::make_shared<User>();
    MapPlayerData::Reset();
    struct Case {
        int lives, total;
        const char* texture;
        bool plus;
    };
    // The badge has one digit, so 12 lives show the picture for 9. The plus depends on lives
    // against the total and not on the digit: 12 of 15 still has it, 5 of 5 does not.
    for (const Case c : {Case{12, 15, "map_ui_numbers_9", true}, Case{5, 5, "map_ui_numbers_5", false}, Case{0, 5, "map_ui_numbers_0", true}}) {
        model->user->life = c.lives;
        MapPlayerData::total_lives = c.total;
        GameDates::getInstance()->life_time_text = "12:34";
        EXPECT_EQ(UserInterface::LivesFull(), !c.plus) << c.lives;
        // The countdown text is used while lives are missing; a full stock shows the translated
        // label even though a countdown text is set.
        EXPECT_EQ(UserInterface::LifeText(), c.plus ? "12:34" : UtilFunctions::GetTranslatedString("MapUserInterface/lifeFull")) << c.lives;
        const auto bar = MobileUserInterface::Create();
        EXPECT_EQ(bar->LivesTexture(), c.texture);
        bar->Delete();
    }
    MapPlayerData::inbox_gifts = 2;
    MapPlayerData::inbox_requests = 1;
    // Gifts and requests are added up for one inbox number: 2 + 1 = 3.
    EXPECT_EQ(UserInterface::InboxCount(), 3);
    MapPlayerData::Reset();
    model->user = saved;
}

} // namespace
