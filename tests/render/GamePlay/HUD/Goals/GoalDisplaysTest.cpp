// The goal displays on a stepped gameplay clock, with the packaged HUD pictures: flights,
// counters and their copies, the goal-done queue and ring, the ginger and fires counters,
// the frame's barriers, the shape frame and the pattern slider.
#include "render/GamePlay/HUD/HUDTestStage.h"

#include <cmath>

#include <pugixml.hpp>

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/GameOptions/PatternsDefaultScoreConstants.h"
#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/PatternColor.h"
#include "Common/Goals/PatternType.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/Item.h"
#include "Common/Utils/RasterDigitText.h"
#include "GamePlay/HUD/Goals/CircleDrawer.h"
#include "GamePlay/HUD/Goals/ExtinguishFiresGoalHUD.h"
#include "GamePlay/HUD/Goals/GingerGoalHUD.h"
#include "GamePlay/HUD/Goals/InFlyToGoalItem.h"
#include "GamePlay/HUD/Goals/PatternGoalHUD.h"
#include "GamePlay/HUD/Goals/PatternSlider.h"
#include "GamePlay/HUD/Goals/ResourceGoalHUD.h"
#include "GamePlay/HUD/Goals/ResourceGoalsHUD.h"
#include "GamePlay/HUD/Goals/ShapeCornersMaker.h"
#include "GamePlay/HUD/Goals/ShapeCornersMakerMover.h"
#include "GamePlay/HUD/Goals/ToCollectCounterFont.h"
#include "GamePlay/HUD/GoalsHUD.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/Ginger.h"
#include "GamePlay/Items/HamsterItem/HamsterItem.h"
#include "GamePlay/Items/HamsterItem/HamsterToGoal.h"
#include "GamePlay/LevelField/Matching/ItemSableFX/ItemSableFX.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "engine/display/Image.h"
#include "Common/Utils/RandomSource.h"
#include "engine/geom/Rectangle.h"
#include "engine/bitmap/Bitmap.h"

namespace {

using hudtest::HUDTestStage;
using hudtest::LevelXml;

// The length of one clock step in seconds. Times measured by stepping are only this exact, so the
// tolerances below are written as multiples of it.
constexpr double FRAME = zestrel::test::SteppedClock::FRAME;

// The file is parsed on the first call and the table then kept for the whole run. Later calls just
// put it back into the slot, which each GoalStage empties when it goes.
void InstallAnimations()
{
    static pugi::xml_document doc;
    static std::shared_ptr<AllAnimationsData> data = [] {
        EXPECT_TRUE(doc.load_file((std::string(ZESTREL_ASSET_DIR) + "/Shared/SimpleAnimations.xml").c_str()));
        auto table = std::make_shared<AllAnimationsData>();
        table->InitAll(doc.document_element());
        return table;
    }();
    ZestrelGame::Slots().allAnimationsData = data;
}

// Wraps a goal in a level whose other values are fixed, so that the tests differ in the goal
// alone.
std::string Goal(const std::string& body) { return LevelXml(4000, 1000, 2000, 3000, 20, body); }

// Makes a berry standing on the given parent. The multiplier is the number of increments applied,
// so a berry made with 2 counts as 3 collected pieces and one made with 0 counts as 1.
std::shared_ptr<BerryItem> Berry(int type, int multiplier, const std::shared_ptr<engine::DisplayObjectContainer>& parent, float x, float y)
{
    auto berry = VisibleItem::Make<BerryItem>(type);
    for (int i = 0; i < multiplier; ++i) berry->IncMultiplierTextureAndData();
    berry->AddToParent(parent);
    berry->SetPos(x, y);
    return berry;
}

// A display under test on its own stage, with the shared animation tracks in place.
struct GoalStage {
    // The stage is a member and so exists before the tracks are installed. On the way out the slot
    // is emptied first, while the stage still stands.
    GoalStage(bool mobile, const std::string& goal, int width = 480, int height = 320) : stage(mobile, width, height, Goal(goal))
    {
        InstallAnimations();
    }
    ~GoalStage() { ZestrelGame::Slots().allAnimationsData = nullptr; }
    // Steps frames until the condition holds; the seconds it took.
    double SecondsUntil(const std::function<bool()>& done, double limit = 5)
    {
        // The condition is tested before each step, so one that already holds gives 0 and leaves
        // the clock alone. Reaching the limit is not reported as a failure; callers have to check
        // the condition or the returned time themselves.
        double elapsed = 0;
        while (!done() && elapsed < limit) {
            stage.Frames(1);
            elapsed += FRAME;
        }
        return elapsed;
    }
    HUDTestStage stage;
};

}  // namespace

