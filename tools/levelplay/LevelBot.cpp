/*
 * Plays one seeded game of a level file through the live level screen and reports how it ended.
 * PlayGame opens a headless run and loops over it: each pass looks first for a fatal error, a lost
 * game and newly met goals, and drags a swap only when the board rests. The small helpers read the
 * game's shared instances and answer false, zero or empty while some of these do not exist. Each
 * rest feeds EmptyCells, whose verdict is asked after the loop. The swap choice draws from
 * RandomSource too, so the seed is set before anything else runs.
 */
#include "LevelBot.h"

#include "GameRun.h"
#include "LevelMoves.h"

#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelExitHandler/OnHamsterGoneHandler.h"
#include "GamePlay/LevelExitHandler/OnMovesRunOutHandler.h"
#include "GamePlay/LevelExitHandler/OnReshuffleIsImpossibleHandler.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "LevelDesignerHost.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace zestrel::play {

namespace {

// Goal progress outweighs everything; among moves that make none, bigger shapes win.
double GreedyValue(const SwapOutcome& o)
{
    // The terms add up, so one piece can count twice: an obstacle that a goal counts brings 120 +
    // 30 = 150. A line of four with one goal piece is worth 100 + 12 + 4 = 116, a plain line of
    // five 30 + 5 = 35.
    const double shape = (o.longestLine >= 5 ? 30 : o.longestLine == 4 ? 12 : 0) + (o.crossing ? 16 : 0);
    return 100.0 * o.goalPieces + 120.0 * o.hitGoalObstacles + 60.0 * o.hitAnimals + 40.0 * o.icedPieces
        + 30.0 * o.hitObstacles + shape + o.matchedCells;
}

// The list must not be empty: the random branch indexes from size() - 1, and the greedy one would
// hand back an invalid Swap.
Swap Choose(const std::vector<Swap>& swaps, Strategy strategy)
{
    if (strategy == Strategy::Random) {
        // The cast cuts down to an index: a draw of 0.5 over 7 swaps gives 3. The min keeps a
        // product that reaches size() on the last swap.
        const auto index = static_cast<size_t>(RandomSource::Next() * static_cast<double>(swaps.size()));
        return swaps[std::min(index, swaps.size() - 1)];
    }
    // A little noise keeps near-equal swaps from always falling to the first in reading order.
    Swap best;
    double bestValue = -1;
    for (const Swap& swap : swaps) {
        const double value = GreedyValue(Evaluate(swap)) + 3.0 * RandomSource::Next();
        if (value > bestValue) {
            bestValue = value;
            best = swap;
        }
    }
    return best;
}

bool GoalsMet()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    return level && level->GoalsDataInstance() && level->GoalsDataInstance()->IsAllGoalsAchieved();
}

int MovesLeft()
{
    // Zero without parameters also keeps PlayGame from dragging, since it wants more than 0 moves
    // left.
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    return parameters ? parameters->MovesLeft() : 0;
}

long long Score()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    return level && level->GoalsDataInstance() ? static_cast<long long>(level->GoalsDataInstance()->GetGainScoreGoal()->Collected()) : 0;
}

// Cells that stay empty at every rest: a cell empty for a few moves may wait for an obstacle
// above it to go, one that stays empty to the end never fills.
class EmptyCells {
public:
    static constexpr int MOVES_TO_NEVER = 5;

    void AtRest(int moveNumber)
    {
        const auto& board = *GamePlay::LevelFieldInstance()->LevelDataInstance();
        // New entries start at -1, which means not empty; entries already there keep their value.
        mSince.resize(static_cast<size_t>(board.Width() * board.Height()), -1);
        mWidth = board.Width();
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x) {
                int& since = mSince[static_cast<size_t>(y * mWidth + x)];
                // Holds the move at which the present empty spell began. Empty at rests 3 and 4,
                // filled at 5 and empty again at 6 leaves 6, because the filled rest puts it back
                // to -1.
                since = !Item::IsEmpty(board.GetType(x, y)) ? -1 : since < 0 ? moveNumber : since;
            }
    }
    // The first cell empty since at least MOVES_TO_NEVER moves before the end, or empty.
    std::string NeverFilled(int moveNumber) const
    {
        // With 9 moves made, a cell empty since move 3 gives 9 - 3 = 6 and is reported, while one
        // empty since move 5 gives 4 and is passed over. Index 23 on a board 9 wide reads as cell
        // 5,2.
        for (std::size_t i = 0; i < mSince.size(); ++i)
            if (mSince[i] >= 0 && moveNumber - mSince[i] >= MOVES_TO_NEVER)
                return "cell " + std::to_string(static_cast<int>(i) % mWidth) + "," + std::to_string(static_cast<int>(i) / mWidth)
                    + " never fills (empty for the last " + std::to_string(moveNumber - mSince[i]) + " moves)";
        return {};
    }

