// New pieces fall in from above the board: while one is still above the top edge, the
// pieces' layer draws nothing outside the board, and once the board rests the layer is
// whole again, so jumps and effects of the top row can rise above it.
#include <gtest/gtest.h>

#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "Common/Utils/RandomSource.h"
#include "engine/geom/Rectangle.h"
#include "integration/GamePlay/LevelPlaySupport.h"
#include "levelplay/LevelMoves.h"

namespace {

// The highest point any piece of the layer reaches, as placed and as drawn (with the clip).
struct LayerTop {
    float placed = 0;
    float drawn = 0;
};

LayerTop Measure(const LevelField& field)
{
    const auto& layer = field.GetItemsSprite();
    LayerTop top;
    for (const auto& child : layer->children()) {
        engine::Rectangle box;
        child->getBounds(layer.get(), box);
        if (box.width > 0)
            top.placed = std::min(top.placed, box.top());
    }
    engine::Rectangle drawn;
    layer->getBounds(layer.get(), drawn);
    top.drawn = drawn.top();
    return top;
}

TEST(FieldEntryClip, PiecesEnteringFromAboveAreClippedToTheBoardOnlyWhileTheyEnter)
{
    for (const char* level : {"assets/levels/Level8.xml", "assets/levels/Level100.xml"}) {
        RandomSource::Seed(5);
        auto run = LevelPlaySupport::OpenLevel(level);
        LevelPlaySupport::WaitForRest(*run);
        const auto field = GamePlay::LevelFieldInstance();
        ASSERT_TRUE(field);
        const auto cell = static_cast<float>(field->LevelCoordToSpriteCoord(1) - field->LevelCoordToSpriteCoord(0));
        // Several moves, so that refills come down several columns.
        int framesWithEntering = 0;
        for (int move = 0; move < 3; ++move) {
            const auto swaps = zestrel::play::LegalSwaps();
            ASSERT_FALSE(swaps.empty()) << level;
            zestrel::play::Drag(run->App(), swaps.front());
            ASSERT_TRUE(run->StepUntil([&] { return field->ShapeMatcherHandlerInstance()->IsActive(); }, 120)) << level;
            for (int frame = 0; frame < 900 && !zestrel::play::AtRest(); ++frame) {
                run->Step();
                const LayerTop top = Measure(*field);
                // A settled piece of the top row or a bounce never rises a quarter cell above it.
                if (top.placed < -cell / 4) {
                    if (++framesWithEntering == 4)
                        run->Shot(std::string("field_entry_clip_") + (level + std::string(level).rfind('/') + 1));
                    EXPECT_GE(top.drawn, -0.5f) << level << ": a piece above the board is drawn over its frame";
                }
            }
            ASSERT_TRUE(zestrel::play::AtRest()) << level;
            EXPECT_FALSE(field->IsEntryClipOn()) << level << ": the layer stays clipped at rest";
            EXPECT_FALSE(field->GetItemsSprite()->clipRect().has_value()) << level;
        }
        EXPECT_GT(framesWithEntering, 0) << level << ": no piece came in from above";
    }
}

} // namespace