// The curve dips 20 right and 90 below the start; the swell follows the seconds flown, so
// flights of any length share it, and the frame past the end lands exactly, once.
TEST(GoalFlight, CurveSwellAndLandingWhateverTheDuration)
{
    GoalStage goals(true, "<CollectResources><redBerry count=\"5\"/></CollectResources>");
    // Two durations run through the same checks, to separate what depends on the share of the
    // flight done from what depends on the seconds flown.
    for (double duration : {0.45, 0.6}) {
        SCOPED_TRACE(duration);
        auto berry = Berry(Item::FIRST_BERRY, 0, goals.stage.Stage(), 100, 100);
        auto flight = std::make_shared<InFlyToGoalItem>();
        int landed = 0;
        flight->StartFly(berry, 300, 50, duration, [&](const std::shared_ptr<InFlyToGoalItem>& f) {
            EXPECT_EQ(f, flight);
            ++landed;
        });
        flight->advanceTime(0.19);
        // The position is a quadratic curve from (100, 100) to (300, 50) with its control point at
        // (120, 190). For 0.45 s, r is about 0.422, which puts the berry near (145.4, 135.0):
        // lower than both ends.
        const double r = 0.19 / duration;
        EXPECT_NEAR(berry->X(), (1 - r) * (1 - r) * 100 + 2 * r * (1 - r) * 120 + r * r * 300, 0.01);
        EXPECT_NEAR(berry->Y(), (1 - r) * (1 - r) * 100 + 2 * r * (1 - r) * 190 + r * r * 50, 0.01);
        // The same 1.23 is expected for both durations, although r differs between them.
        EXPECT_NEAR(berry->ScaleX(), 1.23, 0.01);
        // Together with the 0.19 s already flown this overshoots the end, so the flight has to
        // stop at the target and not run on along the curve.
        flight->advanceTime(duration);
        EXPECT_EQ(landed, 1);
        EXPECT_FLOAT_EQ(berry->X(), 300);
        EXPECT_FLOAT_EQ(berry->Y(), 50);
        EXPECT_FLOAT_EQ(berry->ScaleX(), 0.8f);
        // A landed flight has taken itself off the clock; otherwise it would be stepped again and
        // could land twice.
        EXPECT_FALSE(goals.stage.clock->contains(flight.get()));
        // Restarted without a reset it flies like a fresh one.
        flight->StartFly(berry, 0, 0, duration, [&](const std::shared_ptr<InFlyToGoalItem>&) { ++landed; });
        // The second flight is not advanced by hand: starting it has to put it back on the clock
        // for this loop to end before its limit.
        goals.SecondsUntil([&] { return landed == 2; });
        EXPECT_EQ(landed, 2);
        EXPECT_FLOAT_EQ(berry->X(), 0);
        berry->RemoveFromParent();
    }
    // The pool hands out the flight released last. After both are taken again it is empty and must
    // make a new one; first is still held here, so the new flight cannot have its address by
    // reuse.
    InFlyToGoalItemPool pool;
    const auto first = pool.GetFromPool();
    const auto second = pool.GetFromPool();
    pool.ReleaseToPool(first);
    pool.ReleaseToPool(second);
    EXPECT_EQ(pool.GetFromPool(), second);
    EXPECT_EQ(pool.GetFromPool(), first);
    EXPECT_NE(pool.GetFromPool(), first);
}

// Fatal errors reach the tests as C++ exceptions, so a test can expect one and go on.
TEST(GoalFlight, AFlightAdvancedUnstartedIsFatal)
{
    InFlyToGoalItem flight;
    EXPECT_THROW(flight.advanceTime(FRAME), std::exception);
}

// Pixels that changed plainly between two frames near a slot's icon but outside it.
int ChangedRoundTheIcon(const ResourceGoalHUD& slot, const engine::Bitmap& before, const engine::Bitmap& after)
{
    // The bounds are taken in stage coordinates, because the screenshots are compared in those.
    engine::Rectangle icon;
    const auto& image = slot.GoalImage();
    image->getBounds(image->stage().get(), icon);
    int changed = 0;
    // Looks at a band of 20 pixels round the icon, cut off at the edges of the screenshot so that
    // getPixel stays within the bitmap.
    for (int y = std::max(0, static_cast<int>(icon.top()) - 20); y < std::min(after.height(), static_cast<int>(icon.bottom()) + 20); ++y)
        for (int x = std::max(0, static_cast<int>(icon.left()) - 20); x < std::min(after.width(), static_cast<int>(icon.right()) + 20); ++x) {
            // Leaves out the icon and one pixel round it, so that changes on the icon's own edge
            // do not count.
            if (x >= icon.left() - 1 && x <= icon.right() + 1 && y >= icon.top() - 1 && y <= icon.bottom() + 1) continue;
            const std::uint32_t a = before.getPixel(x, y), b = after.getPixel(x, y);
            int away = 0;
            // Takes the largest difference among the three colour channels and ignores alpha. A
            // channel going from 0x40 to 0x80 differs by 64 and counts; one going from 0x40 to
            // 0x7C differs by 60 and does not.
            for (int shift : {0, 8, 16}) away = std::max(away, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            changed += away > 60 ? 1 : 0;
        }
    return changed;
}

// Runs each test on the mobile slots (parameter true) and the web slots (false). The level asks
// for 5 red berries, 4 blue ones and 2 honey, and the tests count down from these numbers.
class ResourceSlots : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        goals = std::make_unique<GoalStage>(GetParam(), "<CollectResources><redBerry count=\"5\"/><blueBerry count=\"4\"/><honey count=\"2\"/></CollectResources>");
        group = ResourceGoalsHUD::Create(GetParam());
        group->AddToParent(goals->stage.Stage());
        group->UpdateHUD();
        group->OnResize();
    }
    void TearDown() override
    {
        // The group goes first, while the stage, its level and the animation tracks it was built
        // on still exist.
        group->Delete();
        goals.reset();
    }
    // Finds the slot by item type. A type the level does not ask for gives null, which the cast
    // passes on; a slot whose goal is met is still found.
    std::shared_ptr<ResourceGoalHUD> Slot(int type) const { return std::static_pointer_cast<ResourceGoalHUD>(group->GetResourceGoalThatNeedsItems(type)); }
    const std::string& Shown(int type) const { return Slot(type)->ProgressText()->text(); }
    std::string Variant() const { return GetParam() ? "mob" : "web"; }

    std::unique_ptr<GoalStage> goals;
    std::shared_ptr<ResourceGoalsHUD> group;
};

