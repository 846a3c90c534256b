// The turn flow's tables and its handling of steps that finish inside their own call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlowActions.h"
#include "unit/Common/FatalText.h"

namespace {

using A = LevelFlowActions;

// Fake steps: each records that it was tried; a step in `later` starts and completes when
// the test says so, a step in `atOnce` starts and completes inside its own call, once.
class FakeSteps {
public:
    // Registers one fake per action number, so the loop needs the constants from MATCH_SHAPES to
    // ANIMALS_RESPAWN to be consecutive. The fakes capture this, so the flow must not run a step
    // once this object is gone.
    explicit FakeSteps(LevelFlow& flow)
    {
        for (int action = A::MATCH_SHAPES; action <= A::ANIMALS_RESPAWN; ++action)
            flow.SetStepForTests(action, [this, action](std::function<void()> done) {
                // Recorded before the outcome is chosen, so a step that declines shows up in tried
                // as well.
                tried.push_back(action);
                // Take removes the entry before done() runs. The flow may offer the same step
                // again from inside done(), and an entry still in the list would let it complete
                // once more.
                if (Take(atOnce, action)) {
                    done();
                    return true;
                }
                if (Take(later, action)) {
                    // There is room for one waiting callback; a second step that starts before
                    // FinishPending would replace it.
                    pending = std::move(done);
                    return true;
                }
                // Returning false without calling done tells the flow that the step had nothing to
                // do, and the flow offers the next one in the same call.
                return false;
            });
    }

    // Completes the waiting step. The callback is moved out before it is called because the flow
    // may run on into another delayed step, which stores its own callback in pending; clearing
    // pending afterwards would lose that one.
    void FinishPending()
    {
        auto done = std::move(pending);
        // A moved-from std::function has no specified content. Setting it to null makes a second
        // call with nothing waiting fail the assertion below.
        pending = nullptr;
        ASSERT_TRUE(done);
        done();
    }

    std::vector<int> tried;
    // Each entry in atOnce and later serves one offer: a step listed once completes once and
    // declines after that.
    std::vector<int> atOnce;
    std::vector<int> later;
    std::function<void()> pending;

private:
    // Removes the first entry equal to action, leaving duplicates for later offers. It returns
    // right after the erase, which invalidates the iterator.
    static bool Take(std::vector<int>& list, int action)
    {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == action) {
                list.erase(it);
                return true;
            }
        return false;
    }
};

}  // namespace

TEST(LevelFlow, AMoveWithOneMatchOffersEveryStepOnceAndRests)
{
    LevelFlow flow;
    FakeSteps steps(flow);
    // The second offer of MATCH_SHAPES, after the fall, finds its entry used up and declines, and
    // that leads the flow on to the closing steps.
    steps.later = {A::MATCH_SHAPES, A::ARRANGE_LEVEL};
    flow.OnUserMadeMove();
    EXPECT_EQ(flow.LastAction(), A::MATCH_SHAPES);
    steps.FinishPending();
    EXPECT_EQ(flow.LastAction(), A::ARRANGE_LEVEL);
    steps.FinishPending();
    // After the fall no new shape: thorns, fire and reshuffle are offered, then the
    // once-per-move steps, each once.
    EXPECT_EQ(steps.tried, (std::vector<int>{A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::MATCH_SHAPES, A::THORNS_INFECTING,
                                             A::FIRE_INFECTING, A::RESHUFFLE, A::ANIMALS_WAKE_UP, A::GRASS_INFECTING,
                                             A::ANIMALS_RESPAWN}));
    EXPECT_TRUE(flow.IsAtRest());
    EXPECT_EQ(flow.RestCount(), 1);
}