private:
    std::vector<int> mSince;
    int mWidth = 1;
};

void DumpBoard(unsigned long long seed, int moveNumber)
{
    const auto& board = *GamePlay::LevelFieldInstance()->LevelDataInstance();
    std::string text = "seed " + std::to_string(seed) + ", rest after move " + std::to_string(moveNumber) + ":\n";
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            const std::string code = std::to_string(board.GetType(x, y));
            // Pads to three places so the columns line up; the min stops the unsigned subtraction
            // from wrapping on a longer code.
            text += std::string(3 - std::min<std::size_t>(3, code.size()), ' ') + code;
        }
        text += "\n";
    }
    std::fputs(text.c_str(), stderr);
}

// How a lost game ended, or empty while no losing road runs.
std::string LosingRoad(bool& isProblem)
{
    const auto exit = GamePlay::LevelExitHandlerInstance();
    // Running out of moves and losing a hamster are ordinary defeats; the third road alone sets
    // isProblem, which PlayGame turns into result.problem.
    isProblem = false;
    if (!exit)
        return {};
    if (exit->OnMovesRunOutHandlerInstance() && exit->OnMovesRunOutHandlerInstance()->IsActive())
        return "out of moves";
    if (exit->OnHamsterGoneHandlerInstance() && exit->OnHamsterGoneHandlerInstance()->IsActive())
        return "a hamster left";
    if (exit->OnReshuffleIsImpossibleHandlerInstance() && exit->OnReshuffleIsImpossibleHandlerInstance()->IsActive()) {
        isProblem = true;
        return "no move and no reshuffle";
    }
    return {};
}

} // namespace

