#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/GrassCells.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/RandomSource.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Background/LevelFieldBackGroundController.h"
#include "GamePlay/LevelField/GrassInfecter/GrassInfecting.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/BorderJams/BorderJam.h"
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "LevelDesignerHost.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

using zestrel::test::GameRun;
using zestrel::test::SyntheticTouches;

namespace {

using Cell = std::pair<int, int>;

std::shared_ptr<LevelField> Field() { return GamePlay::LevelFieldInstance(); }
int Type(int x, int y) { return Field()->LevelDataInstance()->GetType(x, y); }
int Multiplier(int x, int y)
{
    const auto piece = Field()->GetItem(x, y);
    return piece->IsBerry() ? static_cast<BerryItem&>(*piece).Multiplier() : -1;
}
int VisibleChildren(const engine::DisplayObjectContainer& layer)
{
    int count = 0;
    for (int i = 0; i < layer.numChildren(); ++i) count += layer.getChildAt(i)->visible() ? 1 : 0;
    return count;
}

// Levels played by touches as a player plays them, watched frame by frame while their
// effects run.
class MatchEffectsPlay : public ::testing::Test {
protected:
    void Start(const std::string& level)
    {
        RandomSource::Seed(11);
        LevelDesignerHost::HandOver(std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/" + level, [](const auto&) {});
        run = std::make_unique<GameRun>(GameRun::Variant::Mobile, "android");
        ASSERT_TRUE(run->StepUntil([] { return ZestrelGame::GamePlayInstance() && Field(); }, 1200));
        WaitForRest();
    }
    void TearDown() override { run.reset(); }

    void WaitForRest()
    {
        ASSERT_TRUE(run->StepUntil(
            [] {
                const auto root = ZestrelGame::Instance();
                return Field() && root && root->GameCanBeTouchable() && Field()->LevelFlowInstance()->IsAtRest() &&
                       !Field()->ShapeMatcherHandlerInstance()->IsActive() && !Field()->GrassInfecterInstance()->IsActive();
            },
            1500));
        run->Step(10);
    }
    // Drags cell a onto its neighbour b and steps until the match phase has begun.
    void Swap(Cell a, Cell b)
    {
        engine::Point from, to;
        Field()->LevelCoordsToGlobalCoords(a.first, a.second, from);
        Field()->LevelCoordsToGlobalCoords(b.first, b.second, to);
        SyntheticTouches touches(run->App().touchProcessor());
        touches.press(from.x, from.y);
        run->Step();
        for (int i = 1; i <= 4; ++i) {
            touches.move(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
            run->Step();
        }
        touches.release(to.x, to.y);
        ASSERT_TRUE(run->StepUntil([] { return Field()->ShapeMatcherHandlerInstance()->IsActive(); }, 120)) << "the swap was refused";
    }
    // The board at rest: the model and the grid agree, every piece stands upright at its
    // cell's centre, and the effect layer above the pieces is empty again.
    void ExpectBoardAtRest()
    {
        const auto field = Field();
        const auto model = field->LevelDataInstance();
        for (int y = 0; y < model->Height(); ++y) {
            for (int x = 0; x < model->Width(); ++x) {
                const auto piece = field->GetItem(x, y);
                EXPECT_EQ(piece->Type(), model->GetType(x, y)) << x << "," << y;
                if (!piece->IsBerry()) continue;
                EXPECT_EQ(piece->ScaleX(), 1) << x << "," << y;
                EXPECT_EQ(piece->ScaleY(), 1) << x << "," << y;
                EXPECT_NEAR(piece->X(), field->LevelCoordToSpriteCoord(x), 0.5) << x << "," << y;
                EXPECT_NEAR(piece->Y(), field->LevelCoordToSpriteCoord(y), 0.5) << x << "," << y;
            }
        }
        EXPECT_EQ(field->GetTopEffectsNormalBlendingSprite()->numChildren(), 0) << "every effect has left the screen";
        EXPECT_EQ(field->GetUnderItemsEffectsNormalBlendingSprite()->numChildren(), 0);
    }

    std::unique_ptr<GameRun> run;
};

constexpr int RED = Item::FIRST_BERRY, GREEN = Item::FIRST_BERRY + 2, BLUE = Item::FIRST_BERRY + 3;

}  // namespace

// An L, a T and a line of five, one swap each: while the match runs its pieces deform, the
// effect layer fills with shines, arrows, rings and jams, and the step waits for them; at rest
// the shape is gone, nothing is left deformed and the layer is empty.
TEST_F(MatchEffectsPlay, EachShapeShowsItsEffectAndTheBoardRestsClean)
{
    Start("fixtures/Level20.xml");
    struct Move {
        std::string name;
        Cell from, to;
        std::vector<Cell> shape;
        int colour;
        // A piece of an arm that deforms; none for the line.
        Cell armCell;
        int minEffectImages;
    };
    const std::vector<Move> moves = {
        {"L", {0, 6}, {0, 5}, {{0, 5}, {1, 5}, {2, 5}, {0, 4}, {0, 3}}, BLUE, {2, 5}, 4 + 2},
        {"T", {4, 7}, {4, 6}, {{4, 6}, {3, 6}, {5, 6}, {4, 5}, {4, 4}}, GREEN, {4, 4}, 4 + 3},
        {"five", {7, 2}, {6, 2}, {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}}, RED, {-1, -1}, 5 + 5 + 2},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        Swap(move.from, move.to);
        const auto layer = Field()->GetTopEffectsNormalBlendingSprite();
        int mostImages = 0;
        bool deformed = false, jams = false;
        std::shared_ptr<VisibleItem> arm = move.armCell.first >= 0 ? Field()->GetItem(move.armCell.first, move.armCell.second) : nullptr;
        for (int frame = 0; frame < 90 && Field()->ShapeMatcherHandlerInstance()->IsActive(); ++frame) {
            run->Step();
            mostImages = std::max(mostImages, VisibleChildren(*layer));
            if (arm && (arm->ScaleX() != 1 || arm->ScaleY() != 1)) deformed = true;
            jams = jams || Field()->LevelFieldMatchingInstance()->BorderJamsInstance()->RunningCount() > 0;
            if (frame == 24) run->Shot("match_effects_" + move.name + "_mid");
        }
        EXPECT_GE(mostImages, move.minEffectImages) << "shines, arrows and rings show over the board";
        if (arm) {
            EXPECT_TRUE(deformed) << "the arm's piece squashes along its arm";
            EXPECT_TRUE(jams) << "the board-crossing lines end in jams";
        }
        WaitForRest();
        for (auto [x, y] : move.shape) EXPECT_NE(Type(x, y), move.colour) << x << "," << y;
        ExpectBoardAtRest();
    }
    const auto model = Field()->LevelDataInstance();
    for (int y = 0; y < model->Height(); ++y)
        for (int x = 0; x < model->Width(); ++x) EXPECT_NE(model->GetType(x, y), RED) << "the line of five took every red";
}

// Grass raises the goal's plain berries standing on it once per move: not at the start, not
// iced ones nor a colour the goal does not take; a swap resets the raise before grass adds it
// again. Each tile hides while its pieces play and is back at rest.
TEST_F(MatchEffectsPlay, GrassRaisesTheGoalsPlainBerriesOnItAfterEachMove)
{
    Start("fixtures/Level21.xml");
    const std::vector<std::pair<Cell, int>> grass = {{{4, 5}, 1}, {{5, 5}, 0}, {{6, 5}, 1}, {{5, 6}, 1}, {{6, 6}, 0}};
    for (const auto& [cell, raised] : grass) EXPECT_EQ(Multiplier(cell.first, cell.second), 0) << "no grass step at the start";
    const auto tiles = Field()->LevelFieldBackGroundControllerInstance()->GrassLayer();
    ASSERT_EQ(VisibleChildren(*tiles), 6);
    for (auto [from, to] : {std::pair<Cell, Cell>{{2, 1}, {2, 0}}, {{1, 2}, {2, 2}}}) {
        Swap(from, to);
        ASSERT_TRUE(run->StepUntil([] { return Field()->GrassInfecterInstance()->IsActive(); }, 600));
        EXPECT_EQ(Field()->GrassInfecterInstance()->InfectersToComplete(), 3) << "two reds and a blue";
        run->Step(6);
        EXPECT_EQ(VisibleChildren(*tiles), 3) << "the raised cells' tiles give way to their pieces";
        run->Shot("grass_multiplier_mid");
        WaitForRest();
        for (const auto& [cell, raised] : grass) EXPECT_EQ(Multiplier(cell.first, cell.second), raised) << cell.first << "," << cell.second;
        EXPECT_EQ(Type(4, 6), Item::FIRST_BERRY_ICE) << "the iced red keeps its ice";
        EXPECT_EQ(VisibleChildren(*tiles), 6);
        ExpectBoardAtRest();
    }
}

// The packaged meadow, played by touches from a finder of simple swaps: after every move the
// goal's plain berries on grass carry a multiplier and the others none.
TEST_F(MatchEffectsPlay, MeadowLevelPlaysWithGrassMultipliers)
{
    Start("Level24.xml");
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto grass = level->GrassCellsInstance();
    const auto goal = level->GoalsDataInstance()->GetCollectResourceGoals();
    ASSERT_TRUE(grass && goal);
    const int width = level->LevelWidth(), height = level->LevelHeight();
    auto makesLine = [&](int x, int y, int colour) {
        auto same = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < width && cy < height && Type(cx, cy) == colour; };
        return (same(x - 1, y) && same(x - 2, y)) || (same(x + 1, y) && same(x + 2, y)) || (same(x - 1, y) && same(x + 1, y)) ||
               (same(x, y - 1) && same(x, y - 2)) || (same(x, y + 1) && same(x, y + 2)) || (same(x, y - 1) && same(x, y + 1));
    };
    for (int move = 0; move < 3; ++move) {
        SCOPED_TRACE(move);
        // The first swap, in reading order, that puts a plain berry into a line of three.
        Cell from{-1, -1}, to{-1, -1};
        for (int y = 0; y < height && from.first < 0; ++y) {
            for (int x = 0; x < width && from.first < 0; ++x) {
                for (auto [dx, dy] : {Cell{1, 0}, Cell{0, 1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= width || ny >= height || !Item::IsBerryWithoutIce(Type(x, y)) || !Item::IsBerryWithoutIce(Type(nx, ny))) continue;
                    const int a = Type(x, y), b = Type(nx, ny);
                    if (a == b) continue;
                    auto model = Field()->LevelDataInstance();
                    model->SwapItems(x, y, nx, ny);
                    const bool lines = makesLine(x, y, b) || makesLine(nx, ny, a);
                    model->SwapItems(x, y, nx, ny);
                    if (lines) {
                        from = {x, y};
                        to = {nx, ny};
                        break;
                    }
                }
            }
        }
        ASSERT_GE(from.first, 0) << "the board offers a swap";
        Swap(from, to);
        WaitForRest();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int type = Type(x, y);
                if (!grass->IsGrassCell(x, y) || !Item::IsBerryWithoutIce(type)) continue;
                if (goal->GetItemCollectGoalRefByType(type))
                    EXPECT_GE(Multiplier(x, y), 1) << x << "," << y;
                else
                    EXPECT_EQ(Multiplier(x, y), 0) << x << "," << y;
            }
        }
        ExpectBoardAtRest();
    }
    run->Shot("meadow_after_three_moves");
}