// A step that completes before its call returns is taken for itself, not for the step
// before it, wherever it stands in a move; the flow goes on and rests.
TEST(LevelFlow, AStepThatCompletesAtOnceIsHonouredInEveryPosition)
{
    // The last entry of atOnce is the step under test; those before it only bring the flow that
    // far. MATCH_SHAPES is in every case because a move whose first match declines is a fatal
    // error.
    struct Case {
        std::vector<int> atOnce;
        std::vector<int> tried;
    };
    // The lists differ by what a completion triggers. With only the match completing,
    // ARRANGE_LEVEL declines and THORNS_INFECTING follows directly; when ARRANGE_LEVEL completes
    // too, MATCH_SHAPES is offered a second time before the thorns.
    for (const Case& c : std::vector<Case>{
             // The flow's first step.
             {{A::MATCH_SHAPES},
              {A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE, A::ANIMALS_WAKE_UP,
               A::GRASS_INFECTING, A::ANIMALS_RESPAWN}},
             {{A::MATCH_SHAPES, A::ARRANGE_LEVEL},
              {A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::MATCH_SHAPES, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE,
               A::ANIMALS_WAKE_UP, A::GRASS_INFECTING, A::ANIMALS_RESPAWN}},
             {{A::MATCH_SHAPES, A::THORNS_INFECTING},
              {A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE, A::ANIMALS_WAKE_UP,
               A::GRASS_INFECTING, A::ANIMALS_RESPAWN}},
             {{A::MATCH_SHAPES, A::RESHUFFLE},
              {A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE, A::MATCH_SHAPES,
               A::ANIMALS_WAKE_UP, A::GRASS_INFECTING, A::ANIMALS_RESPAWN}},
             // The once-per-move steps.
             {{A::MATCH_SHAPES, A::ANIMALS_WAKE_UP},
              {A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE, A::ANIMALS_WAKE_UP,
               A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE, A::GRASS_INFECTING,
               A::ANIMALS_RESPAWN}},
             {{A::MATCH_SHAPES, A::GRASS_INFECTING},
              {A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE, A::ANIMALS_WAKE_UP,
               A::GRASS_INFECTING, A::ANIMALS_RESPAWN}},
             {{A::MATCH_SHAPES, A::ANIMALS_RESPAWN},
              {A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE, A::ANIMALS_WAKE_UP,
               A::GRASS_INFECTING, A::ANIMALS_RESPAWN, A::MATCH_SHAPES, A::RESHUFFLE}},
         }) {
        LevelFlow flow;
        FakeSteps steps(flow);
        steps.atOnce = c.atOnce;
        flow.OnUserMadeMove();
        EXPECT_EQ(steps.tried, c.tried) << "completing at once: " << c.atOnce.back();
        EXPECT_TRUE(flow.IsAtRest()) << c.atOnce.back();
        EXPECT_EQ(flow.RestCount(), 1) << c.atOnce.back();
    }
}

// A respawned hamster can leave the board without a move: the reshuffle gets its turn, and
// a match it brings about is taken before the rest.
TEST(LevelFlow, ARespawnWithoutAMatchOffersTheReshuffle)
{
    LevelFlow flow;
    FakeSteps steps(flow);
    // The match completes once within the move and the steps after it decline, so OnUserMadeMove
    // returns with ANIMALS_RESPAWN waiting.
    steps.atOnce = {A::MATCH_SHAPES};
    steps.later = {A::ANIMALS_RESPAWN};
    flow.OnUserMadeMove();
    ASSERT_EQ(flow.LastAction(), A::ANIMALS_RESPAWN);
    // Cleared so that the next comparison sees just the steps offered after the respawn.
    steps.tried.clear();
    steps.later = {A::RESHUFFLE};
    steps.FinishPending();
    EXPECT_EQ(steps.tried, (std::vector<int>{A::MATCH_SHAPES, A::RESHUFFLE}));
    EXPECT_EQ(flow.LastAction(), A::RESHUFFLE);
    EXPECT_FALSE(flow.IsAtRest());
    steps.tried.clear();
    steps.later = {A::MATCH_SHAPES};
    // The first call completes the reshuffle, which makes the flow offer MATCH_SHAPES and leaves
    // it waiting; the second completes that match. The wake-up, grass and respawn steps had their
    // turn in this move and are not offered again.
    steps.FinishPending();
    steps.FinishPending();
    EXPECT_EQ(steps.tried, (std::vector<int>{A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE}));
    EXPECT_TRUE(flow.IsAtRest());
    EXPECT_EQ(flow.RestCount(), 1);
}

