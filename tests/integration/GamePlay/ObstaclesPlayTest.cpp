// The board's obstacles played as a player plays them: fixture levels driven by synthetic
// touches, the board checked after each move, and the pieces' own calls where a move cannot
// reach the case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>


#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/FireItem/FireCounter.h"
#include "GamePlay/Items/FireItem/FireItem.h"
#include "GamePlay/Items/FlowerItem/FlowerItem.h"
#include "GamePlay/Items/HoneyItem/HoneyItem.h"
#include "GamePlay/Items/ThornItem/ThornItem.h"
#include "GamePlay/Items/WallItem/WallItem.h"
#include "Common/Structs/FromToIntCoords.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "GamePlay/LevelField/ObstaclesActions/FireInfectingHandler.h"
#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/ThornsHandler.h"
#include "GamePlay/VisibleItemsPool.h"
#include "LevelDesignerHost.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "engine/display/DisplayObjectContainer.h"
#include "integration/GamePlay/LevelPlaySupport.h"
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

using zestrel::test::GameRun;
using zestrel::test::SyntheticTouches;

namespace {

class ObstaclesPlay : public ::testing::TestWithParam<const char*> {
protected:
    // withFireTable: the level is read with the fixtures' own item table, loaded after start-up.
    // file: below assets/levels/fixtures, or below assets/levels with packaged.
    void Start(const std::string& file, bool withFireTable = false, bool packaged = false)
    {
        StartPath(std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/" + (packaged ? "" : "fixtures/") + file, withFireTable);
    }
    void StartPath(const std::string& path, bool withFireTable)
    {
        RandomSource::Seed(seed);
        LevelDesignerHost::HandOver(path, [](const auto&) {});
        if (withFireTable)
            LevelPlaySupport::ForgetItemTable();
        run = std::make_unique<GameRun>(GameRun::Variant::Mobile, "android");
        if (withFireTable)
            LevelPlaySupport::ReadTestItemTable(*run);
        ASSERT_TRUE(run->StepUntil([] { return ZestrelGame::GamePlayInstance() && GamePlay::LevelFieldInstance(); }, 1200));
        WaitForRest();
    }
    void TearDown() override { run.reset(); }
    // The refills of every start; a test whose moves need other refills sets its own.
    unsigned seed = 5;

    static bool AtRest()
    {
        const auto field = GamePlay::LevelFieldInstance();
        const auto root = ZestrelGame::Instance();
        return field && root && root->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest() &&
               !field->ShapeMatcherHandlerInstance()->IsActive();
    }
    void WaitForRest()
    {
        ASSERT_TRUE(run->StepUntil(AtRest, 1200));
        run->Step(5);
    }
    // Drags cell a onto its neighbour b; returns once the move's matching has begun.
    void Drag(int ax, int ay, int bx, int by)
    {
        const auto field = GamePlay::LevelFieldInstance();
        engine::Point from, to;
        field->LevelCoordsToGlobalCoords(ax, ay, from);
        field->LevelCoordsToGlobalCoords(bx, by, to);
        SyntheticTouches touches(run->App().touchProcessor());
        touches.press(from.x, from.y);
        run->Step();
        for (int i = 1; i <= 4; ++i) {
            touches.move(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
            run->Step();
        }
        touches.release(to.x, to.y);
        const auto controller = field->ShapeMatcherHandlerInstance();
        ASSERT_TRUE(run->StepUntil([&] { return controller->IsActive(); }, 120)) << "the swap was refused";
    }
    void Move(int ax, int ay, int bx, int by)
    {
        Drag(ax, ay, bx, by);
        WaitForRest();
        ExpectBoardMatchesGrid();
    }
    // The visible grid and the board model agree on every cell.
    static void ExpectBoardMatchesGrid()
    {
        const auto field = GamePlay::LevelFieldInstance();
        for (int y = 0; y < field->LevelHeight(); ++y)
            for (int x = 0; x < field->LevelWidth(); ++x)
                EXPECT_EQ(field->GetItem(x, y)->Type(), field->LevelDataInstance()->GetType(x, y)) << x << "," << y;
    }
    template <class T>
    static T& Piece(int x, int y)
    {
        const auto& item = GamePlay::LevelFieldInstance()->GetItem(x, y);
        EXPECT_TRUE(dynamic_cast<T*>(item.get())) << x << "," << y << " holds type " << item->Type();
        return static_cast<T&>(*item);
    }
    static int Type(int x, int y) { return GamePlay::LevelFieldInstance()->GetItem(x, y)->Type(); }
    static int Count(int type)
    {
        int count = 0;
        GamePlay::LevelFieldInstance()->ForEachItem([&](int, int, const auto& item) { count += item->Type() == type ? 1 : 0; });
        return count;
    }
    static std::shared_ptr<GoalsData> Goals() { return ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance(); }

    std::unique_ptr<GameRun> run;
};

using Calls = std::vector<bool>;

}  // namespace

// A line of honeycombs becomes a beehive at the moved cell, a line of beehives a honey jar
// that goes straight to the honey goal; the jar of the starting grid shows its final pose.
TEST_F(ObstaclesPlay, HoneyChainFromGridAndFromCollapse)
{
    Start("Level30.xml");
    auto& gridJar = Piece<HoneyItem>(5, 5);
    const auto& jarSprite = *gridJar.GetSprite();
    ASSERT_EQ(jarSprite.numChildren(), 4) << "a jar placed from the grid shows its images";
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(jarSprite.getChildAt(i)->visible());
        EXPECT_GT(jarSprite.getChildAt(i)->alpha(), 0.5f);
    }
    run->Shot("obstacles_honey_rest");

