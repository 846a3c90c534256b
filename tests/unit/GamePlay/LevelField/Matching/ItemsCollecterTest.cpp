/*
 * Checks how ItemsCollecter clears marked cells once matching is over. Cells are marked and
 * five-match pivots offered first; CollectMarkedItems then starts a jar for each pivot, waits
 * until the jars have called back, and makes one pass over the cells still marked, sending each
 * piece to a goal, letting it vanish, breaking its ice or taking it off. The fake field writes
 * these calls to a log and answers some of them through the clock, so a test drives a run with
 * advanceTime. A second CollectMarkedItems before the first has finished is fatal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Items/Item.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/ICollectingField.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/ItemsCollecter.h"
#include "engine/anim/Clock.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;

namespace {

// The board and the goals as the collecter sees them; vanishing and ice take one tick.
class FakeCollectingField : public ICollectingField {
public:
    explicit FakeCollectingField(const std::vector<std::string>& rows) : field(rows) { LevelTestSupport::Draw(*field.board, rows); }

    LevelTestSupport::Field field;
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    bool resourceGoals = true;
    std::set<int> goalTypes;
    bool gingerGoal = false;
    std::set<std::pair<int, int>> gingers;
    std::vector<std::string> log;
    int sounds = 0;
    // Up on each active call and down on each idle call, so 0 after a run shows that the two were
    // balanced.
    int busy = 0;
    std::vector<std::pair<int, int>> jars;
    bool jarsEndAtOnce = false;
    // Callbacks of jars still running. A test ends a jar by calling its entry, which lets it look
    // at the state while the pass is held back.
    std::vector<Done> runningJars;

    static std::string At(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
    std::vector<std::string> Picture() const { return LevelTestSupport::Picture(*field.board); }

    int ItemType(int x, int y) const override { return field.board->GetType(x, y); }
    bool HasResourceGoals() const override { return resourceGoals; }
    bool HasResourceGoalFor(int type) const override { return goalTypes.count(type) > 0; }
    bool HasGingerGoal() const override { return gingerGoal; }
    bool HasGinger(int x, int y) const override { return gingers.count({x, y}) > 0; }
    // Erasing the ginger makes HasGinger false from here on, so the same ginger can't be released
    // twice.
    void ReleaseGingerToGoal(int x, int y) override
    {
        log.push_back("ginger" + At(x, y));
        gingers.erase({x, y});
    }
    // The piece on the board is left iced; the bare berry is set by SetNewBerry.
    void DestroyIce(int x, int y, Done onDone) override
    {
        log.push_back("ice" + At(x, y));
        clock->delayCall(std::move(onDone), 0.2);
    }
    // The berry stays in its cell during the 0.3 s; RemoveBerry is what empties it, and that call
    // is not logged.
    void VanishBerry(int x, int y, Done onDone) override
    {
        log.push_back("vanish" + At(x, y));
        clock->delayCall(std::move(onDone), 0.3);
    }
    // Calls back before it returns, unlike VanishBerry, so the collecter has to cope with a piece
    // that finishes while the pass is still going on.
    void VanishHamster(int x, int y, Done onDone) override
    {
        log.push_back("vanishHamster" + At(x, y));
        onDone();
    }
    void AddItemToGoal(int x, int y) override
    {
        log.push_back("goal" + At(x, y));
        field.board->MakeCellEmpty(x, y);
    }
    void RemoveBerry(int x, int y) override { field.board->MakeCellEmpty(x, y); }
    void RemoveHamster(int x, int y) override { field.board->MakeCellEmpty(x, y); }
    void RemoveWithoutGoal(int x, int y) override
    {
        log.push_back("remove" + At(x, y));
        field.board->MakeCellEmpty(x, y);
    }
    void SetNewBerry(int x, int y, int type, bool withGinger) override
    {
        field.board->SetItem(x, y, type);
        if (withGinger) gingers.insert({x, y});
    }
    void PlayItemStartFlySound() override { ++sounds; }
    void StartMatchOfFiveCollecter(int x, int y, Done onDone) override
    {
        jars.push_back({x, y});
        if (jarsEndAtOnce) {
            onDone();
        } else {
            runningJars.push_back(std::move(onDone));
        }
    }
    // Jars have no time of their own here; they finish only through their callback.
    void AdvanceMatchOfFiveCollecters(double) override {}
    // Logged so that a test can see the jars are released before the pass touches its first cell.
    void ReleaseMatchOfFiveCollecters() override { log.push_back("releaseJars"); }
    void OnComponentBecomeActive(const void*) override { ++busy; }
    void OnComponentBecomeIdle(const void*) override { --busy; }
};

struct Collecting {
    std::shared_ptr<FakeCollectingField> field;
    std::shared_ptr<ItemsCollecter> collecter;

    explicit Collecting(const std::vector<std::string>& rows) : field(std::make_shared<FakeCollectingField>(rows))
    {
        collecter = std::make_shared<ItemsCollecter>(field->field.board->Width(), field->field.board->Height(), field, field->clock);
    }
    void Mark(const std::vector<std::pair<int, int>>& cells)
    {
        for (auto [x, y] : cells) collecter->MarkItemForCollecting(x, y);
    }
    // A run to its end; the ticks it took.
    int Run()
    {
        bool done = false;
        collecter->CollectMarkedItems([&] { done = true; });
        // Callers may rely on CollectMarkedItems returning before the callback runs, even when
        // nothing is marked.
        EXPECT_FALSE(done) << "completion always comes from a tick";
        int ticks = 0;
        // The cap of 600 ticks, ten seconds, turns a run that never ends into a failed test
        // instead of a hang.
        while (!done && ticks < 600) {
            field->clock->advanceTime(1.0 / 60);
            ++ticks;
        }
        EXPECT_TRUE(done);
        return ticks;
    }
};

class Collecter : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }
};

}  // namespace

// Pivots are accepted or refused at the moment they are offered, so no run is started here.
TEST_F(Collecter, PivotOnlyForAColourAGoalWantsFirstOfferWins)
{
    struct Case {
        std::string name;
        bool resourceGoals;
        std::set<int> goals;
        std::vector<std::pair<int, int>> offers;
        std::vector<std::pair<int, int>> pivots;
    };
    const int RED = Item::FIRST_BERRY, BLUE = Item::FIRST_BERRY + 3;
    // Row: red, red, iced red, red hamster, blue.
    const std::vector<Case> cases = {
        {"no resource goals", false, {RED}, {{0, 0}}, {}},
        {"no goal of the colour", true, {BLUE}, {{0, 0}}, {}},
        {"the first offer of a colour wins", true, {RED, BLUE}, {{1, 0}, {0, 0}, {4, 0}}, {{1, 0}, {4, 0}}},
        {"an iced berry and a hamster count as the colour", true, {RED}, {{2, 0}, {3, 0}, {0, 0}}, {{2, 0}}},
        {"a hamster pivot asks for its berry colour", true, {RED}, {{3, 0}}, {{3, 0}}},
    };
    for (const auto& c : cases) {
        Collecting run({"RRr1B"});
        run.field->resourceGoals = c.resourceGoals;
        run.field->goalTypes = c.goals;
        for (auto [x, y] : c.offers) run.collecter->MarkMatchOfFivePivotItemIfNotExist(x, y);
        std::vector<std::pair<int, int>> pivots;
        for (const auto& p : run.collecter->MatchOfFivePivotItems()) pivots.push_back({p.x, p.y});
        EXPECT_EQ(pivots, c.pivots) << c.name;
    }
}

TEST_F(Collecter, JarsGatherPlainBerriesOfTheirColourBeforeThePass)
{
    Collecting run({"RRrR1", "B.R.B"});
    run.field->goalTypes = {Item::FIRST_BERRY, Item::ANY_HAMSTER};
    // The jar will take the plain reds (0,0), (1,0), (3,0) and (2,1). The iced red, the hamster
    // and the blue at (0,1) stay for the pass.
    run.Mark({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 1}, {0, 1}});
    run.collecter->MarkMatchOfFivePivotItemIfNotExist(1, 0);
    bool done = false;
    run.collecter->CollectMarkedItems([&] { done = true; });
    EXPECT_EQ(run.field->jars, (std::vector<std::pair<int, int>>{{1, 0}}));
    for (auto [x, y, jar] : std::vector<std::tuple<int, int, bool>>{{0, 0, true}, {1, 0, true}, {3, 0, true}, {2, 1, true}, {2, 0, false}, {4, 0, false}}) {
        EXPECT_EQ(run.collecter->IsItemMarkedForMatchOfFive(x, y), jar) << x << "," << y;
        // A cell moves from one kind of mark to the other and never holds both, or the pass would
        // collect a berry the jar already has.
        EXPECT_EQ(run.collecter->IsItemMarkedForCollecting(x, y), !jar) << x << "," << y;
    }
    EXPECT_TRUE(run.field->log.empty()) << "the pass waits for the jars";
    run.field->clock->advanceTime(0.5);
    // Half a second has gone by, yet nothing ends, because the run waits for the jar's callback
    // and not for a time.
    EXPECT_FALSE(done);
    run.field->runningJars.front()();
    // The pass starts inside the jar's callback, without a tick, and goes along each row from left
    // to right, upper row first.
    EXPECT_EQ(run.field->log, (std::vector<std::string>{"releaseJars", "ice(2,0)", "goal(4,0)", "vanish(0,1)"}));
    for (int i = 0; i < 60 && !done; ++i) run.field->clock->advanceTime(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(run.field->busy, 0);
    EXPECT_EQ(run.field->Picture()[0], std::string("RRRR.")) << "the ice breaks and the berry stays; the jar's berries are the jar's";
}

TEST_F(Collecter, PassSendsGoalPiecesVanishesTheRestAndBreaksIce)
{
    Collecting run({"RBgY1"});
    run.field->goalTypes = {Item::FIRST_BERRY + 3, Item::HONEY};
    run.field->gingerGoal = true;
    run.field->gingers = {{0, 0}, {2, 0}};
    run.Mark({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    run.Run();
    // Red has no goal, so its ginger is released before the berry vanishes. The ginger under ice
    // at (2,0) is not released, since that berry stays on the board.
    EXPECT_EQ(run.field->log,
              (std::vector<std::string>{"ginger(0,0)", "vanish(0,0)", "goal(1,0)", "ice(2,0)", "goal(3,0)", "vanishHamster(4,0)"}));
    EXPECT_EQ(run.field->sounds, 1) << "one sound however many pieces fly";
    EXPECT_EQ(run.field->Picture()[0], std::string("..G.."));
    EXPECT_EQ(run.field->gingers, (std::set<std::pair<int, int>>{{2, 0}})) << "the iced berry's ginger rides on";

    Collecting empty({"RB"});
    EXPECT_EQ(empty.Run(), 1) << "nothing marked: done on the first tick";
    EXPECT_EQ(empty.field->sounds, 0);
}

// Honey or a flower that no goal takes is taken off, credited nowhere.
TEST_F(Collecter, PiecesWithoutATakerLeaveUncredited)
{
    Collecting run({"YFR"});
    run.field->goalTypes = {Item::FIRST_BERRY};
    run.Mark({{0, 0}, {1, 0}, {2, 0}});
    run.Run();
    // Red has a goal here, so it flies as usual; honey and flower do not hold up the run.
    EXPECT_EQ(run.field->log, (std::vector<std::string>{"remove(0,0)", "remove(1,0)", "goal(2,0)"}));
    EXPECT_EQ(run.field->Picture()[0], std::string("..."));

    Collecting wall({"#"});
    wall.Mark({{0, 0}});
    // A marked piece that is neither collectable nor removable stops the run with its type number
    // in the message.
    EXPECT_EQ(FatalText([&] { wall.collecter->CollectMarkedItems([] {}); }),
              "ItemsCollecter::CollectMarkedItems - marked item is cannot be collected: " + std::to_string(Item::WALL));
    Collecting twice({"R"});
    // With nothing marked the run still lasts until the first tick. The clock does not move here,
    // so the second call finds it active.
    twice.collecter->CollectMarkedItems([] {});
    EXPECT_EQ(FatalText([&] { twice.collecter->CollectMarkedItems([] {}); }), "ItemCollecter::CollectMarkedItems - called when is active");
}