// The level's record takes the berry's multiplier + 1 at hand-over, the number only when the
// piece lands; pieces handed over together land 0.05 s apart from 0.45 s.
TEST_P(ResourceSlots, TheRecordCountsAtOnceTheNumberAtEachLanding)
{
    const auto red = Slot(Item::FIRST_BERRY);
    const auto record = goals->stage.level->GoalsDataInstance()->GetCollectResourceGoals()->GetItemCollectGoalRefByType(Item::FIRST_BERRY);
    EXPECT_EQ(Shown(Item::FIRST_BERRY), "5");
    // Green berries are not part of this goal, so there is no slot for them.
    EXPECT_EQ(group->GetResourceGoalThatNeedsItems(Item::FIRST_BERRY + 2), nullptr);
    red->AddItem(Berry(Item::FIRST_BERRY, 2, goals->stage.Stage(), 200, 200));
    EXPECT_EQ(record->Collected(), 3);
    EXPECT_EQ(Shown(Item::FIRST_BERRY), "5");
    // The berry is worth 3, so the number goes from 5 to 2 in one step when it lands.
    goals->SecondsUntil([&] { return red->ItemsInFlying() == 0; });
    EXPECT_EQ(Shown(Item::FIRST_BERRY), "2");

    const auto blue = Slot(Item::FIRST_BERRY + 3);
    for (int i = 0; i < 3; ++i) blue->AddItem(Berry(Item::FIRST_BERRY + 3, 0, goals->stage.Stage(), 150.0f + 40 * i, 250));
    std::vector<double> landings;
    double elapsed = 0;
    // Steps frame by frame and notes the time whenever the count in flight drops. The frame has
    // already run when its time is noted, hence the added FRAME. Two landings within one frame
    // would give a single entry and fail the size check below.
    for (int left = 3; left > 0 && elapsed < 2; elapsed += FRAME) {
        goals->stage.Frames(1);
        if (blue->ItemsInFlying() < left) {
            landings.push_back(elapsed + FRAME);
            left = blue->ItemsInFlying();
        }
    }
    // An ASSERT, since the loop after it indexes three entries.
    ASSERT_EQ(landings.size(), 3u);
    // Expected at 0.45, 0.50 and 0.55 s. Each piece counts 1, which leaves 4 - 3 = 1.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(landings[static_cast<size_t>(i)], 0.45 + 0.05 * i, 1.5 * FRAME);
    EXPECT_EQ(Shown(Item::FIRST_BERRY + 3), "1");
}

// With the record met while the last piece flies the number waits for it; the idle wait then
// waits for the 2 s goal-done animation, after which the small check replaces the number.
TEST_P(ResourceSlots, TheIdleWaitOutlastsTheLastLandingAndTheDoneAnimation)
{
    const auto red = Slot(Item::FIRST_BERRY);
    // Multiplier 4 makes the berry worth 5, enough to meet the red goal with one piece.
    red->AddItem(Berry(Item::FIRST_BERRY, 4, goals->stage.Stage(), 200, 200));
    EXPECT_TRUE(goals->stage.level->GoalsDataInstance()->GetCollectResourceGoals()->GetItemCollectGoalRefByType(Item::FIRST_BERRY)->IsGoalAchieved());
    EXPECT_EQ(Shown(Item::FIRST_BERRY), "5");
    int idle = 0;
    // Registered while the piece is in flight. The callback must hold out through the landing and
    // the whole done animation, which the two checks of idle below separate.
    group->CallWhenBecomeIdle([&] { ++idle; });
    goals->SecondsUntil([&] { return red->ItemsInFlying() == 0; });
    EXPECT_EQ(Shown(Item::FIRST_BERRY), "0");
    EXPECT_EQ(idle, 0);
    goals->stage.Seconds(1.0);
    EXPECT_TRUE(red->Ring()->InProgress());
    EXPECT_TRUE(red->BigCheck()->visible());
    goals->stage.Shot("goals_" + Variant() + "_resource_done_ring");
    // The web slot is lifted above the side panel while it plays.
    EXPECT_EQ(red->OnTopRequests(), GetParam() ? 0 : 1);
    const double rest = goals->SecondsUntil([&] { return idle > 0; });
    // One second was already stepped before the count of rest began, so both together make up the
    // 2 s animation.
    EXPECT_NEAR(1.0 + rest, 2.0, 0.1);
    EXPECT_EQ(idle, 1);
    EXPECT_FALSE(red->ProgressText()->visible());
    EXPECT_TRUE(red->SmallCheck()->visible());
    // The lift is given back once the animation is over; a request left open would keep the web
    // slot above the panel.
    EXPECT_EQ(red->OnTopRequests(), 0);
    goals->stage.Shot("goals_" + Variant() + "_resource_done");
    // More pieces of a met goal still fly in and count on.
    red->AddItem(Berry(Item::FIRST_BERRY, 0, goals->stage.Stage(), 200, 200));
    goals->SecondsUntil([&] { return red->ItemsInFlying() == 0; });
    // The slot's own count goes past its target: 5 from the first berry and 1 from this one.
    EXPECT_EQ(red->LocalGoal()->Collected(), 6);
    bool again = false;
    group->CallWhenBecomeIdle([&] { again = true; });
    // Nothing flies or plays any more, so the callback runs inside the call, without a frame being
    // stepped.
    EXPECT_TRUE(again);
}

// Goals met together: the first plays at once, then the one met last.
TEST_P(ResourceSlots, DoneAnimationsPlayOneAtATimeLastInFirstOut)
{
    const auto red = Slot(Item::FIRST_BERRY), blue = Slot(Item::FIRST_BERRY + 3), honey = Slot(Item::HONEY);
    // Honey counts in red digits, blue berries in blue ones.
    goals->stage.Screen().renderFrame();
    const auto& texture = ServiceHooks::Get().mainResourceTexture;
    // A digit's texture name is the colour's prefix followed by the digit. The first digits shown
    // are the full counts, 2 for honey and 4 for blue berries.
    EXPECT_EQ(honey->ProgressText()->DigitImages().front()->texture(), texture(ToCollectCounterFont::DigitsPrefix(Item::FIRST_BERRY, GetParam()) + "2"));
    EXPECT_EQ(blue->ProgressText()->DigitImages().front()->texture(), texture(ToCollectCounterFont::DigitsPrefix(Item::FIRST_BERRY + 3, GetParam()) + "4"));
    // Counts the pieces without a flight, so all three goals are met before a frame passes. Red
    // starts playing and therefore is not in the queue; blue and honey wait in it.
    red->AddInstantCollected(5);
    blue->AddInstantCollected(4);
    honey->AddInstantCollected(2);
    EXPECT_FALSE(group->GoalIsInAnimationQueue(red));
    EXPECT_TRUE(group->GoalIsInAnimationQueue(blue));
    EXPECT_TRUE(group->GoalIsInAnimationQueue(honey));
    // Honey leaves the queue when its turn begins, which is also the moment red must have finished
    // and show its small check.
    goals->SecondsUntil([&] { return !group->GoalIsInAnimationQueue(honey); });
    EXPECT_TRUE(group->GoalIsInAnimationQueue(blue));
    EXPECT_TRUE(red->SmallCheck()->visible());
    goals->SecondsUntil([&] { return !group->GoalIsInAnimationQueue(blue); });
    EXPECT_TRUE(honey->SmallCheck()->visible());
    // The queue is empty by now while blue still plays, so the end is read from the group's own
    // state.
    goals->SecondsUntil([&] { return !group->InDoneAnimation(); });
    EXPECT_TRUE(blue->SmallCheck()->visible());
}