TEST(LevelFlow, StartsOfTheOtherCausesAndTheirRest)
{
    // With nothing completing, each start walks its own short list and rests. THORNS_INFECTING and
    // FIRE_INFECTING join in the one case where ARRANGE_LEVEL completes, and no start here leads
    // to the once-per-move steps.
    struct Case {
        std::function<void(LevelFlow&)> start;
        std::vector<int> atOnce;
        std::vector<int> tried;
    };
    for (const Case& c : std::vector<Case>{
             {[](LevelFlow& f) { f.OnLevelStart(); }, {}, {A::ARRANGE_LEVEL, A::MATCH_SHAPES, A::RESHUFFLE}},
             // The first step of a level start completing at once.
             {[](LevelFlow& f) { f.OnLevelStart(); },
              {A::ARRANGE_LEVEL},
              {A::ARRANGE_LEVEL, A::MATCH_SHAPES, A::THORNS_INFECTING, A::FIRE_INFECTING, A::RESHUFFLE}},
             {[](LevelFlow& f) { f.AfterUsedDestructiveBooster(); }, {}, {A::ARRANGE_LEVEL, A::MATCH_SHAPES, A::RESHUFFLE}},
             {[](LevelFlow& f) { f.AfterBoughtMoves(); }, {}, {A::RESHUFFLE}},
             {[](LevelFlow& f) { f.AfterBoughtHamsterSkip(); }, {}, {A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::RESHUFFLE}},
         }) {
        LevelFlow flow;
        FakeSteps steps(flow);
        steps.atOnce = c.atOnce;
        c.start(flow);
        EXPECT_EQ(steps.tried, c.tried);
        EXPECT_TRUE(flow.IsAtRest());
        EXPECT_EQ(flow.RestCount(), 1);
    }
}

TEST(LevelFlow, AStoppedFlowRunsNoStepButStillRestsUntilAHamsterSkip)
{
    LevelFlow flow;
    FakeSteps steps(flow);
    steps.later = {A::MATCH_SHAPES};
    flow.OnUserMadeMove();
    // Stopped while the match is still waiting: its completion is accepted, but ARRANGE_LEVEL is
    // not offered and the flow goes straight to rest.
    flow.StopFurtherFlow();
    steps.FinishPending();
    EXPECT_EQ(steps.tried, std::vector<int>{A::MATCH_SHAPES});
    EXPECT_TRUE(flow.IsAtRest());
    EXPECT_EQ(flow.RestCount(), 1);
    // Bought moves do not lift the stop. RESHUFFLE is not offered, yet the rest is counted a
    // second time.
    flow.AfterBoughtMoves();
    EXPECT_EQ(steps.tried.size(), 1u);
    EXPECT_EQ(flow.RestCount(), 2);
    // The skip lifts the stop. The entry for MATCH_SHAPES was used up by the move, so this time it
    // declines and the flow passes through the whole list of the skip.
    flow.AfterBoughtHamsterSkip();
    EXPECT_EQ(steps.tried, (std::vector<int>{A::MATCH_SHAPES, A::MATCH_SHAPES, A::ARRANGE_LEVEL, A::RESHUFFLE}));
}

TEST(LevelFlow, AMoveThatCannotMatchIsABrokenInvariant)
{
    // Both lists stay empty, so the very first match declines. This helper returns the whole
    // message, prefix and level suffix included, unlike the one in LevelTestSupport.
    LevelFlow flow;
    FakeSteps steps(flow);
    EXPECT_EQ(unittest::FatalText([&] { flow.OnUserMadeMove(); }),
              "[Error] LevelFlow::OnUserMadeMove - after match no matches;l=0");
}
