#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/GrassCells.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/GrassInfecter/GrassInfecting.h"
#include "GamePlay/LevelField/Matching/ByFourInfectedItemFX/ByFourInfectedItemFX.h"
#include "GamePlay/LevelField/Matching/ItemDotsFX/ItemDotsFXController.h"
#include "GamePlay/LevelField/Matching/ItemPlusOneMultiplier/ItemPlusOneMultiplier.h"
#include "GamePlay/LevelField/Matching/ItemPlusOneMultiplierFast/ItemPlusOneMultiplierFast.h"
#include "GamePlay/LevelField/Matching/ItemSableFX/ItemSableFX.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "support/ResourceScale.h"
#include "unit/Common/FatalText.h"
#include "unit/GamePlay/LevelField/Matching/PackagedAnimations.h"
#include "unit/GamePlay/LevelTestSupport.h"

namespace {

constexpr double STEP = 0.005;

std::shared_ptr<engine::Texture> Texture() { return engine::Texture::fromColor(6, 6, 0xffffffff); }
std::vector<std::shared_ptr<engine::Texture>> Dots() { return {Texture(), Texture(), Texture()}; }

class MultiplierEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        PackagedAnimations::Install();
        RandomSource::Seed(5);
    }
    void TearDown() override { PackagedAnimations::Remove(); }

    // Steps an effect until it is idle; the time its container first showed and the time it ended.
    template <class Effect>
    std::pair<double, double> Run(Effect& effect, const engine::DisplayObject& sprite)
    {
        double t = 0, shown = -1;
        while (effect.IsActive() && t < 5) {
            effect.advanceTime(STEP);
            t += STEP;
            if (shown < 0 && sprite.scaleX() > 0) shown = t;
        }
        return {shown, t};
    }

    zestrel::test::ResourceScale scale{1};
    std::shared_ptr<engine::DisplayObjectContainer> layer = std::make_shared<engine::DisplayObjectContainer>();
};

}  // namespace

// A burst started with delay d and speed m shows after d / m seconds and plays its tracks
// 1 / m times as long; it is invisible until its first key frame and calls back once.
TEST_F(MultiplierEffects, BurstsWaitTheirScaledDelayAndPlayAtTheirSpeed)
{
    ItemDotsFX dots(Dots());
    int calls = 0;
    dots.Start(layer, 10, 20, 0, [&](ItemBurstFX&) { ++calls; });
    EXPECT_EQ(dots.Sprite()->scaleX(), 0);
    const auto [normalShown, normalLength] = Run(dots, *dots.Sprite());
    ASSERT_EQ(calls, 1);
    EXPECT_LE(normalShown, 2 * STEP);
    struct Case {
        double delay, multiplier;
    };
    for (const auto& c : {Case{0.2, 1}, Case{0, 0.7}, Case{0.14, 0.7}, Case{0.1, 0.5}}) {
        SCOPED_TRACE(std::to_string(c.delay) + " at " + std::to_string(c.multiplier));
        dots.Start(layer, 10, 20, c.delay, [&](ItemBurstFX&) { ++calls; }, c.multiplier);
        const auto [shown, length] = Run(dots, *dots.Sprite());
        EXPECT_NEAR(shown, c.delay / c.multiplier, 2 * STEP / c.multiplier);
        EXPECT_NEAR(length - shown, (normalLength - normalShown) / c.multiplier, 3 * STEP / c.multiplier);
        EXPECT_FALSE(dots.Sprite()->parent()) << "off the layer at its end";
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(unittest::FatalText([&] {
                  dots.Start(layer, 0, 0, 0, [](ItemBurstFX&) {});
                  dots.Start(layer, 0, 0, 0, [](ItemBurstFX&) {});
              }),
              "[Error] ItemDotsFX::Start - called when is active;l=0");
    dots.Delete();
}

// The goal widgets restart their sable burst: a stopped run never calls back, a full one once.
TEST_F(MultiplierEffects, StoppedSableBurstGivesNoCallback)
{
    ItemSableFX sable(Texture());
    std::vector<int> calls;
    sable.Start(layer, 0, 0, 0, [&](ItemBurstFX&) { calls.push_back(1); }, 0.7);
    sable.advanceTime(0.1);
    sable.Stop();
    EXPECT_FALSE(sable.IsActive());
    EXPECT_EQ(layer->numChildren(), 0);
    sable.Start(layer, 0, 0, 0, [&](ItemBurstFX&) { calls.push_back(2); }, 0.7);
    Run(sable, *sable.Sprite());
    EXPECT_EQ(calls, std::vector<int>{2});
    sable.Delete();
}

// The blinking "+1" shows at full size from its start and takes turns: second, first, second,
// first. The quick "+1" stays invisible until its first key frame.
TEST_F(MultiplierEffects, PlusOnesShowAsTheirTracksSay)
{
    ItemPlusOneMultiplier blinking(Texture(), Texture());
    bool ended = false;
    blinking.Start(layer, 5, 5, 0.1, [&](ItemPlusOneMultiplier&) { ended = true; });
    EXPECT_EQ(blinking.Sprite()->scaleX(), 1);
    std::vector<int> shown{blinking.ShownImage()};
    while (blinking.IsActive()) {
        blinking.advanceTime(STEP);
        if (blinking.IsActive() && blinking.ShownImage() != shown.back()) shown.push_back(blinking.ShownImage());
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0}));

    ItemPlusOneMultiplierFast fast(Texture());
    fast.Start(layer, 5, 5, 0.2, [](ItemPlusOneMultiplierFast&) {});
    fast.advanceTime(0.15);
    EXPECT_EQ(fast.Image()->scaleX(), 0) << "still waiting";
    const auto [visibleAt, end] = Run(fast, *fast.Image());
    EXPECT_NEAR(visibleAt + 0.15, 0.2, 2 * STEP);
    EXPECT_EQ(layer->numChildren(), 0);
    blinking.Delete();
    fast.Delete();
}

