/*
 * Drives the end of a level through GameFlow and checks what it leaves behind in the user's
 * record, the server writes, the menu state and the analytics and social events. The fixture puts
 * recording doubles and fresh parameters into the global slots; Exit builds the outcome of a level
 * and Play hands it over after setting the level number. Much of the state is static or held by a
 * singleton, so SetUp gives it known values before each test.
 */
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Goals/GoalsData.h"
#include "Common/PopupLibrary/FriendBeatenParams.h"
#include "Common/PopupLibrary/FriendPassedParams.h"
#include "Common/Utils/RandomSource.h"
#include "Controllers/GameFlow.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "ZestrelGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

// Field order matters: customEvent fills this by position, and six of the members are strings that
// could be swapped unnoticed.
struct SentEvent {
    std::string name, st1, st2, st3, l, v;
    nlohmann::json data;
};

class RecordingKontagent : public AbstractKontagent {
public:
    void customEvent(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
        const std::string& l, const std::string& v, nlohmann::json data) override
    {
        events.push_back({name, st1, st2, st3, l, v, std::move(data)});
    }
    // Returns the first event of that name, or null. The pointer refers into the vector, so it
    // must not be used after further events are recorded or the vector is cleared.
    const SentEvent* Find(const std::string& name) const
    {
        for (const auto& event : events)
            if (event.name == name)
                return &event;
        return nullptr;
    }
    std::vector<SentEvent> events;
};

class RecordingFacebook : public IFacebook {
public:
    void init(const std::string&, const std::string&) override {}
    void ogAction(const std::string& verb, const std::string& object, const std::string& value) override
    {
        actions.push_back(verb + " " + object + " " + value);
    }
    bool isLoggedIn() const override { return true; }
    std::vector<std::string> actions;
};

// Builds goals through the real XML path, with a score target of 100 plus whatever goal the caller
// passes, then adds what the player collected. A target counts as reached or missed by comparing
// the two.
std::shared_ptr<GoalsData> Goals(const std::string& goal, int scoreCollected, int resourceCollected = 0)
{
    pugi::xml_document document;
    const std::string xml = "<Level><oneStarScore>100</oneStarScore><Goal>" + goal + "</Goal></Level>";
    EXPECT_TRUE(document.load_string(xml.c_str()));
    auto goals = std::make_shared<GoalsData>();
    goals->InitFromXML(document);
    goals->GetGainScoreGoal()->AddCollected(scoreCollected);
    // Levels without a resource goal have no such list, so the amount is ignored for them.
    if (const auto resources = goals->GetCollectResourceGoals())
        resources->GetItemCollectGoalRef(0)->AddCollected(resourceCollected);
    return goals;
}

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the slots are filled, so the parameters and doubles set below are the ones
        // the test uses.
        ZestrelGame::ResetForTests();
        auto& slots = ZestrelGame::Slots();
        slots.menuParameters = std::make_shared<MenuParameters>();
        slots.gamePlayParameters = std::make_shared<GamePlayParameters>();
        // The fixture keeps its own typed pointer to the same object, which lets tests read the
        // recorded events.
        slots.kontagent = kontagent;
        slots.facebook = facebook;
        // These are static members, so a new MenuParameters object does not reset them.
        MenuParameters::current_location_index = 0;
        MenuParameters::win_level_times_for_winter_offer = 0;
        MenuParameters::animate_user_progress = false;
        // Starts as true so that a test can see the flag being cleared.
        MenuParameters::just_finished_bonus_location = true;
        model = GameDates::getInstance();
        model->user = std::make_shared<User>();
        model->user->user_id = "me";
        model->user->life = 3;
        model->user->is_payer = 1;
        // Levels 1 and 2 passed, level 3 open.
        model->user->level = 2;
        // Pairs of best score and stars, indexed by level number minus one. The last, empty entry
        // belongs to the open level, so the list is one longer than the count of passed levels.
        model->user->SetScores({{500, 2}, {300, 1}, {}});
        // The last number is the friend's level: Ann stands at the player's own count of 2, Bob is
        // ahead.
        model->friends = {{"f1", "Ann", 0, 2}, {"f2", "Bob", 0, 5}};
        model->high_scores.clear();
        model->level_writes.clear();
        model->high_score_requests.clear();
        model->debug_log.clear();
    }
    void TearDown() override
    {
        // Removes a generator a test may have installed; it would otherwise steer the tests that
        // follow.
        RandomSource::SetGenerator(nullptr);
        ZestrelGame::ResetForTests();
    }

    std::shared_ptr<ExitLevelParams> Exit(int reason, int stars, double score, double moves, std::shared_ptr<GoalsData> goals)
    {
        auto record = std::make_shared<ExitLevelParams>();
        record->reason(reason);
        record->stars_earned(stars);
        record->score_earned(score);
        record->moves(moves);
        record->goal_data(std::move(goals));
        return record;
    }
    // The exit record carries no level number; GameFlow takes it from the gameplay parameters, so
    // that must be set before ExitLevel is called.
    void Play(int level, const std::shared_ptr<ExitLevelParams>& record, bool noPopups = false)
    {
        ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(level);
        flow.ExitLevel(record, noPopups);
    }
    nlohmann::json LastWrite(const std::string& kind) const
    {
        // Searches from the newest write backwards, as one test may cause several of the same
        // kind. A null value means there was none.
        for (auto it = model->level_writes.rbegin(); it != model->level_writes.rend(); ++it)
            if ((*it)["kind"] == kind)
                return *it;
        return nullptr;
    }

    GameFlow flow;
    std::shared_ptr<GameDates> model;
    std::shared_ptr<RecordingKontagent> kontagent = std::make_shared<RecordingKontagent>();
    std::shared_ptr<RecordingFacebook> facebook = std::make_shared<RecordingFacebook>();
};