    Drag(2, 1, 2, 0);
    run->Step(20);
    run->Shot("obstacles_honey_collapse");
    WaitForRest();
    ExpectBoardMatchesGrid();
    EXPECT_EQ(Type(2, 0), Item::BEEHIVE) << "the moved honeycomb's cell takes the beehive";
    EXPECT_EQ(Count(Item::HONEYCOMB), 0);
    EXPECT_EQ(Count(Item::BEEHIVE), 4);

    const auto honey = Goals()->GetCollectResourceGoals()->GetItemCollectGoalRefByType(Item::HONEY);
    Move(2, 5, 2, 4);
    EXPECT_EQ(honey->Collected(), 1) << "the new jar went to its goal";
    EXPECT_EQ(Count(Item::BEEHIVE), 1) << "the beehive made on the first move stays";
    EXPECT_EQ(Type(5, 5), Item::HONEY) << "the starting grid's jar stays until collected";
}

// A move's hits take one layer of each wall; a wall with no record has one layer and opens
// its cell. Three hits at once on a three-layer wall answer top layer first, each once.
TEST_F(ObstaclesPlay, WallLayersByMoveAndThreeHitsAtOnce)
{
    // Refills that bring no second hit on the middle wall after the first move.
    seed = 6;
    Start("Level31.xml");
    EXPECT_EQ(Piece<WallItem>(0, 2).LayersCount(), 1);
    EXPECT_EQ(Piece<WallItem>(1, 2).LayersCount(), 2);
    EXPECT_EQ(Piece<WallItem>(2, 2).LayersCount(), 3);
    run->Shot("obstacles_walls_rest");

    Drag(2, 1, 2, 0);
    run->StepUntil([] { return Piece<WallItem>(2, 2).LayersCount() == 2; }, 120);
    run->Step(3);
    run->Shot("obstacles_walls_breaking");
    WaitForRest();
    ExpectBoardMatchesGrid();
    EXPECT_NE(Type(0, 2), Item::WALL) << "the one-layer wall is gone and its cell filled";
    EXPECT_EQ(Piece<WallItem>(1, 2).LayersCount(), 1);
    auto& wall = Piece<WallItem>(2, 2);
    EXPECT_EQ(wall.LayersCount(), 2);

    wall.LayersCount(3);
    Calls calls;
    for (int i = 0; i < 3; ++i)
        wall.DestroyTopMostLayer([&](const auto&, bool last) { calls.push_back(last); });
    EXPECT_FALSE(wall.IsShaking()) << "the last hit plays no shake";
    EXPECT_TRUE(calls.empty()) << "walls answer when their layer's effect ends";
    run->Step(90);
    EXPECT_EQ(calls, (Calls{false, false, true}));

    // A board without thorns: the step tries, finds nothing and never answers.
    const auto thorns = GamePlay::LevelFieldInstance()->ThornsInfectingHandlerInstance();
    thorns->ResetDestroyedThorns();
    EXPECT_FALSE(thorns->Infect([] { ADD_FAILURE() << "no thorn to grow"; }));
    EXPECT_TRUE(thorns->InfectedInThisMove());
}

// A flower's first hits answer at once; the last one after its swell, then the goal takes it.
TEST_F(ObstaclesPlay, FlowerLayersAnswerAtOnceThenAfterTheSwell)
{
    Start("Level32.xml");
    run->Shot("obstacles_flowers_rest");
    Move(2, 1, 2, 0);
    EXPECT_EQ(Piece<FlowerItem>(0, 2).LayersCount(), 2);
    EXPECT_EQ(Piece<FlowerItem>(1, 2).LayersCount(), 2);

    auto& flower = Piece<FlowerItem>(0, 2);
    Calls calls;
    const auto record = [&](const auto&, bool last) { calls.push_back(last); };
    flower.DestroyTopMostLayer(record);
    EXPECT_EQ(calls, (Calls{false}));
    flower.DestroyTopMostLayer(record);
    EXPECT_EQ(calls, (Calls{false}));
    EXPECT_TRUE(flower.IsSwelling());
    run->Step(20);
    EXPECT_EQ(calls, (Calls{false})) << "the last layer waits for the 0.4 s swell";
    run->Step(6);
    EXPECT_EQ(calls, (Calls{false, true}));
    EXPECT_EQ(flower.LayersCount(), 0);
    EXPECT_EQ(flower.GetSprite()->getChildAt(0)->scaleX(), 1.2f);
}

// The fire step at the first rest: the full fire counts down, the two fires at zero re-ignite
// their shared one-layer neighbour once and start again; the hit fire goes to the goal.
TEST_F(ObstaclesPlay, FireStepCountsReignitesOnceAndRestarts)
{
    Start("Level33.xml", true);
    ASSERT_EQ(Type(0, 2), Item::FIRE);
    EXPECT_EQ(Piece<FireItem>(3, 2).Counter().Text(), "2");
    EXPECT_FALSE(Piece<FireItem>(1, 4).HaveCounter());
    run->Shot("obstacles_fires_rest");

    Drag(2, 1, 2, 0);
    run->StepUntil([] { return GamePlay::LevelFieldInstance()->FireInfectingHandlerInstance()->IsActive(); }, 600);
    run->Step(7);
    run->Shot("obstacles_fires_counting");
    WaitForRest();
    ExpectBoardMatchesGrid();
    EXPECT_NE(Type(0, 2), Item::FIRE);
    EXPECT_EQ(Goals()->GetExtinguishFiresGoal()->Extinguished(), 1);
    EXPECT_EQ(Piece<FireItem>(3, 2).Counter().Text(), "1");
    auto& shared = Piece<FireItem>(1, 4);
    EXPECT_EQ(shared.LayersCount(), 3) << "re-ignited";
    EXPECT_EQ(shared.Counter().Text(), "3") << "with its full counter";
    EXPECT_FALSE(shared.CanInfect());
    for (const int x : {0, 2})
        EXPECT_EQ(Piece<FireItem>(x, 4).Counter().Text(), "1") << "a fire at zero starts again";

    // Two hits at once on a full fire: two answers in order, and the counter goes.
    auto& full = Piece<FireItem>(3, 2);
    Calls calls;
    full.ExtinguishTopMostLayer([&](const auto&, bool last) { calls.push_back(last); });
    full.ExtinguishTopMostLayer([&](const auto&, bool last) { calls.push_back(last); });
    run->Step(12);
    EXPECT_EQ(calls, (Calls{false, false}));
    EXPECT_EQ(full.LayersCount(), 1);
    EXPECT_FALSE(full.HaveCounter());
}

// Each fire next to the one spreading fire takes three layers from that single spread, from
// one layer as from two, with its counter full; a fire that only touches it at a corner keeps
// its one layer, and the spreading fire starts counting again.
TEST_F(ObstaclesPlay, EveryReignitedFireTakesThreeLayersFromOneSpread)
{
    StartPath(ZESTREL_SOURCE_DIR "/tests/integration/GamePlay/ReigniteFiresLevel.xml", true);
    const auto step = GamePlay::LevelFieldInstance()->FireInfectingHandlerInstance();
    ASSERT_EQ(Piece<FireItem>(2, 1).LayersCount(), 1);
    ASSERT_EQ(Piece<FireItem>(1, 2).LayersCount(), 2);
    bool answered = false;
    ASSERT_TRUE(step->StartInfecting([&] { answered = true; }));
    ASSERT_TRUE(run->StepUntil([&] { return answered; }, 120));
    struct Expected {
        int x, y, layers;
        const char* counter;  // shown only with three layers
    };
    for (const Expected e : {Expected{2, 1, 3, "2"}, Expected{1, 2, 3, "4"}, Expected{3, 1, 1, ""}, Expected{2, 2, 3, "1"}}) {
        SCOPED_TRACE(std::to_string(e.x) + "," + std::to_string(e.y));
        const auto& fire = Piece<FireItem>(e.x, e.y);
        EXPECT_EQ(fire.LayersCount(), e.layers);
        EXPECT_EQ(fire.HaveCounter(), e.layers == FireItem::MAX_LAYERS);
        if (fire.HaveCounter()) {
            EXPECT_EQ(fire.Counter().Text(), e.counter);
            EXPECT_FALSE(fire.CanInfect());
        }
    }
    EXPECT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable()) << "busy and idle paired";
}