// Fire and forget: each effect goes back to the pool in the step it ends, the others keep
// running in order, and Delete takes running ones off the screen without calling anybody.
TEST_F(MultiplierEffects, ControllersReturnEffectsInTheStepTheyEnd)
{
    ItemPlusOneMultiplierFastController plusOnes(Texture());
    plusOnes.AddMultiplier(layer, 0, 0, 0);
    plusOnes.AddMultiplier(layer, 40, 0, 0.3);
    EXPECT_EQ(layer->numChildren(), 2);
    int steps = 0;
    while (plusOnes.RunningCount() == 2 && steps < 1000) {
        plusOnes.advanceTime(STEP);
        ++steps;
    }
    ASSERT_EQ(plusOnes.RunningCount(), 1);
    EXPECT_EQ(layer->numChildren(), 1) << "the first has left the screen in the same step";
    plusOnes.AddMultiplier(layer, 80, 0, 0);
    EXPECT_EQ(plusOnes.RunningCount(), 2) << "the pooled one is reused";

    ItemDotsFXController dots(Dots());
    dots.AddFX(layer, 0, 0, 0, 0.7);
    dots.advanceTime(STEP);
    dots.Delete();
    plusOnes.Delete();
    EXPECT_EQ(layer->numChildren(), 0);
}

// The by-four effect plays sables, dots and the blinking "+1" on the piece and calls back
// once, when the last of the three has ended; meanwhile it is on the clock.
TEST_F(MultiplierEffects, ByFourEndsWithItsLastPart)
{
    auto clock = std::make_shared<engine::Clock>();
    auto fx = std::make_shared<ByFourInfectedItemFX>(ByFourInfectedItemFX::Textures{Texture(), Dots(), Texture(), Texture()}, layer, clock);
    VisibleItem piece(Item::FIRST_BERRY);
    piece.SetPos(60, 100);
    int calls = 0;
    fx->Start(piece, [&](ByFourInfectedItemFX&) { ++calls; });
    ASSERT_EQ(layer->numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layer->getChildAt(i)->x(), 60);
        EXPECT_EQ(layer->getChildAt(i)->y(), 100);
    }
    double t = 0;
    while (layer->numChildren() > 1 && t < 5) {
        clock->advanceTime(STEP);
        t += STEP;
    }
    EXPECT_EQ(calls, layer->numChildren() == 0 ? 1 : 0) << "no call while a part still plays";
    while (fx->IsActive() && t < 5) {
        clock->advanceTime(STEP);
        t += STEP;
    }
    EXPECT_EQ(calls, 1);
    clock->advanceTime(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(unittest::FatalText([&] {
                  fx->Start(piece, [](ByFourInfectedItemFX&) {});
                  fx->Start(piece, [](ByFourInfectedItemFX&) {});
              }),
              "[Error] ByFourInfectedItemFX::Start - called when is active;l=0");
    fx->Delete();
}

// Which cells grass raises: plain berries on grass, and only of the kinds a resource goal
// takes (even when its count is met); any berry when the goal is of another kind.
TEST(GrassQualification, PlainBerriesOnGrassOfTheGoalsKinds)
{
    LevelTestSupport::LoadShippedItemsTable();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<Level><width>3</width><height>1</height><grass>1,1,0</grass>"
                                "<Goal><CollectResources><redBerry count=\"1\"/><blueBerry count=\"5\"/></CollectResources></Goal></Level>"));
    GrassCells grass;
    grass.InitFromXML(doc.document_element());
    CollectResourcesGoal goal;
    goal.InitFromXML(doc.document_element());
    goal.GetItemCollectGoalRefByType(Item::FIRST_BERRY)->AddCollected(1);
    ASSERT_TRUE(goal.GetItemCollectGoalRefByType(Item::FIRST_BERRY)->IsGoalAchieved());
    const int red = Item::FIRST_BERRY, green = Item::FIRST_BERRY + 2, blue = Item::FIRST_BERRY + 3;
    struct Case {
        std::string name;
        int x, type;
        bool withGoal, raised;
    };
    const std::vector<Case> cases = {
        {"red on grass, its count met", 0, red, true, true},
        {"blue on grass", 1, blue, true, true},
        {"green is not in the goal", 0, green, true, false},
        {"green when the goal is of another kind", 0, green, false, true},
        {"red off the grass", 2, red, true, false},
        {"red in ice", 0, Item::FIRST_BERRY_ICE, true, false},
        {"red in ice, any goal", 0, Item::FIRST_BERRY_ICE, false, false},
        {"big berry", 0, Item::FIRST_BIG_BERRY, false, false},
        {"honeycomb", 1, Item::HONEYCOMB, false, false},
        {"wall", 1, Item::WALL, false, false},
        {"hamster", 1, Item::FIRST_HAMSTER, false, false},
        {"outside the board", 5, red, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrassInfecting::IsQualifying(&grass, c.withGoal ? &goal : nullptr, c.x, 0, c.type), c.raised) << c.name;
    }
    EXPECT_FALSE(GrassInfecting::IsQualifying(nullptr, nullptr, 0, 0, red)) << "a level without grass";
}