// A resource goal of 10 pieces, so passing 10 to Goals meets it and passing 3 misses it.
const std::string RESOURCES = "<CollectResources><redBerry count=\"10\"/></CollectResources>";

TEST_F(GameFlowTest, FirstWinOfTheOpenLevelRaisesTheRecordAndTellsTheMap)
{
    // Level 3 is one past the two passed levels, which makes this a first win and not a replay.
    Play(3, Exit(ExitLevelReason::SUCCESS, 3, 750, 4, Goals(RESOURCES, 750, 10)));

    const auto& user = *model->user;
    EXPECT_EQ(user.level, 3);
    // The win fills the third entry and appends an empty one for the newly opened level 4.
    ASSERT_EQ(user.scores().size(), 4u);
    EXPECT_EQ(user.scores()[2].score, 750);
    EXPECT_EQ(user.scores()[2].earned, 3);
    EXPECT_EQ(user.scores()[3].score, 0);
    EXPECT_EQ(user.life, 3) << "a win takes no life";
    EXPECT_EQ(model->high_score_requests.back(), 4) << "the newly opened level's high scores";
    EXPECT_TRUE(MenuParameters::animate_user_progress);
    EXPECT_EQ(MenuParameters::win_level_times_for_winter_offer, 1);
    EXPECT_FALSE(MenuParameters::just_finished_bonus_location);

    const nlohmann::json result = LastWrite("win")["result"];
    EXPECT_EQ(result["score"], 750);
    EXPECT_EQ(result["earned"], 3);
    EXPECT_EQ(result["moves"], 4);
    EXPECT_EQ(result["coins"], 0);
    EXPECT_EQ(result["updateLives"], 0);
    EXPECT_TRUE(result.contains("time"));
    EXPECT_TRUE(result.contains("platform"));
    EXPECT_FALSE(result.contains("exitStatus"));
    EXPECT_EQ(LastWrite("lives")["lives"], 3) << "the lives are saved before the win";

    EXPECT_EQ(facebook->actions, (std::vector<std::string>{"complete level 3:0", "get high_score 3:750"}));
    const SentEvent* up = kontagent->Find("LevelUp");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->st3, "3");
    EXPECT_EQ(up->l, "4");
    const SentEvent* completed = kontagent->Find("LevelCompleted");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->l, "4");
    EXPECT_EQ(completed->v, "4");
    const SentEvent* end = kontagent->Find("LevelEnd");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->st1, "3");
    // The fail reason is empty because the level was won.
    EXPECT_EQ(end->st2, "");
    EXPECT_EQ(end->data["redBerry"], 10);
    EXPECT_EQ(end->data["redBerry_p"], 10);
    // The plain key holds the target and the one ending in _p the amount collected: 100 wanted,
    // 750 reached.
    EXPECT_EQ(end->data["sc"], 100);
    EXPECT_EQ(end->data["sc_p"], 750);
}