// A fire put out on a level without a fires goal: no credit anywhere, the fire still goes
// and the move ends; with no full fire the fire step has nothing to do and never answers.
TEST_F(ObstaclesPlay, FireWithoutFiresGoalAndAStepWithNoFullFire)
{
    Start("Level34.xml", true);
    ASSERT_FALSE(Goals()->GetExtinguishFiresGoal());
    bool answered = false;
    EXPECT_FALSE(GamePlay::LevelFieldInstance()->FireInfectingHandlerInstance()->StartInfecting([&] { answered = true; }));
    EXPECT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable()) << "busy and idle paired";
    Move(2, 1, 2, 0);
    EXPECT_EQ(Count(Item::FIRE), 0);
    run->Step(10);
    EXPECT_FALSE(answered);
}

// Whether the thorn step grows: only with no thorn destroyed and no try since the last swap,
// and only next to a berry without ice.
TEST_F(ObstaclesPlay, ThornGuardTable)
{
    Start("Level35.xml");
    const auto step = GamePlay::LevelFieldInstance()->ThornsInfectingHandlerInstance();
    struct Case {
        int destroyed;
        bool tried;
        bool grows;
    };
    const auto idle = [&] { return run->StepUntil([&] { return !step->IsActive(); }, 120); };
    for (const Case c : {Case{0, false, true}, Case{1, false, false}, Case{2, false, false}, Case{0, true, false}, Case{1, true, false}}) {
        SCOPED_TRACE(std::to_string(c.destroyed) + (c.tried ? " tried" : ""));
        step->ResetDestroyedThorns();
        if (c.tried) {
            ASSERT_TRUE(step->Infect([] {}));
            ASSERT_TRUE(idle());
        }
        for (int i = 0; i < c.destroyed; ++i)
            step->IncDestroyedThornsFromLastMatch();
        const int thorns = Count(Item::THORN);
        int answers = 0;
        EXPECT_EQ(step->Infect([&] { ++answers; }), c.grows);
        ASSERT_TRUE(idle());
        EXPECT_EQ(answers, c.grows ? 1 : 0);
        EXPECT_EQ(Count(Item::THORN), thorns + (c.grows ? 1 : 0));
        EXPECT_TRUE(ZestrelGame::Instance()->GameCanBeTouchable()) << "busy and idle paired";
    }
    EXPECT_EQ(Type(1, 2), Item::FIRST_BERRY_ICE) << "an iced berry is never overgrown";
}

