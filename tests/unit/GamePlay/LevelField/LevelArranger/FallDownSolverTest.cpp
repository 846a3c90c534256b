/*
 * Runs the fall solver on small boards drawn as rows of characters and checks two results: the
 * recorded paths, turned into text by Path and Paths, and the picture of the board afterwards. A
 * path lists step by step the cells a piece stands in, so a repeated cell is a wait and a first
 * cell at y -1 lies above the board. The last tests put a LevelArrangerHandler on top, with a
 * falling mover that keeps the finish callback so the test decides when the fall ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GamePlay/LevelField/LevelArranger/AllItemsFallingData.h"
#include "GamePlay/LevelField/LevelArranger/ItemFallingDataPool.h"
#include "GamePlay/LevelField/LevelArranger/LevelArrangerHandler.h"
#include "unit/Common/ScriptedRandom.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::FatalText;
using LevelTestSupport::Field;
using LevelTestSupport::Picture;

namespace {

// A path as text: "(x,y)(x,y)..." plus the record's flags.
std::string Path(const ItemFallingData& record)
{
    // A berry falling from (1,0) to (1,1) reads "(1,0)(1,1)"; one that entered in step 0 reads
    // "(1,-1)(1,0) new@0". The expected strings below depend on this exact format.
    std::string text;
    for (int i = 0; i < record.CountSteps(); ++i) text += "(" + std::to_string(record.GetStep(i).x) + "," + std::to_string(record.GetStep(i).y) + ")";
    if (record.IsNewOnLevel()) text += " new@" + std::to_string(record.StepWhereWasAdded());
    return text;
}

std::vector<std::string> Paths(const AllItemsFallingData& list)
{
    std::vector<std::string> paths;
    for (int i = 0; i < list.CountItemsInFalling(); ++i) paths.push_back(Path(list.GetItemFallingDataByID(i)));
    return paths;
}

class Solver : public ::testing::Test {
protected:
    void SetUp() override { LevelTestSupport::LoadShippedItemsTable(); }

    std::vector<std::string> Run(Field& field)
    {
        field.board->FallDownAllSteps(mList);
        return Paths(mList);
    }
    // The paths whatever their order: dropping a record moves the last one into its place.
    std::vector<std::string> RunSorted(Field& field)
    {
        auto paths = Run(field);
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> paths)
    {
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // The pool has to be declared before the list: members are initialised in declaration order,
    // and the list's initialiser reads mPool.
    std::shared_ptr<ItemFallingDataPool> mPool = std::make_shared<ItemFallingDataPool>(64);
    AllItemsFallingData mList{mPool};
};

}  // namespace

TEST_F(Solver, FullBoardMovesNothing)
{
    Field field({"RGB", "WOV"});
    EXPECT_TRUE(Run(field).empty());
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"RGB", "WOV"}));
}

TEST_F(Solver, ColumnOverAnEmptiedBottomCellComesDownTogether)
{
    Field field({"#R#", "#W#", "#G#", "#.#"});
    // Records come out from the bottom up: G makes room for W, W for R, and R for a new berry, so
    // ids 0 to 3 are G, W, R and the new one. All four move in the same step, hence two cells per
    // path.
    EXPECT_EQ(Run(field), (std::vector<std::string>{"(1,2)(1,3)", "(1,1)(1,2)", "(1,0)(1,1)", "(1,-1)(1,0) new@0"}));
    EXPECT_EQ(mList.GetItemFallingDataByID(3).ItemType(), Item::FIRST_BERRY);
    EXPECT_EQ(mList.GetItemFallingDataByID(1).ItemType(), 2);
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"#R#", "#R#", "#W#", "#G#"}));
    EXPECT_EQ(mList.GetItemFallingDataByFirstStep(1, 0), &mList.GetItemFallingDataByID(2));
    EXPECT_EQ(mList.GetItemFallingDataByFirstStep(0, 0), nullptr);
}

TEST_F(Solver, LeftPieceTakesTheCellBelowAWall)
{
    Field field({"###", "R#W", "B.G"});
    // The wall at (1,1) blocks a fall from above into (1,2), leaving only the diagonal slides. R
    // at (0,1) and W at (2,1) could both take it; R wins, and its old cell stays empty because a
    // wall stands over it too.
    EXPECT_EQ(Run(field), (std::vector<std::string>{"(0,1)(1,2)"}));
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"###", ".#W", "BRG"}));
}

// The side cell holds a retainer in step 0 and the falling berry in step 1.
TEST_F(Solver, ReservedCellsAreNeverTakenFromTheSide)
{
    Field field({"#R#", "W.#", "G.#"});
    // R needs two steps to reach (1,2). The berry added in step 0 follows one cell behind and
    // stops at (1,1), and the one added in step 1 stops at (1,0). W at (0,1) must stay where it
    // is.
    EXPECT_EQ(RunSorted(field), Sorted({"(1,-1)(1,0)(1,1) new@0", "(1,-1)(1,0) new@1", "(1,0)(1,1)(1,2)"}));
    EXPECT_EQ(field.board->GetType(0, 1), 2);
    EXPECT_EQ(mList.GetItemFallingDataByFirstStep(0, 1), nullptr);
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"#R#", "WR#", "GR#"}));
}

TEST_F(Solver, SpawnCellBelowAGapIsNotReservedAndItsPathStartsAboveIt)
{
    // The flags run row by row, so index 4 on this three-wide board is (1,1). The new berry's path
    // starts at (1,0), the cell above the spawn cell, although that cell lies inside the board.
    Field field({"#_#", "W.#", "G.#"}, "<spawnCells>0,0,0,0,1,0,0,0,0</spawnCells>");
    EXPECT_EQ(RunSorted(field), Sorted({"(0,1)(1,2)", "(1,0)(1,1) new@0"}));
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"#_#", ".R#", "GW#"}));
}

TEST_F(Solver, ColumnUnderAWallFillsOnlyBySlides)
{
    Field field({"R#R", "W.W", "G.G"});
    // W slides from (0,1) to (1,2), and the R above it drops into the freed cell. That leaves
    // (1,1) to the right-hand R at (2,0). Both top corners are then refilled, all within step 0.
    EXPECT_EQ(RunSorted(field), Sorted({"(0,1)(1,2)", "(0,0)(0,1)", "(2,0)(1,1)", "(0,-1)(0,0) new@0", "(2,-1)(2,0) new@0"}));
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"R#R", "RRW", "GWG"}));
}

// B waits a step before its first slide, and its trailing waits are dropped; W only ever
// waits and keeps no record.
TEST_F(Solver, WaitsStayInsidePathsAndTrailingWaitsGo)
{
    Field field({"BR#", "W.#", "G.#", "G.#"}, "<spawnCells/>");
    EXPECT_EQ(RunSorted(field), Sorted({"(0,0)(0,0)(1,1)(1,2)", "(1,0)(1,1)(1,2)(1,3)"}));
    // B is no new piece, yet its record carries step 0, because the wait itself already opens the
    // record.
    EXPECT_EQ(mList.GetItemFallingDataByFirstStep(0, 0)->StepWhereWasAdded(), 0);
    EXPECT_EQ(mList.GetItemFallingDataByFirstStep(0, 1), nullptr);
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"..#", "W.#", "GB#", "GR#"}));
}

// The upper blue berry falls, waits a step while a retainer closes the side it would slide
// past, then slides.
TEST_F(Solver, WaitBetweenTwoMovesStaysInThePath)
{
    Field field({"B..", ".B.", "W.G", "#.R"}, "<spawnCells/>");
    EXPECT_EQ(RunSorted(field), Sorted({"(0,0)(0,1)(0,1)(1,2)", "(1,1)(1,2)(1,3)"}));
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"...", "...", "WBG", "#BR"}));
}

// A top cell that is empty but no spawn cell reserves its column; the run left over at
// the end turns back into empty cells.
TEST_F(Solver, LeftoverRetainersBecomeEmptyAgain)
{
    Field field({"R.", "W.", "G."}, "<spawnCells>1,0,0,0,0,0</spawnCells>");
    EXPECT_TRUE(Run(field).empty());
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"R.", "W.", "G."}));
    EXPECT_TRUE(Run(field).empty());
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"R.", "W.", "G."}));
}

TEST_F(Solver, RetainerRunUnderAPieceShrinksFromTheBottom)
{
    Field field({"R", ".", ".", ".", "G"}, "<spawnCells/>");
    EXPECT_EQ(Run(field), (std::vector<std::string>{"(0,0)(0,1)(0,2)(0,3)"}));
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{".", ".", ".", "R", "G"}));
}

// A new piece that falls through a whole empty column takes more steps than the board has cells.
TEST_F(Solver, PathLongerThanTheBoardGrowsItsStorage)
{
    Field field({".", ".", ".", ".", ".", ".", ".", "."});
    // The pool is sized with the board's 8 cells, while the first piece needs 9 points: its start
    // above the board plus 8 cells. Each later piece enters a step later and stops a cell higher,
    // so the eighth, added in step 7, has 2 points.
    auto pool = std::make_shared<ItemFallingDataPool>(field.model->ItemsCount());
    AllItemsFallingData list(pool);
    field.board->FallDownAllSteps(list);
    ASSERT_EQ(list.CountItemsInFalling(), 8);
    EXPECT_EQ(list.GetItemFallingDataByID(0).CountSteps(), 9);
    EXPECT_EQ(Path(list.GetItemFallingDataByID(0)), "(0,-1)(0,0)(0,1)(0,2)(0,3)(0,4)(0,5)(0,6)(0,7) new@0");
    EXPECT_EQ(Path(list.GetItemFallingDataByID(7)), "(0,-1)(0,0) new@7");
}

TEST_F(Solver, NewPiecesAreDrawnInRefillScanOrder)
{
    auto model = LevelTestSupport::PictureLevel({"..", "R."}, "<spawnCells>1,1,0,1</spawnCells>" + LevelTestSupport::Weights(1, 1, 0, 0, 0, 0), false);
    // With equal weights for two colours, 0.9 gives type 2 and 0.1 type 1. The first draw fills
    // (0,0) with W, the second gives (1,0) the R that falls on, and the third gives (1,0) its W in
    // step 1; the fourth value stays unused.
    ScriptedRandom random({0.9, 0.1, 0.9, 0.1});
    Field field(model);
    // (1,1) still holds a retainer at the end of step 0, so it is not refilled; the red
    // piece drawn for (1,0) falls into it and (1,0) is drawn again in step 1.
    EXPECT_EQ(RunSorted(field), Sorted({"(0,-1)(0,0) new@0", "(1,-1)(1,0)(1,1) new@0", "(1,-1)(1,0) new@1"}));
    EXPECT_EQ(mList.GetItemFallingDataByFirstStep(0, -1)->ItemType(), 2);
    EXPECT_EQ(random.Draws(), 3U);
    EXPECT_EQ(Picture(*field.board), (std::vector<std::string>{"WW", "RR"}));
}

TEST_F(Solver, RecordsReturnToThePool)
{
    Field field({"#R#", "#W#", "#.#"});
    Run(field);
    ASSERT_EQ(mList.CountItemsInFalling(), 3);
    // Compared with the count before the reset, so the check doesn't depend on the pool's size.
    const int free = mPool->FreeCount();
    mList.Reset();
    EXPECT_EQ(mPool->FreeCount(), free + 3);
    EXPECT_EQ(mList.CountItemsInFalling(), 0);
    EXPECT_EQ(FatalText([&] { mList.GetItemFallingDataByID(0); }), "AllItemsFallingData::GetItemFallingDataByID - wrong idx: 0");
    EXPECT_EQ(FatalText([&] { mList.GetItemFallingDataByID(-1); }), "AllItemsFallingData::GetItemFallingDataByID - wrong idx: -1");
}

TEST(FallingData, NormaliseDropsTrailingWaitsAndEmptyRecords)
{
    auto pool = std::make_shared<ItemFallingDataPool>(4);
    AllItemsFallingData list(pool);
    list.AddNewEntry(0, 0, 0, 0, 0, 1);  // waits only
    list.AddNewEntry(1, 0, 1, 1, 0, 2);
    list.AddNewEntry(2, 0, 2, 0, 0, 3);  // waits only
    list.AddNewEntry(3, 0, 3, 1, 0, 4);
    // A step goes to the record whose path ends at the given start cell. Record 1 waits at (1,1),
    // moves to (1,2) and waits again; only that last wait is trailing, so four points remain. No
    // record ends at (5,5), so that call returns false.
    EXPECT_TRUE(list.AddStepForItem(1, 1, 1, 1));
    EXPECT_TRUE(list.AddStepForItem(1, 1, 1, 2));
    EXPECT_TRUE(list.AddStepForItem(1, 2, 1, 2));
    EXPECT_TRUE(list.AddStepForItem(3, 1, 3, 1));
    EXPECT_FALSE(list.AddStepForItem(5, 5, 5, 6));
    list.Normalize();
    // The last record took the place of the first empty one.
    ASSERT_EQ(Paths(list), (std::vector<std::string>{"(3,0)(3,1)", "(1,0)(1,1)(1,1)(1,2)"}));
    EXPECT_EQ(list.GetItemFallingDataByID(0).ItemType(), 4);
    EXPECT_EQ(pool->FreeCount(), 2);
    ItemFallingData fresh(2);
    EXPECT_EQ(fresh.CountSteps(), 0);
    EXPECT_EQ(fresh.StepWhereWasAdded(), 0);
    EXPECT_EQ(fresh.ItemType(), 0);
    EXPECT_EQ(fresh.GetLastStep(), nullptr);
    fresh.Reset();
    EXPECT_EQ(fresh.StepWhereWasAdded(), -1);
    EXPECT_EQ(fresh.ItemType(), -1);
}

TEST_F(Solver, ArrangerHandsPathsToTheFallAnimation)
{
    Field field({"#R#", "#W#", "#.#"});
    const auto owner = std::make_shared<LevelArrangerHandler>(field.board, field.model->ItemsCount());
    LevelArrangerHandler& arranger = *owner;
    std::function<void()> finishFall;
    int seenRecords = 0;
    std::vector<std::string> order;
    arranger.SetFallingMover([&](AllItemsFallingData& list, std::function<void()> done) {
        seenRecords = list.CountItemsInFalling();
        // Keeping the callback instead of calling it holds the fall open, so the active state can
        // be observed until finishFall runs.
        finishFall = std::move(done);
    });
    arranger.SetOnLevelArrangeDone([&] { order.push_back("tutorial"); });
    int completions = 0;
    EXPECT_TRUE(arranger.ArrangeLevel([&] {
        order.push_back("complete");
        ++completions;
    }));
    EXPECT_EQ(seenRecords, 3);
    EXPECT_TRUE(arranger.IsActive());
    // The refused call must not disturb the running fall: finishFall still completes the first
    // request exactly once.
    EXPECT_EQ(FatalText([&] { arranger.ArrangeLevel([] {}); }), "LevelArrangerHandler::ArrangeLevel - called when is active");
    finishFall();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"tutorial", "complete"}));
    EXPECT_FALSE(arranger.IsActive());
    // Nothing left to fall: false, and the completion never comes.
    EXPECT_FALSE(arranger.ArrangeLevel([&] { ++completions; }));
    EXPECT_FALSE(arranger.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(Solver, FallCallbackAfterDeleteIsDropped)
{
    Field field({"R", "."});
    const auto owner = std::make_shared<LevelArrangerHandler>(field.board, field.model->ItemsCount());
    LevelArrangerHandler& arranger = *owner;
    std::function<void()> finishFall;
    arranger.SetFallingMover([&](AllItemsFallingData&, std::function<void()> done) { finishFall = std::move(done); });
    int completions = 0;
    // Asserted because finishFall could otherwise be empty, and calling an empty std::function
    // throws.
    ASSERT_TRUE(arranger.ArrangeLevel([&] { ++completions; }));
    arranger.Delete();
    // The mover can still hold the callback after Delete, so a late call has to complete nothing.
    finishFall();
    EXPECT_EQ(completions, 0);
}
