// A packaged level played as a player plays it: synthetic touches on the real game, stepped
// frame by frame, with the board, moves, score and exit record checked after each step.
#include "support/OutOfMovesNotice.h"
#include "support/UndrawnFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levelplay/GameRun.h"
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/RandomSource.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/VisibleItemsPool.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/LevelField/RewardingMessages/RewardingMessageController.h"
#include "GamePlay/LevelPopups/LevelNotice.h"
#include "Menu/Menu.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/input/TouchProcessor.h"
#include "unit/Common/FatalText.h"

using zestrel::test::GameRun;

namespace {

struct Swap {
    int x = -1, y = -1, direction = 0;
    int ToX() const { return x + (direction == Direction::RIGHT ? 1 : 0); }
    int ToY() const { return y + (direction == Direction::DOWN ? 1 : 0); }
};

class LevelPlay {
public:
    explicit LevelPlay(GameRun& run) : mRun(run) {}

    std::shared_ptr<LevelField> Field() const { return GamePlay::LevelFieldInstance(); }
    GamePlay::LevelField::LevelData& Board() const { return *Field()->LevelDataInstance(); }
    int Moves() const { return ZestrelGame::GamePlayParametersInstance()->MovesLeft(); }
    int Score() const { return ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetGainScoreGoal()->Collected(); }
    int RedCollected() const
    {
        return ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetCollectResourceGoals()->GetItemCollectGoalRef(0)->Collected();
    }

    bool AtRest() const
    {
        const auto field = Field();
        return field && ZestrelGame::Instance()->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest();
    }
    bool WaitForRest() { return mRun.StepUntil([this] { return AtRest(); }, 900); }

    engine::Point Centre(int x, int y) const
    {
        engine::Point point;
        Field()->LevelCoordsToGlobalCoords(x, y, point);
        return point;
    }
    void Touch(engine::TouchPhase phase, const engine::Point& at)
    {
        mRun.App().touchProcessor().enqueue(0, phase, at.x, at.y);
        mRun.Step();
    }
    // A finger drags the piece more than half a cell towards its neighbour.
    void Drag(const Swap& swap)
    {
        const engine::Point from = Centre(swap.x, swap.y);
        const engine::Point to = Centre(swap.ToX(), swap.ToY());
        Touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i) {
            const float t = 0.2f * static_cast<float>(i);
            Touch(engine::TouchPhase::Moved, engine::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        }
        Touch(engine::TouchPhase::Ended, engine::Point(from.x + (to.x - from.x) * 0.8f, from.y + (to.y - from.y) * 0.8f));
    }
    void Tap(int x, int y)
    {
        Touch(engine::TouchPhase::Began, Centre(x, y));
        Touch(engine::TouchPhase::Ended, Centre(x, y));
    }

    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x)
                types.push_back(Board().GetType(x, y));
        return types;
    }

    // The board at rest: full, without a ready line, and the pieces on show are the board's,
    // each standing at its cell's centre at full size.
    void ExpectSettledBoard(const std::string& when) const
    {
        const auto field = Field();
        EXPECT_EQ(field->ShapeRecognitorInstance()->ShapesCountInLevel(), 0) << when;
        for (int y = 0; y < Board().Height(); ++y)
            for (int x = 0; x < Board().Width(); ++x) {
                const auto& item = field->GetItem(x, y);
                ASSERT_TRUE(Item::IsBerry(Board().GetType(x, y))) << when << " at " << x << "," << y;
                EXPECT_EQ(item->Type(), Board().GetType(x, y)) << when << " at " << x << "," << y;
                EXPECT_EQ(item->LevelX(), x);
                EXPECT_EQ(item->LevelY(), y);
                EXPECT_NEAR(item->X(), field->LevelCoordToSpriteCoord(x), 0.5) << when;
                EXPECT_NEAR(item->Y(), field->LevelCoordToSpriteCoord(y), 0.5) << when;
                EXPECT_DOUBLE_EQ(item->ScaleX(), 1) << when;
                EXPECT_TRUE(item->GetParent() == field->GetItemsSprite()) << when;
            }
    }

    void Record(std::vector<int>& trace) const
    {
        const std::vector<int> types = Types();
        trace.insert(trace.end(), types.begin(), types.end());
        trace.push_back(Moves());
        trace.push_back(Score());
    }

    // Whether the swap makes a line, tried on the board and put back.
    bool Makes(const Swap& swap) const
    {
        auto& board = Board();
        if (!Item::IsSwapable(board.GetType(swap.x, swap.y)) || !Item::IsSwapable(board.GetType(swap.ToX(), swap.ToY())))
            return false;
        board.SwapItems(swap.x, swap.y, swap.ToX(), swap.ToY());
        const bool line = Field()->ShapeRecognitorInstance()->ShapesCountInLevel() > 0;
        board.SwapItems(swap.x, swap.y, swap.ToX(), swap.ToY());
        return line;
    }
    // The first swap in reading order that makes (or does not make) a line; with avoidRed
    // neither piece is red, so the move itself collects no goal berry.
    Swap Find(bool makesLine, bool avoidRed) const
    {
        auto& board = Board();
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x)
                for (const int direction : {Direction::RIGHT, Direction::DOWN}) {
                    const Swap swap{x, y, direction};
                    if (!board.IsInside(swap.ToX(), swap.ToY()))
                        continue;
                    if (avoidRed && (Item::IsRedBerry(board.GetType(x, y)) || Item::IsRedBerry(board.GetType(swap.ToX(), swap.ToY()))))
                        continue;
                    if (Makes(swap) == makesLine)
                        return swap;
                }
        return {};
    }