TEST_F(GameFlowTest, ReplayingAPassedLevelKeepsABetterOrEqualBestAndSendsNoLevelUp)
{
    // The score equals the old best but earns one star fewer, so an overwrite would show up in the
    // stars.
    Play(1, Exit(ExitLevelReason::SUCCESS, 1, 500, 0, Goals(RESOURCES, 500, 10)));
    EXPECT_EQ(model->user->scores()[0].score, 500);
    EXPECT_EQ(model->user->scores()[0].earned, 2) << "an equal score changes nothing";
    EXPECT_EQ(model->user->level, 2);
    EXPECT_FALSE(MenuParameters::animate_user_progress);
    EXPECT_EQ(kontagent->Find("LevelUp"), nullptr);
    EXPECT_NE(kontagent->Find("LevelCompleted"), nullptr);
    EXPECT_FALSE(LastWrite("win").is_null()) << "the win still goes to the server";

    // 420 beats the old 300, so both the score and the stars of level 2 are replaced.
    Play(2, Exit(ExitLevelReason::SUCCESS, 2, 420, 0, Goals(RESOURCES, 420, 10)));
    EXPECT_EQ(model->user->scores()[1].score, 420);
    EXPECT_EQ(model->user->scores()[1].earned, 2);
    EXPECT_EQ(MenuParameters::win_level_times_for_winter_offer, 2);
    // The counter goes back to 1 after 2, and it advances on a win that sets no new best, as this
    // one with 100 points does.
    Play(2, Exit(ExitLevelReason::SUCCESS, 2, 100, 0, Goals(RESOURCES, 100, 10)));
    EXPECT_EQ(MenuParameters::win_level_times_for_winter_offer, 1) << "counts 1, 2, 1";
}

TEST_F(GameFlowTest, ALevelWithoutANumberChangesNoRecord)
{
    // A normal win first, so there are server writes and a record to compare with afterwards.
    Play(1, Exit(ExitLevelReason::SUCCESS, 1, 500, 0, Goals(RESOURCES, 500, 10)));
    const auto before = model->user->scores();
    const auto writes = model->level_writes.size();
    // Level numbers start at 1, so 0 has no entry in the score list. A win must not raise anything
    // and a loss must not cost a life.
    for (const int reason : {ExitLevelReason::SUCCESS, ExitLevelReason::OUT_OF_MOVES})
        Play(0, Exit(reason, 3, 900, 0, Goals(RESOURCES, 900, 10)));
    ASSERT_EQ(model->user->scores().size(), before.size());
    EXPECT_EQ(model->user->scores()[0].score, before[0].score);
    EXPECT_EQ(model->user->level, 2);
    EXPECT_EQ(model->user->life, 3);
    EXPECT_EQ(model->level_writes.size(), writes);
}