// A move that destroys a thorn grows none; the next move grows one next to a thorn, unless
// its own hits destroy one.
TEST_F(ObstaclesPlay, ThornsByMoves)
{
    Start("Level35.xml");
    run->Shot("obstacles_thorns_rest");
    const auto step = GamePlay::LevelFieldInstance()->ThornsInfectingHandlerInstance();
    Drag(2, 1, 2, 0);
    run->StepUntil([] { return Type(0, 2) != Item::THORN || static_cast<ThornItem&>(*GamePlay::LevelFieldInstance()->GetItem(0, 2)).IsInDestroying(); }, 120);
    run->Step(8);
    run->Shot("obstacles_thorns_destroying");
    WaitForRest();
    ExpectBoardMatchesGrid();
    EXPECT_NE(Type(0, 2), Item::THORN);
    EXPECT_EQ(Count(Item::THORN), 1) << "no thorn grows on a move that destroyed one";
    EXPECT_EQ(step->DestroyedThorns(), 1);

    FromToIntCoords swap;
    ASSERT_TRUE(HintTester(GamePlay::LevelFieldInstance()->LevelDataInstance()).GetItemsThatMustBeSwapped(&swap));
    Drag(swap.xFrom, swap.yFrom, swap.xTo, swap.yTo);
    run->StepUntil([&] { return step->IsActive(); }, 600);
    run->Step(12);
    run->Shot("obstacles_thorns_growing");
    WaitForRest();
    ExpectBoardMatchesGrid();
    EXPECT_TRUE(step->InfectedInThisMove() || step->DestroyedThorns() > 0);
    if (step->DestroyedThorns() == 0) {
        EXPECT_EQ(Count(Item::THORN), 2) << "one thorn grew";
    }
}

