/*
 * Reads the live board to tell which swaps are open and what each would bring, and plays one as
 * touch input. AtRest is the gate a caller passes before asking for moves. LegalSwaps and Evaluate
 * both swap two items on the real board, look, and swap them back, so no frame may run in between.
 * LegalSwaps leaves the verdict to the game's shape recogniser, while Evaluate scans the lines
 * itself to get lengths, crossings and neighbours. Drag is the one function here that steps the
 * application.
 */
#include "LevelMoves.h"

#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "engine/geom/Point.h"
#include "engine/input/TouchProcessor.h"

#include <algorithm>

namespace zestrel::play {

bool AtRest()
{
    // Both instances can be missing, so they are tested before use; a game without a level field
    // is not at rest.
    const auto field = GamePlay::LevelFieldInstance();
    const auto root = ZestrelGame::Instance();
    return field && root && root->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest()
        && !field->ShapeMatcherHandlerInstance()->IsActive();
}

std::vector<Swap> LegalSwaps()
{
    std::vector<Swap> swaps;
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return swaps;
    auto& board = *field->LevelDataInstance();
    const auto touchable = [&](int x, int y) {
        return board.IsInside(x, y) && Item::IsSwapable(board.GetType(x, y)) && !field->IsTouchDenied(x, y)
            && !field->IsGoneHamster(x, y);
    };
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                // Looking only right and down meets each pair once: cell 2,5 is tried with 3,5 and
                // with 2,6, and its left and upper neighbours have already tried it.
                const Swap swap{x, y, x + dx, y + dy};
                if (!touchable(x, y) || !touchable(swap.toX, swap.toY))
                    continue;
                board.SwapItems(x, y, swap.toX, swap.toY);
                // The count is not tied to the swapped cells, so a line already on the board would
                // make each swap look legal. That is why the board should be at rest.
                const bool line = field->ShapeRecognitorInstance()->ShapesCountInLevel() > 0;
                board.SwapItems(x, y, swap.toX, swap.toY);
                if (line)
                    swaps.push_back(swap);
            }
    return swaps;
}

namespace {

// The kind a resource goal counts a piece under: berries by colour, ice or not.
int GoalKind(int type)
{
    return Item::IsBerry(type) ? Item::GetGenericBerryType(type) : type;
}

bool GoalStillWants(const CollectResourcesGoal* goals, int kind)
{
    // A kind no goal asks for and a goal already achieved both read as not wanted.
    const auto goal = goals ? goals->GetItemCollectGoalRefByType(kind) : nullptr;
    return goal && !goal->IsGoalAchieved();
}

bool IsObstacle(int type)
{
    return Item::IsHoneycomb(type) || Item::IsBeehive(type) || Item::IsWall(type) || Item::IsThorn(type)
        || Item::IsFire(type) || Item::IsFlower(type);
}

} // namespace