GameResult PlayGame(const std::string& levelFile, unsigned long long seed, Strategy strategy, const BotLimits& limits)
{
    const auto began = std::chrono::steady_clock::now();
    GameResult result;
    // Seeding comes before the run is built, so what the game draws while opening the level
    // depends on the seed as well.
    RandomSource::Seed(seed);
    GameRun::ForgetRecords();
    std::shared_ptr<ExitLevelParams> record;
    bool returned = false;
    LevelDesignerHost::HandOver(levelFile, [&](const std::shared_ptr<ExitLevelParams>& exit) {
        record = exit;
        returned = true;
    });
    // Declared outside the block so that it outlives run, whose error hook writes to it.
    std::string fatal;
    {
        GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
        run.App().setDrawing(false);
        run.App().lifecycle().setUncaughtErrorHook([&](const engine::Lifecycle::UncaughtError& error) {
            if (fatal.empty())
                fatal = error.message;
        });
        // A fatal error ends this wait too, so the loop's first check reports its message instead
        // of a screen that did not open.
        if (!run.StepUntil([&] { return GamePlay::LevelFieldInstance() != nullptr || !fatal.empty(); }, limits.openFrames))
            result.problem = "the level screen did not open";
        int framesWithoutMove = 0, framesWithoutSwap = 0, movesBefore = MovesLeft();
        bool goalsMet = false, shotTaken = false;
        std::vector<Swap> refused;
        Swap dragged;
        EmptyCells emptyCells;
        int movesAtDrag = 0;
        while (result.problem.empty() && !returned) {
            if (!fatal.empty()) {
                result.problem = "fatal error: " + fatal;
                break;
            }
            bool isProblem = false;
            if (const std::string road = LosingRoad(isProblem); !road.empty()) {
                if (isProblem)
                    result.problem = road;
                break;
            }
            // Taken once. From here on the bot drags nothing and waits for the level to be handed
            // back, with a fresh frame count held against bonusFrames.
            if (!goalsMet && GoalsMet()) {
                goalsMet = true;
                result.movesLeft = MovesLeft();
                framesWithoutMove = 0;
            }
            if (!goalsMet && MovesLeft() > 0 && AtRest()) {
                // A swap the board says makes a line but the game turns down is tried once.
                if (dragged.Valid() && MovesLeft() == movesAtDrag) {
                    // The board rests again and the last drag spent no move, so the game turned it
                    // down. The list lasts until a move is spent, as the board is a different one
                    // after that.
                    refused.push_back(dragged);
                    const auto& board = *GamePlay::LevelFieldInstance()->LevelDataInstance();
                    std::fprintf(stderr, "levelbot: the game refused the swap %d,%d with %d,%d (pieces %d and %d)\n", dragged.x,
                        dragged.y, dragged.toX, dragged.toY, board.GetType(dragged.x, dragged.y), board.GetType(dragged.toX, dragged.toY));
                }
                dragged = {};
                emptyCells.AtRest(result.movesMade);
                if (limits.dumpBoards)
                    DumpBoard(seed, result.movesMade);
                if (!limits.startShot.empty() && result.movesMade == 0 && !shotTaken) {
                    // Drawing is off for speed; the picture is drawn without stepping a
                    // frame, which would draw from the game's random source and move the game.
                    run.App().drawStill();
                    run.App().saveScreenshot(limits.startShot);
                    shotTaken = true;
                    continue;
                }
                auto swaps = LegalSwaps();
                // LegalSwaps names a pair in one fixed direction, so comparing all four
                // coordinates is enough to find a refused swap.
                std::erase_if(swaps, [&](const Swap& swap) { return std::find(refused.begin(), refused.end(), swap) != refused.end(); });
                if (!swaps.empty()) {
                    dragged = Choose(swaps, strategy);
                    movesAtDrag = MovesLeft();
                    Drag(run.App(), dragged);
                    // Waits for the swap to disturb the rest. Otherwise the next pass could still
                    // see a resting board with no move spent and take the swap for refused.
                    run.StepUntil([] { return !AtRest(); }, 30);
                    framesWithoutSwap = 0;
                    // Drag steps 6 frames and the wait up to 30, and this path skips the count at
                    // the loop's end. Counting from 0 with the default limit of 3600, 100 drags in
                    // a row pass and the next one is a hang.
                    framesWithoutMove += 36;
                    if (framesWithoutMove <= limits.hangFrames)
                        continue;
                    result.problem = "hang: swaps for " + std::to_string(limits.hangFrames) + " frames and no move spent";
                    break;
                }
                if (!refused.empty()) {
                    const Swap& swap = refused.front();
                    result.problem = "the game refuses every swap that makes a line, first " + std::to_string(swap.x) + ","
                        + std::to_string(swap.y) + " with " + std::to_string(swap.toX) + "," + std::to_string(swap.toY);
                    break;
                }
                // The game reshuffles a board without a move by itself; one that stays at
                // rest without a move has lost its way.
                if (++framesWithoutSwap > 600) {
                    result.problem = "no move and no reshuffle";
                    break;
                }
            }
            run.Step();
            if (MovesLeft() != movesBefore) {
                movesBefore = MovesLeft();
                refused.clear();
                ++result.movesMade;
                framesWithoutMove = 0;
            } else if (++framesWithoutMove > (goalsMet ? limits.bonusFrames : limits.hangFrames)) {
                result.problem = goalsMet ? "hang: the won level was not handed back" : "hang: no rest within "
                        + std::to_string(limits.hangFrames) + " frames";
            }
        }
        if (result.problem.empty())
            result.problem = emptyCells.NeverFilled(result.movesMade);
        // Frames and score are read while run is alive; the exit record's score then replaces the
        // board's if there is one.
        result.frames = run.App().frameCount();
        result.score = Score();
        if (record) {
            result.won = record->reason() == ExitLevelReason::SUCCESS;
            result.score = record->score_earned();
            result.stars = result.won ? record->stars_earned() : 0;
        }
        // movesLeft was noted when the goals were met, and a game can still miss the win after
        // that, for instance when the bonus mode hangs.
        if (!result.won)
            result.movesLeft = 0;
    }
    ZestrelGame::SetIsLevelDesigner(false);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

} // namespace zestrel::play