private:
    GameRun& mRun;
};

bool MenuShown()
{
    ZestrelGame* root = ZestrelGame::Instance();
    return root && ZestrelGame::MenuInstance() && !root->Fade()->IsFading();
}

// The first level played to its last move; what the board, moves and score were after every
// step goes to the trace.
void PlayTheFirstLevelToItsLastMove(std::vector<int>& trace)
{
    // A seed whose refills leave the red goal undone when the player avoids red berries, under
    // the full match rules (hits raise the reds' multipliers, lines of five take every red).
    RandomSource::Seed(12);
    GameRun run(GameRun::Variant::Mobile, "android", 640, 1136);
    // Only the pictures it takes are drawn.
    const zestrel::test::UndrawnFrames undrawn(run.App());
    ASSERT_TRUE(run.StepUntil(MenuShown, 900));
    ZestrelGame::GameFlowInstance()->EnterLevel(1);
    LevelPlay play(run);
    ASSERT_TRUE(run.StepUntil([] { return GamePlay::LevelFieldInstance() != nullptr; }, 900));
    // The start sequence keeps the board locked until the berries have popped in and the
    // goals notice has gone.
    run.Step(30);
    EXPECT_FALSE(ZestrelGame::Instance()->GameCanBeTouchable());
    ASSERT_TRUE(play.WaitForRest());
    run.Shot("level_rest");
    play.ExpectSettledBoard("at start");
    play.Record(trace);
    ASSERT_EQ(play.Moves(), 15);
    ASSERT_EQ(play.Score(), 0);
    const auto tracking = GamePlay::LevelExitHandlerInstance()->ExitLevelParamsInstance()->user_experience_tracking();

    // The taught swap: (2,1) down lines up three red berries in row 2.
    play.Drag({2, 1, Direction::DOWN});
    run.Step(6);
    run.Shot("level_mid_swap");
    ASSERT_TRUE(play.WaitForRest());
    EXPECT_EQ(play.Moves(), 14);
    EXPECT_GE(play.Score(), 60);
    EXPECT_GE(play.RedCollected(), 3);
    EXPECT_EQ(tracking->ActionsDone(), 1);
    EXPECT_GE(tracking->ThreeInLineMatchCount(), 1);
    play.ExpectSettledBoard("after the taught swap");
    play.Record(trace);

    // A refused swap, by two taps: it bounces back and costs nothing.
    const Swap refused = play.Find(false, false);
    ASSERT_GE(refused.x, 0);
    const std::vector<int> before = play.Types();
    const int scoreBefore = play.Score();
    play.Tap(refused.x, refused.y);
    play.Tap(refused.ToX(), refused.ToY());
    run.Step(4);
    EXPECT_FALSE(ZestrelGame::Instance()->GameCanBeTouchable());
    ASSERT_TRUE(play.WaitForRest());
    EXPECT_EQ(play.Moves(), 14);
    EXPECT_EQ(play.Score(), scoreBefore);
    EXPECT_EQ(play.Types(), before);
    EXPECT_EQ(tracking->SwapFailedCount(), 1);
    EXPECT_EQ(tracking->ActionsDone(), 2);
    play.ExpectSettledBoard("after the refused swap");
    play.Record(trace);

    // Accepted swaps to the last move, away from the red berries so the goal stays undone.
    bool sawCascade = false;
    bool shotFall = false;
    while (play.Moves() > 0) {
        Swap swap = play.Find(true, true);
        if (swap.x < 0)
            swap = play.Find(true, false);
        ASSERT_GE(swap.x, 0) << "no move left on the board";
        const int moves = play.Moves();
        const int score = play.Score();
        play.Drag(swap);
        if (!shotFall) {
            run.Step(30);
            run.Shot("level_mid_fall");
            shotFall = true;
        }
        ASSERT_TRUE(run.StepUntil([&play] { return play.AtRest() || testsupport::OutOfMovesNotice() != nullptr; }, 900));
        if (play.Moves() == 0)
            break;
        EXPECT_EQ(play.Moves(), moves - 1);
        EXPECT_GT(play.Score(), score);
        // One matching call counts 3 rises of the cascade counter; every cascade 2 more.
        sawCascade = sawCascade || play.Field()->RewardingMessageControllerInstance()->Cascades() >= 5;
        play.ExpectSettledBoard("after move " + std::to_string(15 - play.Moves()));
        play.Record(trace);
    }
    EXPECT_TRUE(sawCascade);
    ASSERT_FALSE(ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->IsAllGoalsAchieved());

    // Out of moves: the notice asks, the player gives up, the level-end notice shows, and
    // the exit record goes to the game flow.
    ASSERT_TRUE(run.StepUntil([] { return testsupport::OutOfMovesNotice() != nullptr; }, 600));
    run.Shot("level_out_of_moves");
    const int finalScore = play.Score();
    testsupport::OutOfMovesNotice()->OnCloseButtonClicked();
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::GameFlowInstance()->LastExitRecord() != nullptr; }, 300));
    const auto record = ZestrelGame::GameFlowInstance()->LastExitRecord();
    EXPECT_EQ(record->reason(), ExitLevelReason::OUT_OF_MOVES);
    EXPECT_EQ(record->moves(), 0);
    EXPECT_EQ(record->score_earned(), finalScore);
    EXPECT_EQ(record->stars_earned(), ZestrelGame::GamePlayParametersInstance()->StarsEarned());
    ASSERT_NE(record->goal_data(), nullptr);
    EXPECT_EQ(record->goal_data()->GetGainScoreGoal()->Collected(), finalScore);
    EXPECT_EQ(record->user_experience_tracking()->SwapFailedCount(), 1);
    EXPECT_GE(record->user_experience_tracking()->ActionsDone(), 16);
    trace.push_back(finalScore);
}

}  // namespace