// A landing plays the slot's sables at 0.7 of their speed; the web slot stays lifted above the
// panel while they play, a second landing taking over the first one's lift, not adding one.
TEST_P(ResourceSlots, LandingSablesPlaySlowerAndHoldTheWebLift)
{
    const auto red = Slot(Item::FIRST_BERRY);
    ASSERT_NE(red->SableFX(), nullptr);
    // A burst of the same kind, outside any slot, measures the normal playing time. It is stepped
    // by hand while the stage's clock stands still.
    ItemSableFX probe(GoalsShared::FXTexture("infectedItemSable"));
    probe.Start(goals->stage.Stage(), 0, 0, 0, [](ItemBurstFX&) {});
    double normal = 0;
    for (; probe.IsActive() && normal < 3; normal += FRAME) probe.advanceTime(FRAME);
    probe.Delete();
    // Rules out a probe that ended almost at once; the comparison with the slowed time would then
    // prove nothing.
    ASSERT_GT(normal, 0.2);

    // The number of lift requests expected while sables play: none on mobile, one on the web.
    const int lifted = GetParam() ? 0 : 1;
    // Each burst turns by a random angle, which moves the tips that show round the icon.
    RandomSource::Seed(7);
    goals->stage.Screen().renderFrame();
    // The picture before any landing, against which the sables' pixels are counted later.
    const engine::Bitmap rest = goals->stage.Screen().screenshot();
    red->AddItem(Berry(Item::FIRST_BERRY, 0, goals->stage.Stage(), 200, 200));
    goals->SecondsUntil([&] { return red->ItemsInFlying() == 0; });
    EXPECT_TRUE(red->SableFX()->IsActive());
    EXPECT_EQ(red->SableFX()->Sprite()->parent(), red->EffectsLayer());
    EXPECT_EQ(red->OnTopRequests(), lifted);
    goals->stage.Frames(6);
    // This one lands while the first landing's sables still play.
    red->AddItem(Berry(Item::FIRST_BERRY, 0, goals->stage.Stage(), 200, 200));
    goals->SecondsUntil([&] { return red->ItemsInFlying() == 0; });
    // Still a single request after the second landing. Had each landing added its own, the web
    // slot would show 2 here.
    EXPECT_EQ(red->OnTopRequests(), lifted);
    int frames = 0;
    int seen = 0;
    // The condition also counts its own calls. The first call comes before any step, so the 16th
    // sees the burst 15 frames after the loop began; the screenshot is taken then, while the
    // sables are spread out.
    const double slowed = goals->SecondsUntil([&] {
        if (++frames == 16) {
            goals->stage.Shot("goals_" + Variant() + "_resource_landing");
            seen = ChangedRoundTheIcon(*red, rest, goals->stage.Screen().screenshot());
        }
        return !red->SableFX()->IsActive();
    }) + FRAME;
    // The sables play behind the icon: their tips have to show round it, plate or not.
    EXPECT_GE(seen, 65) << "changed pixels round the icon: " << seen;
    // Playing at 0.7 of the speed stretches the time by 1 / 0.7, so a burst of 0.7 s would take 1
    // s.
    EXPECT_NEAR(slowed, normal / ResourceGoalHUD::LANDING_FX_SPEED, 2 * FRAME);
    // With the sables finished the one lift is released and their sprite is off the effects layer,
    // ready for the next landing.
    EXPECT_EQ(red->OnTopRequests(), 0);
    EXPECT_EQ(red->SableFX()->Sprite()->parent(), nullptr);
}

// The refusal has to come from AddItem itself, before a flight starts, so no clock is stepped
// here.
TEST_P(ResourceSlots, AnUnknownPieceIsFatalAtHandOver)
{
    auto fox = VisibleItem::Make<VisibleItem>(Item::FOX);
    EXPECT_THROW(Slot(Item::FIRST_BERRY)->AddItem(fox), std::exception);
}

// Bool() supplies false and true; the names make the variant readable in the test output.
INSTANTIATE_TEST_SUITE_P(Variants, ResourceSlots, ::testing::Bool(), [](const auto& info) { return info.param ? "Mobile" : "Web"; });

// A hamster handed to its slot cheers where it stands before it flies itself in 0.45 s; the
// slot stays busy, and its number unchanged, until the hamster has landed on the icon.
TEST(ResourceSlotHamster, CheersWhereItStandsThenFliesInAndKeepsTheSlotBusy)
{
    GoalStage goals(true, "<CollectResources><hamster count=\"3\"/></CollectResources>");
    const auto group = ResourceGoalsHUD::Create(true);
    group->AddToParent(goals.stage.Stage());
    group->UpdateHUD();
    group->OnResize();
    // The goal is kept under ANY_HAMSTER, while the piece handed over is of a specific hamster
    // type. The slot and the record must both match the two.
    const auto slot = std::static_pointer_cast<ResourceGoalHUD>(group->GetResourceGoalThatNeedsItems(Item::ANY_HAMSTER));
    ASSERT_NE(slot, nullptr);
    const auto hamster = VisibleItem::Make<HamsterItem>(Item::FIRST_HAMSTER);
    hamster->AddToParent(goals.stage.Stage());
    hamster->SetPos(100, 250);
    slot->AddItem(hamster);
    EXPECT_EQ(goals.stage.level->GoalsDataInstance()->GetCollectResourceGoals()->GetItemCollectGoalRefByType(Item::ANY_HAMSTER)->Collected(), 1);
    // As long as a whole flight takes. Without the cheer the hamster would be on the icon by now
    // and not at its starting x.
    goals.stage.Seconds(0.45);
    EXPECT_TRUE(hamster->IsActive());
    EXPECT_NEAR(hamster->X(), 100, 0.01) << "still cheering where it stands";
    goals.stage.Shot("goals_mob_hamster_cheer");
    bool idle = false;
    // Asked while the slot is busy, so the callback has to wait; it is seen to have run only after
    // the landing.
    EXPECT_TRUE(slot->CallWhenBecomeComplete([&] { idle = true; }));
    const double rest = goals.SecondsUntil([&] { return slot->ItemsInFlying() == 0; });
    // More than a full flight is left after 0.45 s, which means the cheer lasts longer than that.
    EXPECT_GT(rest, HamsterToGoal::FLY_TIME) << "the flight follows the cheer";
    EXPECT_FALSE(hamster->IsActive());
    // Three were wanted and one has landed.
    EXPECT_EQ(slot->ProgressText()->text(), "2");
    EXPECT_TRUE(idle);
    group->Delete();
}

