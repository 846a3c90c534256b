/*
 * Plays animal turns on AnimalsActionsHandler, and one WakeUpAction directly, with fake steps in
 * place of the real operations. A turn asks the hamsters first; if they refuse, foxes and moles
 * count, and once the started counts have finished both are asked to wake. The fakes share one log
 * that shows the order of the calls, while completions counts how often the turn's own callback
 * ran. A test sets the starts flags before the turn and releases each started step with Finish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/AnimalSteps.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/WakeUpAction.h"
#include "GamePlay/LevelField/AnimalsActions/AnimalsActionsHandler.h"

namespace {

// One handler's operation as a double: it starts or not, records its calls in the shared
// log and keeps its completion for the test to release.
struct FakeStep {
    std::string name;
    std::vector<std::string>* log = nullptr;
    bool starts = false;
    std::function<void()> pending;

    // The returned step captures this, so the fake must stay in place and outlive the handler that
    // holds the step. The starts flag is read when the step is called, not when it is bound. A
    // refusing step still logs its name, but drops the completion without calling it.
    AnimalSteps::Step Bind()
    {
        return [this](AnimalSteps::Done done) {
            log->push_back(name);
            if (!starts)
                return false;
            pending = std::move(done);
            return true;
        };
    }
    void Finish()
    {
        ASSERT_TRUE(pending) << name << " has nothing to finish";
        // The completion is moved out and pending cleared before the call, because it may start
        // further steps. Clearing afterwards would wipe a completion stored by this same fake
        // during the call.
        auto done = std::move(pending);
        pending = nullptr;
        done();
    }
};

class AnimalsTurn : public ::testing::Test {
protected:
    // The fakes below take the address of this log, so it is declared ahead of them.
    std::vector<std::string> log;
    FakeStep hamsters{"hamsters climb", &log};
    FakeStep foxCount{"foxes count", &log};
    FakeStep moleCount{"moles count", &log};
    FakeStep foxWake{"foxes wake", &log};
    FakeStep moleWake{"moles wake", &log};
    FakeStep respawn{"respawn", &log};
    int completions = 0;

    AnimalSteps Steps()
    {
        AnimalSteps steps;
        steps.HamstersWakeUp = hamsters.Bind();
        steps.FoxesDecrementCounters = foxCount.Bind();
        steps.MolesDecrementCounters = moleCount.Bind();
        steps.FoxesWakeUp = foxWake.Bind();
        steps.MolesWakeUp = moleWake.Bind();
        steps.HamstersReSpawn = respawn.Bind();
        steps.FoxesStopStun = [this] { log.push_back("foxes stop stun"); };
        steps.MolesStopStun = [this] { log.push_back("moles stop stun"); };
        return steps;
    }
    std::function<void()> Count()
    {
        return [this] { ++completions; };
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(AnimalsTurn, AClimbingHamsterTakesTheWholeMove)
{
    // The counters are willing to start as well, so their absence from the log shows that they
    // were not asked, rather than that they refused.
    hamsters.starts = foxCount.starts = moleCount.starts = true;
    const auto owner = std::make_shared<AnimalsActionsHandler>(Steps());
    AnimalsActionsHandler& turn = *owner;
    EXPECT_TRUE(turn.WakeUpAnimals(Count()));
    EXPECT_EQ(log, Log{"hamsters climb"});
    hamsters.Finish();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log, Log{"hamsters climb"}) << "the move is not counted for foxes and moles";
}

TEST_F(AnimalsTurn, FoxesAndMolesCountTogetherThenWakeTogether)
{
    foxCount.starts = moleCount.starts = foxWake.starts = moleWake.starts = true;
    const auto owner = std::make_shared<AnimalsActionsHandler>(Steps());
    AnimalsActionsHandler& turn = *owner;
    EXPECT_TRUE(turn.WakeUpAnimals(Count()));
    EXPECT_EQ(log, (Log{"hamsters climb", "foxes count", "moles count"}));
    // Both counts started, so two completions are due; this one leaves one outstanding and no
    // wake-up is asked yet.
    foxCount.Finish();
    EXPECT_EQ(log.size(), 3u) << "the wake-ups wait for every counter";
    // The last count to finish asks for both wake-ups within this same call, so the log already
    // holds five entries on the next line.
    moleCount.Finish();
    EXPECT_EQ(log, (Log{"hamsters climb", "foxes count", "moles count", "foxes wake", "moles wake"}));
    // The moles finish first here although the foxes were asked first: the end of the turn depends
    // on the number of completions, not on their order.
    moleWake.Finish();
    EXPECT_EQ(completions, 0) << "the step ends when the later of the two has finished";
    foxWake.Finish();
    EXPECT_EQ(completions, 1);
    // The actions are idle again: the next move runs the same way.
    EXPECT_TRUE(turn.WakeUpAnimals(Count()));
}

TEST_F(AnimalsTurn, CountersAtZeroWithNothingToTakeStillCallBackOnce)
{
    foxCount.starts = true;
    const auto owner = std::make_shared<AnimalsActionsHandler>(Steps());
    AnimalsActionsHandler& turn = *owner;
    // The moles refuse, so the turn waits for the foxes' count alone. It has already returned
    // true, which promises a callback, so the callback must still come when both wake-ups then
    // refuse.
    EXPECT_TRUE(turn.WakeUpAnimals(Count()));
    foxCount.Finish();
    EXPECT_EQ(log, (Log{"hamsters climb", "foxes count", "moles count", "foxes wake", "moles wake"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimalsTurn, NothingCountsMeansNoWakeUpAndNoCallback)
{
    const auto owner = std::make_shared<AnimalsActionsHandler>(Steps());
    AnimalsActionsHandler& turn = *owner;
    // False tells the caller that no callback will follow; completions staying at 0 confirms it
    // for both calls.
    EXPECT_FALSE(turn.WakeUpAnimals(Count()));
    EXPECT_FALSE(turn.ReSpawnAnimals(Count()));
    EXPECT_EQ(log, (Log{"hamsters climb", "foxes count", "moles count", "respawn"}));
    EXPECT_EQ(completions, 0);
}

TEST_F(AnimalsTurn, RespawnAndStopStunReachTheirHandlers)
{
    respawn.starts = true;
    const auto owner = std::make_shared<AnimalsActionsHandler>(Steps());
    AnimalsActionsHandler& turn = *owner;
    // Stopping the stun takes no completion: both calls are logged by the time it returns.
    turn.StopStun();
    EXPECT_EQ(log, (Log{"foxes stop stun", "moles stop stun"}));
    EXPECT_TRUE(turn.ReSpawnAnimals(Count()));
    respawn.Finish();
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimalsTurn, JoiningActionRefusesReentryAndExtraCallbacks)
{
    // Only the foxes start, so the action waits for exactly one completion.
    foxWake.starts = true;
    WakeUpAction action(Steps());
    EXPECT_TRUE(action.WakeUp(Count()));
    try {
        action.WakeUp(Count());
        FAIL() << "a second call while active must be fatal";
    } catch (const FatalErrorException& error) {
        EXPECT_NE(std::string(error.what()).find("WakeUpAction::WakeUp - called when is active"), std::string::npos) << error.what();
    }
    // Finish moves pending out and clears it, so a copy is kept to call the same completion a
    // second time. The first call brings the count from 1 to 0, and the second would take it
    // below.
    auto done = foxWake.pending;
    foxWake.Finish();
    EXPECT_EQ(completions, 1);
    try {
        done();
        FAIL() << "a callback beyond the count must be fatal";
    } catch (const FatalErrorException& error) {
        EXPECT_NE(std::string(error.what()).find("WakeUpAction::OnHandlerComplete - counter is under zero"), std::string::npos)
            << error.what();
    }
}
