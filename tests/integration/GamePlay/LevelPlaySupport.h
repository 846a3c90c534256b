#pragma once

// Playing a level screen as a player does: waiting for the board to rest, and swapping two
// cells by dragging one onto the other.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "Common/Items/ItemsTypeConvertor.h"
#include "GamePlay/GamePlay.h"
#include "LevelDesignerHost.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "levelplay/GameRun.h"
#include "levelplay/LevelMoves.h"
#include "support/SyntheticTouches.h"

namespace LevelPlaySupport {

// The game started on the level file (path from the source tree), with its level screen up.
inline std::unique_ptr<zestrel::test::GameRun> OpenLevel(const std::string& file)
{
    LevelDesignerHost::HandOver(std::string(ZESTREL_SOURCE_DIR) + "/" + file, [](const auto&) {});
    auto run = std::make_unique<zestrel::test::GameRun>(zestrel::test::GameRun::Variant::Mobile, "android");
    EXPECT_TRUE(run->StepUntil([] { return ZestrelGame::GamePlayInstance() && GamePlay::LevelFieldInstance(); }, 1200));
    return run;
}

// Swaps the shipped item table for the test one, which gives fires an id: the level reads its
// board after the start-up has read the shipped table. Call before the run starts
// (forgetting the table), then with the run once it has started.
inline void ForgetItemTable()
{
    ItemsTypeConvertor::ReadXMLItemsType(pugi::xml_document());
}
inline void ReadTestItemTable(zestrel::test::GameRun& run)
{
    ASSERT_TRUE(run.StepUntil(ItemsTypeConvertor::HasTable, 1200));
    ASSERT_FALSE(GamePlay::LevelFieldInstance());
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file(ZESTREL_SOURCE_DIR "/assets/levels/fixtures/ItemsType.xml"));
    ItemsTypeConvertor::ReadXMLItemsType(table);
}

// Touches are accepted, the turn flow rests and no matching runs.
inline bool AtRest()
{
    return zestrel::play::AtRest();
}

inline void WaitForRest(zestrel::test::GameRun& run)
{
    ASSERT_TRUE(run.StepUntil(AtRest, 1200));
    run.Step(10);
}

// Drags the piece of cell a onto its neighbour b; returns once the move's matching has started.
inline void DragOnto(zestrel::test::GameRun& run, int ax, int ay, int bx, int by)
{
    const auto field = GamePlay::LevelFieldInstance();
    engine::Point from, to;
    field->LevelCoordsToGlobalCoords(ax, ay, from);
    field->LevelCoordsToGlobalCoords(bx, by, to);
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    touches.press(from.x, from.y);
    run.Step();
    for (int i = 1; i <= 4; ++i) {
        touches.move(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
        run.Step();
    }
    touches.release(to.x, to.y);
    const auto controller = field->ShapeMatcherHandlerInstance();
    ASSERT_TRUE(run.StepUntil([&] { return controller->IsActive(); }, 120)) << "the swap was refused";
}

}  // namespace LevelPlaySupport