// Slot centres per variant and orientation.
TEST(ResourceSlotsLayout, ColumnsAndRows)
{
    struct Case {
        bool mobile;
        int width, height;
        std::vector<std::pair<float, float>> centres;
    };
    // The order of the berries here is the order of the slots, and so of the centres in the table.
    const std::string four = "<CollectResources><redBerry count=\"5\"/><whiteBerry count=\"5\"/><greenBerry count=\"5\"/><blueBerry count=\"5\"/></CollectResources>";
    // Upright phones place the slots in a row, 67 apart. Phones on their side use a column with
    // steps of 35, the web a column with steps of 19.
    for (const auto& c : {Case{true, 320, 480, {{86, 41}, {153, 41}, {220, 41}, {287, 41}}}, Case{true, 480, 320, {{56, 91}, {56, 126}, {56, 161}, {56, 196}}},
                          Case{false, 760, 650, {{39, 57}, {39, 76}, {39, 95}, {39, 114}}}}) {
        GoalStage goals(c.mobile, four, c.width, c.height);
        const auto group = ResourceGoalsHUD::Create(c.mobile);
        // The group is on no stage here; OnResize alone places the slots, and their positions are
        // relative to the group.
        group->OnResize();
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(group->GetGoal(i)->X(), c.centres[static_cast<size_t>(i)].first) << i;
            EXPECT_FLOAT_EQ(group->GetGoal(i)->Y(), c.centres[static_cast<size_t>(i)].second) << i;
        }
        group->Delete();
    }
}

TEST(ToCollectCounterFont, OnlyPlainBerryColoursHaveDigits)
{
    GoalStage goals(false, "<CollectResources><redBerry count=\"5\"/></CollectResources>");
    ToCollectCounterFont font(false);
    EXPECT_EQ(ToCollectCounterFont::DigitsPrefix(Item::FIRST_BERRY + 3, false), "goalDigit_blue_Web_");
    const auto a = font.GetNewRasterDigitText(Item::FIRST_BERRY + 3), b = font.GetNewRasterDigitText(Item::FIRST_BERRY + 3);
    // Two texts from the same font and colour must be separate objects: setting one leaves the
    // other empty.
    a->setText("12");
    EXPECT_EQ(b->text(), "");
    // Honey has no digits of its own. Its slot shows the red ones, so a text for honey has to be
    // asked for with a berry's type.
    for (int type : {0, 7, Item::HONEY}) EXPECT_THROW(font.GetNewRasterDigitText(type), std::exception) << type;
}

// Gingers land 0.1 s apart from 0.9 s; the frame's idle wait lasts until the last one.
TEST(GingerGoal, CountsDownAtEachLandingAndTheFrameWaitsForTheLast)
{
    GoalStage goals(true, "<CollectGingers><count value=\"5\"/></CollectGingers>");
    const auto frame = std::make_shared<GoalsHUD>(true);
    frame->AddToParent(goals.stage.Stage());
    frame->UpdateHUD();
    frame->OnResize();
    // The frame makes displays only for goals the level has, and answers null for the other kinds.
    EXPECT_EQ(frame->GetResourceGoals(), nullptr);
    EXPECT_EQ(frame->GetPatternsGoal(), nullptr);
    EXPECT_EQ(frame->GetExtinguishFiresGoal(), nullptr);
    const auto display = std::static_pointer_cast<GingerGoalHUD>(frame->GetGingerGoal());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Counter()->text(), "5");
    std::vector<std::shared_ptr<Ginger>> gingers;
    // Handed over together at 0 s, these two are due at 0.9 s and 1.0 s.
    for (int i = 0; i < 2; ++i) {
        gingers.push_back(std::make_shared<Ginger>());
        display->TakeGinger(gingers.back(), 200.0 + 30 * i, 250);
    }
    int idle = 0;
    // Registered before the third ginger is handed over. The wait has to cover that one too, not
    // just the two in flight now.
    frame->CallWhenBecomeIdle([&] { ++idle; });
    goals.stage.Seconds(0.5);
    gingers.push_back(std::make_shared<Ginger>());
    display->TakeGinger(gingers.back(), 260, 250);
    // The record counts each ginger at hand-over, while the display still shows 5 because none has
    // landed.
    EXPECT_EQ(goals.stage.level->GoalsDataInstance()->GetCollectGingersGoals()->Collected(), 3);
    EXPECT_EQ(display->Counter()->text(), "5");
    goals.stage.Seconds(0.35);
    goals.stage.Shot("goals_mob_ginger_flight");
    std::vector<double> steps;
    // The 0.5 s and 0.35 s already stepped, so that the noted times count from the first
    // hand-over.
    double elapsed = 0.85;
    // Runs until the idle callback fires and notes each change of the number. The last landing is
    // recorded even if idle comes in that same frame, because the text is compared within the loop
    // body.
    for (std::string last = display->Counter()->text(); idle == 0 && elapsed < 3; elapsed += FRAME) {
        goals.stage.Frames(1);
        if (display->Counter()->text() != last) {
            steps.push_back(elapsed + FRAME);
            last = display->Counter()->text();
        }
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0], 0.9, 1.5 * FRAME);
    EXPECT_NEAR(steps[1], 1.0, 1.5 * FRAME);
    // Handed over at 0.5 s behind two in flight: 1.1 s.
    EXPECT_NEAR(steps[2], 1.6, 1.5 * FRAME);
    EXPECT_EQ(idle, 1);
    // All three have landed, 5 - 3 = 2, and the first ginger has been taken off its parent.
    EXPECT_EQ(display->Counter()->text(), "2");
    EXPECT_EQ(gingers.front()->GetParent(), nullptr);
    goals.stage.Shot("goals_mob_ginger_landed");
    frame->Delete();
}

