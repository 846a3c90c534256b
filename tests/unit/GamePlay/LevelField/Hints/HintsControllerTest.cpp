#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/Hints/HintVisualiser.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "unit/GamePlay/LevelTestSupport.h"

using LevelTestSupport::Field;

namespace {

constexpr double FRAME = 1.0 / 60;

// The hint timer on a small board with a move, a piece on show in every cell.
class Hints : public ::testing::Test {
protected:
    void SetUp() override
    {
        LevelTestSupport::LoadShippedItemsTable();
        field = std::make_unique<Field>(std::vector<std::string>{"WWBW", "GBGB"});
        auto visualiser = std::make_shared<HintVisualiser>([this](int x, int y) {
            auto& piece = pieces[{x, y}];
            if (!piece) piece = std::make_shared<VisibleItem>(field->board->GetType(x, y));
            return piece;
        });
        controller = std::make_shared<HintsController>(std::make_shared<HintTester>(field->board), visualiser);
    }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += FRAME) controller->advanceTime(FRAME);
    }
    double Scale(int x, int y) { return pieces[{x, y}] ? pieces[{x, y}]->ScaleX() : 1; }
    bool Pulsing() const { return !controller->HintVisualiserInstance()->IsComplete(); }

    std::unique_ptr<Field> field;
    std::map<std::pair<int, int>, std::shared_ptr<VisibleItem>> pieces;
    std::shared_ptr<HintsController> controller;
};

}  // namespace

TEST_F(Hints, APulseEverySixSecondsOfEnabledTime)
{
    Run(10);
    EXPECT_FALSE(Pulsing()) << "hints start off";
    controller->Enable();
    Run(5.98);
    EXPECT_FALSE(Pulsing());
    Run(0.05);
    ASSERT_TRUE(Pulsing());
    // The swap's two pieces swell to about 1.27 at p = π/30 and dip to about 0.79 at p = π/10.
    EXPECT_NEAR(HintVisualiser::ScaleAt(3.14159265 / 30), 1.27, 0.01);
    EXPECT_NEAR(HintVisualiser::ScaleAt(3.14159265 / 10), 0.79, 0.01);
    Run(0.05);
    // The pulse shows the move finder's first swap.
    FromToIntCoords swap;
    ASSERT_TRUE(HintTester(field->board).GetItemsThatMustBeSwapped(&swap));
    EXPECT_GT(Scale(swap.xFrom, swap.yFrom), 1.2);
    EXPECT_DOUBLE_EQ(Scale(swap.xTo, swap.yTo), Scale(swap.xFrom, swap.yFrom));
    Run(0.5);
    EXPECT_FALSE(Pulsing());
    EXPECT_DOUBLE_EQ(Scale(swap.xFrom, swap.yFrom), 1);
    // The wait went on counting during the pulse: the next one comes six seconds after the first.
    Run(6 - 0.6 - 0.05);
    EXPECT_FALSE(Pulsing());
    Run(0.1);
    EXPECT_TRUE(Pulsing());
}

TEST_F(Hints, TheLastSwitchWinsAndEachRestartsTheWait)
{
    controller->Enable();
    Run(4);
    controller->Disable();
    controller->Disable();
    controller->Enable();
    Run(5.9);
    EXPECT_FALSE(Pulsing()) << "the wait restarted at the last enable";
    Run(0.2);
    ASSERT_TRUE(Pulsing());
    Run(0.05);
    // A busy report in the middle of a pulse puts both pieces back at once.
    controller->Disable();
    EXPECT_FALSE(Pulsing());
    for (const auto& [cell, piece] : pieces)
        EXPECT_DOUBLE_EQ(piece->ScaleX(), 1);
    controller->Enable();
    controller->Disable();
    Run(12);
    EXPECT_FALSE(Pulsing());
}

TEST_F(Hints, ABoardWithoutAMoveShowsNothingAndTheTimerGoesOn)
{
    LevelTestSupport::Draw(*field->board, {"WBWB", "GOGO"});
    controller->Enable();
    Run(6.1);
    EXPECT_FALSE(Pulsing());
    // A move appears: the next test, six seconds after the last, finds it.
    LevelTestSupport::Draw(*field->board, {"WWBW", "GBGB"});
    Run(5.8);
    EXPECT_FALSE(Pulsing());
    Run(0.2);
    EXPECT_TRUE(Pulsing());
}