TEST_F(GameFlowTest, LossesTakeOneLifeAndReportTheirReason)
{
    struct Case {
        int reason;
        const char* exitStatus;
        const char* result;
    };
    // The reshuffle and unknown reasons share one status text, and leaving by choice is the one
    // reported as -1.
    const Case cases[] = {
        {ExitLevelReason::OUT_OF_MOVES, "no_moves", "0"},
        {ExitLevelReason::PRESS_EXIT, "press_exit", "-1"},
        {ExitLevelReason::RESHUFFLE_IMPOSSIBLE, "no_sphere", "0"},
        {ExitLevelReason::UNKNOWN, "no_sphere", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitStatus);
        // Each case takes one life, so the count is set again for every round.
        model->user->life = 2;
        // Find returns the first match, so events of the previous case would otherwise be read
        // again.
        kontagent->events.clear();
        // 40 of 100 points and 3 of 10 berries miss both goals, which gives the code 3 checked
        // below.
        Play(3, Exit(c.reason, 0, 40, 0, Goals(RESOURCES, 40, 3)));
        EXPECT_EQ(model->user->life, 1);
        const nlohmann::json result = LastWrite("loss")["result"];
        EXPECT_EQ(result["exitStatus"], c.exitStatus);
        EXPECT_EQ(result["score"], 40);
        // The coins and updateLives keys belong to the result of a win and are left out for a
        // loss.
        EXPECT_FALSE(result.contains("coins"));
        EXPECT_FALSE(result.contains("updateLives"));
        EXPECT_EQ(LastWrite("lives")["lives"], 1);
        const SentEvent* end = kontagent->Find("LevelEnd");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->st1, c.result);
        EXPECT_EQ(end->st2, "3") << "neither goal reached";
        EXPECT_EQ(end->l, "3");
    }
    EXPECT_EQ(model->user->level, 2) << "a loss passes nothing";

    // No life left stays at none; the no-popups flag still takes, writes and reports.
    model->user->life = 0;
    // Without this, the search for a loss would find one written by the loop above.
    model->level_writes.clear();
    Play(3, Exit(ExitLevelReason::OUT_OF_MOVES, 0, 0, 0, Goals(RESOURCES, 0)), true);
    EXPECT_EQ(model->user->life, 0);
    EXPECT_FALSE(LastWrite("loss").is_null());
    EXPECT_NE(std::find(model->debug_log.begin(), model->debug_log.end(), "now: 0lives;"), model->debug_log.end());
}

TEST_F(GameFlowTest, FailReasonNamesTheMissedGoals)
{
    struct Case {
        int score;
        int resources;
        const char* reason;
    };
    // 1 stands for missed resources, 2 for a missed score and 3 for both; with both goals met the
    // reason is empty, even though the level was lost.
    for (const Case c : {Case{0, 0, "3"}, Case{150, 0, "1"}, Case{50, 10, "2"}, Case{150, 10, ""}}) {
        const auto record = Exit(ExitLevelReason::OUT_OF_MOVES, 0, c.score, 0, Goals(RESOURCES, c.score, c.resources));
        EXPECT_EQ(GameFlow::FailReason(*record), c.reason) << c.score << " " << c.resources;
    }
    // A success has no fail reason, although neither target was reached here.
    EXPECT_EQ(GameFlow::FailReason(*Exit(ExitLevelReason::SUCCESS, 1, 0, 0, Goals(RESOURCES, 0))), "");
}