SwapOutcome Evaluate(const Swap& swap)
{
    SwapOutcome outcome;
    const auto field = GamePlay::LevelFieldInstance();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!field || !level)
        return outcome;
    auto& board = *field->LevelDataInstance();
    const auto goals = level->GoalsDataInstance()->GetCollectResourceGoals();
    const int width = board.Width(), height = board.Height();
    std::vector<std::uint8_t> inRow(static_cast<size_t>(width * height)), inColumn(inRow.size());
    const auto at = [width](int x, int y) { return static_cast<size_t>(y * width + x); };

    // From here to the matching call at the end the live board is altered, so nothing in between
    // may return early.
    board.SwapItems(swap.x, swap.y, swap.toX, swap.toY);
    // Lines of three or more along rows, then along columns.
    for (const bool rows : {true, false}) {
        const int lines = rows ? height : width, length = rows ? width : height;
        for (int line = 0; line < lines; ++line) {
            int start = 0;
            // i runs one past the end so that a run touching the edge is closed as well. In a row
            // of 7 whose last three pieces match, start is 4 and i = 7 closes a run of 7 - 4 = 3.
            for (int i = 1; i <= length; ++i) {
                const auto cell = [&](int k) { return rows ? std::pair{k, line} : std::pair{line, k}; };
                const auto [sx, sy] = cell(start);
                const int first = board.GetType(sx, sy);
                bool same = false;
                if (i < length) {
                    const auto [cx, cy] = cell(i);
                    // Pieces are compared with the first of the run, not with the one before. An
                    // unmatchable first piece never extends, so it stays a run of one.
                    same = Item::IsMatchable(first) && Item::TwoItemsMatchWithEachOther(board.GetType(cx, cy), first);
                }
                if (same)
                    continue;
                if (i - start >= 3 && Item::IsMatchable(first)) {
                    outcome.longestLine = std::max(outcome.longestLine, i - start);
                    for (int k = start; k < i; ++k) {
                        const auto [cx, cy] = cell(k);
                        (rows ? inRow : inColumn)[at(cx, cy)] = 1;
                    }
                }
                start = i;
            }
        }
    }
    std::vector<std::uint8_t> reached(inRow.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!inRow[at(x, y)] && !inColumn[at(x, y)])
                continue;
            ++outcome.matchedCells;
            outcome.crossing = outcome.crossing || (inRow[at(x, y)] && inColumn[at(x, y)]);
            const int type = board.GetType(x, y);
            // Asks only whether the goal is still open: with one piece missing, three matched
            // pieces still count as 3.
            if (GoalStillWants(goals.get(), GoalKind(type)))
                ++outcome.goalPieces;
            if (Item::IsBerryWithIce(type))
                ++outcome.icedPieces;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                const int nx = x + dx, ny = y + dy;
                // Cells of the lines themselves are left out, and reached makes a neighbour count
                // once even when it touches several matched cells.
                if (!board.IsInside(nx, ny) || inRow[at(nx, ny)] || inColumn[at(nx, ny)] || reached[at(nx, ny)])
                    continue;
                reached[at(nx, ny)] = 1;
                const int next = board.GetType(nx, ny);
                if (IsObstacle(next)) {
                    ++outcome.hitObstacles;
                    // A beehive also counts for a honey goal, which is listed under HONEY and not
                    // under the hive's own type.
                    const bool counted = GoalStillWants(goals.get(), next)
                        || (Item::IsBeehive(next) && GoalStillWants(goals.get(), Item::HONEY));
                    outcome.hitGoalObstacles += counted ? 1 : 0;
                }
                if (Item::IsMole(next) || Item::IsFox(next))
                    ++outcome.hitAnimals;
            }
        }
    board.SwapItems(swap.x, swap.y, swap.toX, swap.toY);
    return outcome;
}

void Drag(engine::Application& app, const Swap& swap)
{
    const auto field = GamePlay::LevelFieldInstance();
    engine::Point from, to;
    field->LevelCoordsToGlobalCoords(swap.x, swap.y, from);
    field->LevelCoordsToGlobalCoords(swap.toX, swap.toY, to);
    const auto touch = [&](engine::TouchPhase phase, float t) {
        // A frame follows each touch event, so the game handles the drag step by step instead of
        // all at once.
        app.touchProcessor().enqueue(0, phase, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        app.frame(engine::Application::HEADLESS_STEP);
    };
    // Six frames in all: the press, four moves to 0.2, 0.4, 0.6 and 0.8 of the way, and the
    // release at 0.8. Between centres at 100 and 160 the finger stops at 148. PlayGame's count of
    // 36 frames a drag includes these six.
    touch(engine::TouchPhase::Began, 0);
    for (int i = 1; i <= 4; ++i)
        touch(engine::TouchPhase::Moved, 0.2f * static_cast<float>(i));
    touch(engine::TouchPhase::Ended, 0.8f);
}

} // namespace zestrel::play