// Fires have no flight: the number changes within the call. The record goes on to 5 for a goal of
// 3, but the display stops at 0 instead of showing -2.
TEST(FiresGoal, FollowsTheRecordAtOnceAndNeverGoesBelowZero)
{
    for (bool mobile : {true, false}) {
        GoalStage goals(mobile, "<ExtinguishFires><count value=\"3\"/></ExtinguishFires>");
        const auto frame = std::make_shared<GoalsHUD>(mobile);
        frame->AddToParent(goals.stage.Stage());
        frame->UpdateHUD();
        frame->OnResize();
        const auto display = std::static_pointer_cast<ExtinguishFiresGoalHUD>(frame->GetExtinguishFiresGoal());
        EXPECT_EQ(display->Counter()->text(), "3");
        display->FireExtinguished();
        EXPECT_EQ(display->Counter()->text(), "2");
        for (int i = 0; i < 4; ++i) display->FireExtinguished();
        EXPECT_EQ(display->Counter()->text(), "0");
        EXPECT_EQ(goals.stage.level->GoalsDataInstance()->GetExtinguishFiresGoal()->Extinguished(), 5);
        // As nothing flies, the frame is idle already and the callback must run within the call.
        bool idle = false;
        frame->CallWhenBecomeIdle([&] { idle = true; });
        EXPECT_TRUE(idle);
        goals.stage.Shot(std::string("goals_") + (mobile ? "mob" : "web") + "_fires");
        frame->Delete();
    }
}