TEST_F(GameFlowTest, BeatenFriendsLieStrictlyBetweenTheOldBestAndTheNewScore)
{
    // Score records are {position, score, user_id}.
    model->high_scores = {LevelHighScores{1, {{1, 500, "a"}, {2, 600, "b"}, {3, 500, "me"}, {4, 900, "c"}, {5, 1000, "d"}}}};
    Play(1, Exit(ExitLevelReason::SUCCESS, 3, 1000, 0, Goals(RESOURCES, 1000, 10)));
    const auto menu = ZestrelGame::MenuParametersInstance();
    ASSERT_TRUE(menu->ShowFriendBeatenOnEnter());
    const auto& beaten = *menu->FriendBeatenParams();
    ASSERT_EQ(beaten.friends.size(), 2u) << "not the old best, not the new score, not me";
    EXPECT_EQ(beaten.friends[0].user_id, "b");
    EXPECT_EQ(beaten.friends[1].user_id, "c");
    EXPECT_EQ(beaten.level_number, 1);
    EXPECT_EQ(beaten.user_score, 1000);
    // The player's entry is third in the list and is updated in place, so its position in the
    // vector is unchanged.
    EXPECT_EQ(model->high_scores[0].scores[2].score, 1000) << "the player's own entry takes the new score";
    EXPECT_FALSE(menu->ShowFriendPassedOnEnter()) << "the level had been won before";

    // No list of the level yet: nobody is beaten and the list is asked for.
    model->high_score_requests.clear();
    // The earlier parameters already announce beaten friends, so a new object is needed to see
    // that this win adds none.
    const auto fresh = std::make_shared<MenuParameters>();
    ZestrelGame::Slots().menuParameters = fresh;
    Play(2, Exit(ExitLevelReason::SUCCESS, 3, 2000, 0, Goals(RESOURCES, 2000, 10)));
    EXPECT_FALSE(fresh->ShowFriendBeatenOnEnter());
    EXPECT_EQ(model->high_score_requests.front(), 2);
}

TEST_F(GameFlowTest, APassedFriendIsPickedOnAFirstWinAmongFriendsAtThePlayersCount)
{
    // Two friends now stand at the player's count of 2 from before the win, which gives the random
    // pick something to choose from; Bob at 5 does not qualify.
    model->friends = {{"f1", "Ann", 0, 2}, {"f2", "Bob", 0, 5}, {"f3", "Cid", 0, 2}};
    // A constant generator makes the pick predictable however many draws happen earlier in the
    // exit.
    RandomSource::SetGenerator([] { return 0.75; });
    Play(3, Exit(ExitLevelReason::SUCCESS, 1, 150, 0, Goals(RESOURCES, 150, 10)));
    const auto menu = ZestrelGame::MenuParametersInstance();
    ASSERT_TRUE(menu->ShowFriendPassedOnEnter());
    EXPECT_EQ(menu->FriendPassedParams()->friend_id, "f3") << "floor(0.75 × 2) = 1 of f1, f3";
    EXPECT_EQ(menu->FriendPassedParams()->level_number, 3);
    EXPECT_EQ(menu->FriendPassedParams()->map_id, 0);
}

TEST_F(GameFlowTest, ABonusLocationWinLeavesTheMainMapsRecordAlone)
{
    const auto before = model->user->scores();
    const auto level = model->user->level;
    ASSERT_FALSE(before.empty());
    // A location index other than 0 makes the following levels bonus levels, numbered separately
    // from those of the main map.
    MenuParameters::current_location_index = 1;
    Play(1, Exit(ExitLevelReason::SUCCESS, 3, 9000, 0, Goals(RESOURCES, 9000, 10)));
    // Number 8 lies beyond the three entries of the main list, so it would show up as a longer
    // list if the win were stored there.
    Play(8, Exit(ExitLevelReason::SUCCESS, 3, 9000, 0, Goals(RESOURCES, 9000, 10)));
    EXPECT_EQ(model->user->level, level) << "a bonus level opens nothing on the main map";
    ASSERT_EQ(model->user->scores().size(), before.size());
    EXPECT_EQ(model->user->scores()[0].score, before[0].score) << "the main level 1 keeps its best";
    EXPECT_FALSE(MenuParameters::animate_user_progress);
    EXPECT_EQ(kontagent->Find("LevelUp"), nullptr);
    EXPECT_FALSE(LastWrite("win").is_null()) << "the win still goes to the server, with its map";
}

TEST_F(GameFlowTest, ANullRecordOnlyClearsTheBonusLocationFlag)
{
    // SetUp left the flag at true, so its change proves that the call did this much before
    // stopping.
    flow.ExitLevel(nullptr);
    EXPECT_FALSE(MenuParameters::just_finished_bonus_location);
    EXPECT_TRUE(model->level_writes.empty());
    EXPECT_TRUE(kontagent->events.empty());
}

} // namespace
