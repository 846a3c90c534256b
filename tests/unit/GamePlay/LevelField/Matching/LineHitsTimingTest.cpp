#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Units/Direction.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "unit/GamePlay/LevelField/Matching/FakeMatchField.h"

// An L's board-crossing lines: the k-th cell of a line is hit 0.15 + 0.1 k s after the match,
// and a line of n cells ends in its jam 0.15 + 0.1 (n + 1) s after it.
TEST(LineHitsTiming, CellsByTheirPlaceOnTheLine)
{
    LevelTestSupport::LoadShippedItemsTable();
    auto field = std::make_shared<FakeMatchField>(LevelTestSupport::Checker({"......", "......", "......", "R.....", "R.....", "RRR..."}));
    auto controller = std::make_shared<ShapeMatcherController>(field, field->field.recognitor, 6, 6, field->clock);
    controller->Init();
    bool done = false;
    ASSERT_TRUE(controller->MatchAllMatches([&] { done = true; }));
    for (int frame = 0; frame < 600 && !done; ++frame) field->Advance(1.0 / 60);
    ASSERT_TRUE(done);
    struct Hit {
        int x, y;
        int k;  // its place on its line
    };
    // The row arm shoots up columns 1 and 2, the column arm right along rows 3 and 4.
    for (const auto& hit : {Hit{1, 2, 3}, Hit{1, 1, 4}, Hit{1, 0, 5}, Hit{2, 0, 5}, Hit{3, 4, 3}, Hit{4, 4, 4}, Hit{5, 4, 5}, Hit{5, 3, 5}}) {
        SCOPED_TRACE(std::to_string(hit.x) + "," + std::to_string(hit.y));
        ASSERT_TRUE(field->lineHitAt.count({hit.x, hit.y}));
        const double expected = 0.15 + 0.1 * hit.k;
        EXPECT_GE(field->lineHitAt.at({hit.x, hit.y}), expected - 1e-9);
        EXPECT_LE(field->lineHitAt.at({hit.x, hit.y}), expected + 1.0 / 60 + 1e-9);
    }
    for (auto [x, y] : {std::pair{1, 0}, {2, 0}, {5, 4}, {5, 3}}) {
        ASSERT_TRUE(field->jamDelay.count({x, y})) << x << "," << y;
        EXPECT_NEAR(field->jamDelay.at({x, y}), 0.15 + 0.1 * (5 + 1), 1e-9) << x << "," << y;
    }
    controller->Delete();
}
