// The goals strip of a finished level with three or four goals to collect: the counts stand
// in one row on the strip's panel, clear of its sides and of each other, won and lost, in
// both variants.
#include "../../Menu/MapRun.h"

#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/PopupLibrary/LevelPopups/LevelEndGoals.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

using namespace zestrel::test;

namespace {

// Where a count's letters are, in the strip's space: the box, narrowed to its laid-out text.
engine::Rectangle Letters(const engine::TextField& count, const LevelEndGoals& strip)
{
    engine::Rectangle box;
    count.getBounds(&strip, box);
    // The ratio turns the field's own units into the strip's. A field 100 wide that covers 50 in
    // the strip has scale 0.5, so text 60 wide counts as 30. A field of zero width takes 1 and
    // avoids a division by zero.
    const float scale = count.boxWidth() > 0 ? box.width / count.boxWidth() : 1;
    const float width = std::min(box.width, const_cast<engine::TextField&>(count).textWidth() * scale);
    const engine::HAlign align = count.format().hAlign;
    // With a box at x 10, 50 wide, and letters 30 wide, the letters start at 30 when
    // right-aligned, at 20 when centred and at 10 otherwise.
    const float x = align == engine::HAlign::Right ? box.x + box.width - width
        : align == engine::HAlign::Center ? box.x + (box.width - width) / 2 : box.x;
    // Only the horizontal extent is narrowed. The y and height stay the field's, so the row check
    // below compares field tops, not glyph tops.
    return {x, box.y, width, box.height};
}

class LevelEndGoalsTest : public ::testing::TestWithParam<GameRun::Variant> {};

TEST_P(LevelEndGoalsTest, ThreeOrFourCountsStandOnThePanelInOneRowClearOfEachOther)
{
    const bool web = GetParam() == GameRun::Variant::Web;
    GameRun run(GetParam(), "android", web ? 760 : 640, web ? 650 : 1136);
    ASSERT_TRUE(EnterTheMap(run, GetParam(), 9));
    // The strip hangs on the stage so that it shows in the shots. All measuring is done in the
    // strip's own space, so the holder's offset of 40 does not enter the numbers.
    const auto holder = std::make_shared<engine::DisplayObjectContainer>();
    run.App().stage()->addChild(holder);
    holder->setX(40);
    holder->setY(40);
    // Berry colours of 21 each, with two-digit counts on both sides of the slash.
    const char* const levels[] = {
        "<Level><Goal><CollectResources><redBerry count=\"21\"/><greenBerry count=\"21\"/>"
        "<orangeBerry count=\"21\"/></CollectResources></Goal></Level>",
        "<Level><Goal><CollectResources><redBerry count=\"21\"/><greenBerry count=\"21\"/>"
        "<orangeBerry count=\"21\"/><blueBerry count=\"21\"/></CollectResources></Goal></Level>"};
    for (const char* text : levels) {
        pugi::xml_document level;
        ASSERT_TRUE(level.load_string(text));
        const auto goals = std::make_shared<GoalsData>();
        goals->InitFromXML(level.document_element());
        ASSERT_TRUE(goals->GetCollectResourceGoals());
        const int total = goals->GetCollectResourceGoals()->GoalsCount();
        // The goals get 13, 21, 15 and, with four, 16 of 21: the second is complete and the others
        // fall short, all with two digits. This is done once per level, so the won and the lost
        // strip show the same counts.
        for (int i = 0; i < total; ++i)
            goals->GetCollectResourceGoals()->GetItemCollectGoalRef(i)->AddCollected(i == 1 ? 21 : 13 + i);
        for (const auto kind : {LevelEndGoals::Kind::Taken, LevelEndGoals::Kind::Failed}) {
            const bool failed = kind == LevelEndGoals::Kind::Failed;
            const std::string name = std::to_string(total) + (failed ? "_failed" : "_taken");
            SCOPED_TRACE(name);
            const auto strip = LevelEndGoals::Replace(*holder, nullptr, kind, goals);
            ASSERT_TRUE(strip);
            // This also guards the front() call below, which needs a list that is not empty.
            ASSERT_EQ(strip->Goals().size(), static_cast<size_t>(total));
            // The panel is the strip's two background halves.
            engine::Rectangle panel;
            // The measure relies on child order: child 0 must be the left half and child 1 the
            // right. Halves at 0 and 150, each 150 wide, give a panel from 0 to 300, and the
            // letters must then lie between 4 and 296.
            strip->getChildAt(0)->getBounds(strip.get(), panel);
            engine::Rectangle right;
            strip->getChildAt(1)->getBounds(strip.get(), right);
            panel.width = right.x + right.width - panel.x;
            // Far to the left of everything, so the first count passes the check against a
            // neighbour it does not have.
            float previousRight = -1e9f;
            const float row = Letters(*strip->Goals().front().count, *strip).y;
            for (const auto& goal : strip->Goals()) {
                ASSERT_TRUE(goal.count);
                const engine::Rectangle letters = Letters(*goal.count, *strip);
                EXPECT_GE(letters.x, panel.x + 4) << goal.count->text() << " runs to the panel's left edge";
                EXPECT_LE(letters.x + letters.width, panel.x + panel.width - 4) << goal.count->text() << " runs to its right edge";
                EXPECT_GE(letters.x, previousRight + 2) << goal.count->text() << " runs into the count before it";
                EXPECT_NEAR(letters.y, row, 1.5f) << goal.count->text() << " stands lower than the others";
                engine::Rectangle mark;
                goal.mark->getBounds(strip.get(), mark);
                EXPECT_GE(mark.x, panel.x + 4) << "its mark runs to the panel's left edge";
                EXPECT_LE(mark.x + mark.width, panel.x + panel.width - 4) << "its mark runs to the right edge";
                // On a won strip the next count must clear both the letters and the mark; on a
                // lost one only the letters are considered. With letters ending at 80 and the mark
                // at 95, the next count may start at 97 when won and at 82 when lost.
                previousRight = std::max(letters.x + letters.width, failed ? letters.x + letters.width : mark.x + mark.width);
            }
            run.Step(3);
            run.Shot(std::string(web ? "web" : "mobile") + "_level_end_goals_" + name);
            strip->Delete();
        }
    }
    holder->removeFromParent();
}

INSTANTIATE_TEST_SUITE_P(Variants, LevelEndGoalsTest, ::testing::Values(GameRun::Variant::Mobile, GameRun::Variant::Web),
    [](const ::testing::TestParamInfo<GameRun::Variant>& info) {
        return std::string(info.param == GameRun::Variant::Web ? "Web" : "Mobile");
    });

} // namespace