// Without goal displays both barriers call back before they return.
TEST(GoalsFrame, WithoutDisplaysBothBarriersCallBackAtOnce)
{
    GoalStage goals(true, "<CollectResources><redBerry count=\"5\"/></CollectResources>");
    // Taken away before the frame is made, so that it finds no goals to build displays for.
    ZestrelGame::Slots().currentLevelData = nullptr;
    const auto frame = std::make_shared<GoalsHUD>(true);
    int calls = 0;
    frame->CallWhenBecomeIdle([&] { ++calls; });
    frame->OnShowingLevel([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    frame->Delete();
    // Put back before the stage is torn down.
    ZestrelGame::Slots().currentLevelData = goals.stage.level;
}

// The mobile slots slide in 0.13 s apart; the show-in ends with the last one's 0.5 s tween.
TEST(GoalsFrame, ShowInEndsAfterTheLastSlot)
{
    GoalStage goals(true, "<CollectResources><redBerry count=\"5\"/><whiteBerry count=\"5\"/><greenBerry count=\"5\"/></CollectResources>");
    const auto frame = std::make_shared<GoalsHUD>(true);
    frame->AddToParent(goals.stage.Stage());
    frame->OnResize();
    // Brings the slots into their starting state; OnShowingLevel then slides them in.
    frame->PrepareForLevelShowing();
    int shown = 0;
    frame->OnShowingLevel([&] { ++shown; });
    const double took = goals.SecondsUntil([&] { return shown > 0; });
    // 0.89 is 3 × 0.13 + 0.5, so the first of the three slots waits one step as well.
    EXPECT_NEAR(took, 0.89, 2 * FRAME);
    // Leaves time for a second callback to show up, since there must be exactly one.
    goals.stage.Seconds(0.5);
    EXPECT_EQ(shown, 1);
    frame->Delete();
}

TEST(CircleDrawer, DrawsTwinklesBurstsAndCallsBackOnce)
{
    GoalStage goals(true, "<CollectResources><redBerry count=\"5\"/></CollectResources>");
    const auto ring = CircleDrawer::Create();
    goals.stage.Stage()->addChild(ring);
    ring->setX(100);
    ring->setY(100);
    int done = 0, second = 0;
    ring->Do(25, 0.3, 0.5, 10, 70, [&] { ++done; });
    // The first particle sits at the radius of 25, with an offset of less than one unit.
    const auto& first = ring->Particles()[0];
    EXPECT_GE(first.image->x(), 25);
    EXPECT_LT(first.image->x(), 26);
    // Drawing takes 0.3 s for 18 particles, about 0.0167 s each. Just past one such step the first
    // is visible and the second is not.
    ring->advanceTime(0.3 / 18 + 0.001);
    EXPECT_TRUE(first.image->visible());
    EXPECT_FALSE(ring->Particles()[1].image->visible());
    // A request while the ring is running does not restart it: its callback runs at once, and the
    // first run keeps its own callback for the end.
    ring->Do(25, 0.3, 0.5, 10, 70, [&] { ++second; });
    EXPECT_EQ(second, 1);
    // Starts from the time already advanced above, so that t is the age of the first run.
    double t = 0.3 / 18 + 0.001;
    // Stops just short of 0.3 + 0.5 = 0.8 s, the end of drawing and twinkling. Until then a
    // visible particle may dim but not below 0.4; the burst after that fades them out.
    for (; t < 0.79; t += FRAME) {
        ring->advanceTime(FRAME);
        for (const auto& p : ring->Particles()) {
            if (p.image->visible()) {
                EXPECT_GE(p.image->alpha(), 0.4f);
            }
        }
    }
    for (; done == 0 && t < 2; t += FRAME) ring->advanceTime(FRAME);
    EXPECT_EQ(done, 1);
    // The burst adds about 0.15 s to the 0.8 s. By the callback each particle is fully faded and
    // the ring hidden.
    EXPECT_NEAR(t, 0.95, 2 * FRAME);
    for (const auto& p : ring->Particles()) EXPECT_FLOAT_EQ(p.image->alpha(), 0);
    EXPECT_FALSE(ring->visible());
    ring->Delete();
}

namespace {

// Builds a recognised shape from its kind and its cells, given as column and row.
ShapeData Shape(int type, const std::vector<std::pair<int, int>>& cells)
{
    ShapeData shape(64);
    shape.ShapeType(type);
    for (auto [x, y] : cells) shape.GetIntCoordsVectorInstance().AddPos(x, y);
    return shape;
}

// The middle of a cell on a grid of 40 units: column 2, row 1 gives (100, 60). The makers below
// get the same 40 as their cell size, and the two have to agree.
engine::Point Centre(int column, int row) { return engine::Point(column * 40.0f + 20, row * 40.0f + 20); }

}  // namespace

// Outer corners close to 0.54 c off their cell's middle, inner ones to 0.44 c.
TEST(ShapeCorners, CornerCountsAndWhereTheyClose)
{
    GoalStage goals(true, "<CollectResources><redBerry count=\"5\"/></CollectResources>");
    struct Case {
        ShapeData shape;
        int corners;
    };
    // The counts follow the outline: a line has 4 outer corners, an L has 5 outer and 1 inner, a T
    // 6 and 2, a cross 8 and 4.
    Case cases[] = {{Shape(ShapeType::THREE_H_LINE, {{1, 1}, {2, 1}, {3, 1}}), 4},
                    {Shape(ShapeType::G_LEFT_UP, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {1, 3}, {1, 4}}), 6},
                    {Shape(ShapeType::T_DOWN, {{2, 2}, {1, 2}, {3, 2}, {2, 3}, {2, 4}}), 8},
                    {Shape(ShapeType::CROSS, {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}), 12}};
    const auto maker = std::make_shared<ShapeCornersMaker>(Centre, 40);
    for (auto& c : cases) {
        SCOPED_TRACE(c.corners);
        maker->MakeCorners(c.shape);
        EXPECT_EQ(maker->UsedCorners(), c.corners);
        bool closed = false;
        maker->StartDeflateAnimation([&] { closed = true; });
        goals.SecondsUntil([&] { return closed; });
        ASSERT_TRUE(closed);
        for (int i = 0; i < maker->UsedCorners(); ++i) {
            // Corner positions are relative to the maker's sprite, so they are converted before
            // being compared with cell centres.
            const auto at = maker->GetSprite()->localToGlobal(maker->CornerPosition(i));
            double best = 1e9;
            for (int k = 0; k < c.shape.Size(); ++k) {
                const auto cell = Centre(c.shape.GetIntCoordsVectorInstance().GetElementRef(k).x, c.shape.GetIntCoordsVectorInstance().GetElementRef(k).y);
                // Measures to the nearest cell as the larger of the x and y distances, which is
                // the same along a whole side of a square. Outer corners give 0.54 × 40 = 21.6,
                // just beyond the half cell of 20; inner ones give 17.6, just within it.
                best = std::min(best, static_cast<double>(std::max(std::abs(at.x - cell.x), std::abs(at.y - cell.y))));
            }
            EXPECT_TRUE(std::abs(best - 0.54 * 40) < 0.01 || std::abs(best - 0.44 * 40) < 0.01) << i << " at " << best;
        }
        // Corners in use must be released before new ones are made. The same maker serves all four
        // shapes, so each round ends with a release.
        EXPECT_THROW(maker->MakeCorners(c.shape), std::exception);
        maker->ReleaseCorners();
    }
    // Releasing with no corners in use is fatal too.
    EXPECT_THROW(maker->ReleaseCorners(), std::exception);
    maker->Delete();
}

TEST(ShapeCorners, TheFrameFliesDipsAndEndsSmallOnTheTarget)
{
    GoalStage goals(true, "<CollectResources><redBerry count=\"5\"/></CollectResources>");
    const auto maker = std::make_shared<ShapeCornersMaker>(Centre, 40);
    goals.stage.Stage()->addChild(maker->GetSprite());
    auto shape = Shape(ShapeType::THREE_H_LINE, {{1, 1}, {2, 1}, {3, 1}});
    maker->MakeCorners(shape);
    const auto& sprite = *maker->GetSprite();
    // Read after MakeCorners and before the move, because Move drives this very sprite.
    const float startX = sprite.x(), startY = sprite.y();
    const auto mover = std::make_shared<ShapeCornersMakerMover>();
    bool landed = false;
    mover->Move(maker, 50, 20, 0.5, [&] { landed = true; });
    goals.stage.Frames(3);
    EXPECT_GT(sprite.x(), startX);
    EXPECT_GT(sprite.y(), startY);
    // One mover carries one frame at a time. The refused call must leave the flight under way
    // untouched, as the checks on its target below show.
    EXPECT_THROW(mover->Move(maker, 0, 0, 0.5, [] {}), std::exception);
    const double took = goals.SecondsUntil([&] { return landed; });
    // Three frames were stepped before the count began. In all, the landing may come between half
    // a frame and 3.5 frames after the 0.5 s.
    EXPECT_NEAR(took + 3 * FRAME, 0.5 + 2 * FRAME, 1.5 * FRAME);
    EXPECT_FLOAT_EQ(sprite.x(), 50);
    EXPECT_FLOAT_EQ(sprite.y(), 20);
    EXPECT_FLOAT_EQ(sprite.scaleX(), 0.2f);
    // ScaleAt is static, so the curve of the scale can be checked without a flight.
    EXPECT_NEAR(ShapeCornersMakerMover::ScaleAt(0.2), 0.89, 0.01);
    // The same maker is used again after a flight that left its sprite shrunk to 0.2.
    maker->ReleaseCorners();
    // The next frame starts unmoved and unscaled.
    maker->MakeCorners(shape);
    EXPECT_FLOAT_EQ(maker->GetSprite()->scaleX(), 1);
    mover->Delete();
    maker->Delete();
}

TEST(PatternScore, ByTheTakenShapesKind)
{
    pugi::xml_document doc;
    // Uses the game's own constants file, so changing a pattern score there means changing this
    // table as well.
    ASSERT_TRUE(doc.load_file(ZESTREL_SOURCE_DIR "/assets/data/GameConstants.xml"));
    PatternsDefaultScoreConstants scores;
    scores.InitFromXML(doc.document_element());
    // Lines go by length, 500, 750 and 1000, whichever way they lie. An L or a T scores like a
    // line of five, a cross twice that, and an unknown shape scores 0.
    const std::pair<int, int> table[] = {{ShapeType::THREE_V_LINE, 500}, {ShapeType::FOUR_H_LINE, 750}, {ShapeType::FIVE_V_LINE, 1000},
                                         {ShapeType::G_RIGHT_DOWN, 1000}, {ShapeType::T_LEFT, 1000}, {ShapeType::CROSS, 2000},
                                         {ShapeType::UNKNOWN, 0}};
    for (auto [type, score] : table) EXPECT_EQ(PatternGoalHUD::ScoreOf(type, scores), score) << type;
}

// The phone fades to the next picture and places lines and the L/T pictures apart; it has no
// cross and no coloured L or T.
TEST(PatternSlider, PhoneFadesToTheNextPatternAndLaysItOut)
{
    GoalStage goals(true, "<CollectResources><redBerry count=\"5\"/></CollectResources>");
    const auto slider = PatternSlider::Create(true, PatternType::THREE_IN_LINE_PATTERN, PatternColor::RED_COLOR);
    slider->AddToParent(goals.stage.Stage());
    // The root stands at (0, -81) for lines and at (2, -70) for the L, so the layout has to be
    // redone with each change of pattern.
    EXPECT_FLOAT_EQ(slider->Root()->x(), 0);
    EXPECT_FLOAT_EQ(slider->Root()->y(), -81);
    EXPECT_EQ(slider->BerriesCount(), 3);
    engine::Rectangle berries;
    // Measured in the root's own space, so that moving the root does not affect the size.
    slider->BerriesSprite()->getBounds(slider->Root().get(), berries);
    const float filled = berries.height;
    bool changed = false;
    slider->SlideToNewPattern(PatternType::G_PATTERN, PatternColor::ANY_COLOR, [&] { changed = true; });
    // The final slide is refused while a change is still running.
    EXPECT_THROW(slider->FinalSlide([] {}), std::exception);
    const double took = goals.SecondsUntil([&] { return changed; });
    EXPECT_NEAR(took, 0.4, 2 * FRAME);
    EXPECT_EQ(slider->CurrentType(), PatternType::G_PATTERN);
    EXPECT_FLOAT_EQ(slider->Root()->x(), 2);
    EXPECT_FLOAT_EQ(slider->Root()->y(), -70);
    changed = false;
    slider->SlideToNewPattern(PatternType::FIVE_IN_LINE_PATTERN, PatternColor::BLUE_COLOR, [&] { changed = true; });
    goals.SecondsUntil([&] { return changed; });
    slider->BerriesSprite()->getBounds(slider->Root().get(), berries);
    // Five berries fill the same height as three did: the berries are scaled to the space and do
    // not make it taller.
    EXPECT_NEAR(berries.height, filled, 0.5);
    EXPECT_FLOAT_EQ(slider->Root()->y(), -81);
    slider->Delete();
    // Pictures the phone does not have are refused at creation, not when they are first drawn.
    EXPECT_THROW(PatternSlider::Create(true, PatternType::CROSS_PATTERN, PatternColor::ANY_COLOR), std::exception);
    EXPECT_THROW(PatternSlider::Create(true, PatternType::T_PATTERN, PatternColor::RED_COLOR), std::exception);
}

// The web slides the next pattern in through its 30 × 32 window, fitted to it.
TEST(PatternSlider, WebSlidesThroughItsWindow)
{
    GoalStage goals(false, "<CollectResources><redBerry count=\"5\"/></CollectResources>");
    const auto slider = PatternSlider::Create(false, PatternType::FOUR_IN_LINE_PATTERN, PatternColor::GREEN_COLOR);
    slider->AddToParent(goals.stage.Stage());
    engine::Rectangle shown;
    slider->ShownPatternSprite()->getBounds(slider->Root().get(), shown);
    // Four in a line is taller than it is wide, so the height of 32 is the side that limits it.
    // The cross further down is limited by the width of 30 instead.
    EXPECT_NEAR(shown.height, 32, 0.01);
    bool changed = false;
    slider->SlideToNewPattern(PatternType::CROSS_PATTERN, PatternColor::VIOLET_COLOR, [&] { changed = true; });
    goals.stage.Frames(6);
    // The clip is there just for the slide, hiding what is outside the window; once the change is
    // done it has to be gone again.
    EXPECT_TRUE(slider->Root()->clipRect().has_value());
    EXPECT_LT(slider->LeavingPatternSprite()->x(), 0);
    const double took = goals.SecondsUntil([&] { return changed; });
    // The six frames stepped for the checks above belong to the 0.4 s as well.
    EXPECT_NEAR(took + 6 * FRAME, 0.4, 2 * FRAME);
    EXPECT_FALSE(slider->Root()->clipRect().has_value());
    slider->ShownPatternSprite()->getBounds(slider->Root().get(), shown);
    EXPECT_NEAR(shown.width, 30, 0.01);
    // The new pattern must end centred on the root's x, with nothing left over from sliding in.
    EXPECT_NEAR(shown.x + shown.width / 2, 0, 0.01);
    bool done = false;
    slider->FinalSlide([&] { done = true; });
    const double final = goals.SecondsUntil([&] { return done; });
    // A slide of 0.4 s is followed by another 0.95 s before the callback, 1.35 s together.
    EXPECT_NEAR(final, 0.4 + 0.95, 4 * FRAME);
    slider->Delete();
    // 7 is not an accepted colour, and creation refuses it even for a plain line.
    EXPECT_THROW(PatternSlider::Create(false, PatternType::THREE_IN_LINE_PATTERN, 7), std::exception);
}