// One seed, one run: the same touches on the same seed give the same board after every step.
TEST(LevelPlayTest, APackagedLevelPlayedByTouchesToItsLastMove)
{
    std::vector<int> first, second;
    PlayTheFirstLevelToItsLastMove(first);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    PlayTheFirstLevelToItsLastMove(second);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(first, second);
}

// The berry on the running board: multiplier bounds and lock, the twinkle's pulse, and the
// way back through the pool.
TEST(LevelPlayTest, BerriesKeepTheirMultiplierRulesAndComeBackFromThePoolReset)
{
    GameRun run(GameRun::Variant::Mobile, "android", 640, 1136);
    ASSERT_TRUE(run.StepUntil(MenuShown, 900));
    ZestrelGame::GameFlowInstance()->EnterLevel(1);
    LevelPlay play(run);
    ASSERT_TRUE(run.StepUntil([] { return GamePlay::LevelFieldInstance() != nullptr; }, 900));
    ASSERT_TRUE(play.WaitForRest());
    const auto berry = std::static_pointer_cast<BerryItem>(play.Field()->GetItem(0, 0));
    ASSERT_TRUE(berry->IsBerryWithoutIce());

    for (const auto& [written, kept] : std::vector<std::pair<int, int>>{{7, 4}, {-2, 0}, {3, 3}}) {
        berry->Multiplier(written);
        EXPECT_EQ(berry->Multiplier(), kept) << written;
    }
    berry->MultiplierLocked(true);
    berry->Multiplier(1);
    berry->IncMultiplierTextureAndData();
    EXPECT_EQ(berry->Multiplier(), 3);
    berry->MultiplierLocked(false);

    int calls = 0;
    berry->TwinkleOnce([&](const std::shared_ptr<BerryItem>& b) { calls += b == berry ? 1 : 100; });
    run.Step(9);  // 0.15 s: the top of the pulse
    EXPECT_NEAR(berry->ScaleX(), 1.25, 0.02);
    // A raise during the twinkle shows at once and answers at once.
    int raised = 0;
    berry->VisualIncMultiplier([&](const std::shared_ptr<BerryItem>&) { ++raised; });
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(berry->Multiplier(), 4);
    run.Step(12);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(berry->ScaleX(), 1);
    EXPECT_NE(unittest::FatalText([&] { berry->DestroyIce(nullptr); }), "");

    // Taken off the board and given back, the same object returns at scale 1 and multiplier 0.
    const int type = berry->Type();
    berry->SetUniformScale(0.3);
    play.Field()->BerriesHandlerInstance()->RemoveBerry(0, 0);
    EXPECT_EQ(play.Field()->GetItem(0, 0), play.Field()->EmptyItemInstance());
    EXPECT_EQ(play.Field()->LevelDataInstance()->GetType(0, 0), Item::EMPTY_ITEM);
    const auto again = GamePlay::VisibleItemsPoolInstance()->GetBerryItem(type);
    EXPECT_EQ(again, berry);
    EXPECT_DOUBLE_EQ(again->ScaleX(), 1);
    EXPECT_EQ(again->Multiplier(), 0);
    EXPECT_EQ(again->GetParent(), nullptr);
    EXPECT_FALSE(again->HasTouchRoute());
    // Back into its cell, so the level tears down as it was.
    play.Field()->SetNewItem(type, 0, 0, 0, 0);
}