// A thorn that leaves the board, even mid-disappearance, comes back from the pool as a fresh
// thorn: still look shown, nothing running, no figure left in its container; a growth then runs
// whole. A thorn grown where no destroyed thorn waits in the pool is one of the level's spares.
TEST_F(ObstaclesPlay, PooledThornComesBackFresh)
{
    Start("Level35.xml");
    const auto field = GamePlay::LevelFieldInstance();
    const auto pool = GamePlay::VisibleItemsPoolInstance();
    const size_t spares = pool->SpareThornsCount();
    EXPECT_GT(spares, 0u) << "a level with thorns makes spares at its start";
    const auto step = field->ThornsInfectingHandlerInstance();
    step->ResetDestroyedThorns();
    ASSERT_TRUE(step->Infect([] {}));
    ASSERT_TRUE(run->StepUntil([&] { return !step->IsActive(); }, 120));
    EXPECT_EQ(pool->SpareThornsCount(), spares - 1) << "the grown thorn is a spare";

    for (const int framesBeforeRemoval : {1000, 3}) {
        SCOPED_TRACE(framesBeforeRemoval);
        const auto thorn = std::static_pointer_cast<ThornItem>(field->GetItem(5, 4));
        ASSERT_TRUE(thorn->IsThorn());
        thorn->Destroy([](const auto&) {});
        run->StepUntil([&] { return !thorn->IsInDestroying(); }, framesBeforeRemoval);
        field->ThornsHandlerInstance()->RemoveThorn(5, 4);
        const auto again = std::static_pointer_cast<ThornItem>(field->SetNewItem(Item::THORN, 5, 4, 5, 4));
        field->LevelDataInstance()->SetItem(5, 4, Item::THORN);
        ASSERT_EQ(again, thorn) << "the pool hands the released thorn out first";
        EXPECT_FALSE(again->IsInDestroying());
        EXPECT_TRUE(again->IsStillImageVisible());
        EXPECT_EQ(again->GetSprite()->numChildren(), 1) << "only the still look";
        EXPECT_DOUBLE_EQ(again->ScaleX(), 1);
        EXPECT_DOUBLE_EQ(again->Alpha(), 1);
        bool grown = false;
        again->Infect([&](const auto&) { grown = true; });
        EXPECT_TRUE(run->StepUntil([&] { return grown; }, 300));
        EXPECT_TRUE(again->IsStillImageVisible());
        EXPECT_EQ(again->GetSprite()->numChildren(), 1);
    }
    EXPECT_EQ(pool->SpareThornsCount(), spares - 1);
}

// The packaged obstacle levels, each played for a few moves the move finder offers.
TEST_P(ObstaclesPlay, PackagedLevelPlays)
{
    Start(GetParam(), false, true);
    for (int move = 0; move < 2; ++move) {
        SCOPED_TRACE(move);
        FromToIntCoords swap;
        ASSERT_TRUE(HintTester(GamePlay::LevelFieldInstance()->LevelDataInstance()).GetItemsThatMustBeSwapped(&swap));
        Move(swap.xFrom, swap.yFrom, swap.xTo, swap.yTo);
    }
    run->Shot(std::string("obstacles_packaged_") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, ObstaclesPlay, ::testing::Values("Level10.xml", "Level12.xml", "Level16.xml", "Level19.xml", "Level31.xml",
                                                           "Level36.xml"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).size() - 4); });
