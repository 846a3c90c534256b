// A level of each goal kind played by synthetic swaps to its goal, in both variants: pieces,
// gingers and shape frames fly into their displays, the counters fall to their end and the
// goals frame reports idle only after the last landing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "Common/Items/Item.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/RasterDigitText.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/Goals/ExtinguishFiresGoalHUD.h"
#include "GamePlay/HUD/Goals/GingerGoalHUD.h"
#include "GamePlay/HUD/Goals/PatternGoalHUD.h"
#include "GamePlay/HUD/Goals/ResourceGoalHUD.h"
#include "GamePlay/HUD/Goals/ResourceGoalsHUD.h"
#include "GamePlay/HUD/Goals/ShapeCornersMaker.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "LevelDesignerHost.h"
#include <pugixml.hpp>
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

using zestrel::test::GameRun;

namespace {

// One run of the suite: the level to hand over, the variant and size of the game's window, and the
// name that the test and its pictures carry.
struct Case {
    std::string name;
    std::string level;
    GameRun::Variant variant;
    int width, height;
    // Read with the test item table, the one that gives fires an id.
    bool fireTable = false;
};

std::shared_ptr<LevelField> Field() { return GamePlay::LevelFieldInstance(); }
// Null until the HUD exists, so a caller must check before using it.
std::shared_ptr<IGoalsHUD> Goals() { return GamePlay::HUDInstance() ? GamePlay::HUDInstance()->GoalsHUDInstance() : nullptr; }

// The colour a swap of a and b lines up three of, or 0.
int LinedColour(const GamePlay::LevelField::LevelData& board, int ax, int ay, int bx, int by)
{
    const int w = board.Width(), h = board.Height();
    // Reads the board as it would be after the swap without changing it: each of the two cells
    // answers with the other's berry. Cells off the board and cells without a berry give -1, which
    // ends a count. The swapped cells are not tested for being berries, so the caller has to do
    // that.
    auto type = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return -1;
        if (x == ax && y == ay) return Item::GetGenericBerryType(board.GetType(bx, by));
        if (x == bx && y == by) return Item::GetGenericBerryType(board.GetType(ax, ay));
        const int t = board.GetType(x, y);
        return Item::IsBerry(t) ? Item::GetGenericBerryType(t) : -1;
    };
    // Either berry may complete a line at its new place, so both ends are tried, and the first
    // that does gives the result.
    for (auto [x, y] : {std::pair{ax, ay}, std::pair{bx, by}}) {
        const int c = type(x, y);
        if (c <= 0) continue;
        // The cell itself is the first of both counts. If the berry arrives at x = 3 and its
        // colour stands at 1 and 2, row goes from 1 to 3 and the colour is returned.
        int row = 1, column = 1;
        for (int d = 1; type(x - d, y) == c; ++d) ++row;
        for (int d = 1; type(x + d, y) == c; ++d) ++row;
        for (int d = 1; type(x, y - d) == c; ++d) ++column;
        for (int d = 1; type(x, y + d) == c; ++d) ++column;
        if (row >= 3 || column >= 3) return c;
    }
    return 0;
}

class GoalLevels : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        RandomSource::Seed(7);
        // The level is handed over before the run is created, so that it is there when the run
        // looks for one.
        LevelDesignerHost::HandOver(std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/fixtures/" + GetParam().level, [](const auto&) {});
        // Emptied, so that the run's own reading of the shipped table shows.
        if (GetParam().fireTable) ItemsTypeConvertor::ReadXMLItemsType(pugi::xml_document());
        run = std::make_unique<GameRun>(GetParam().variant, "android", GetParam().width, GetParam().height);
        if (GetParam().fireTable) {
            // The level screen reads the board after the start-up has read the shipped table.
            ASSERT_TRUE(run->StepUntil(ItemsTypeConvertor::HasTable, 1500));
            // Had the field existed already, the board would have been read with the shipped table
            // and replacing the table now would come too late.
            ASSERT_FALSE(Field());
            pugi::xml_document table;
            ASSERT_TRUE(table.load_file(ZESTREL_SOURCE_DIR "/assets/levels/fixtures/ItemsType.xml"));
            ItemsTypeConvertor::ReadXMLItemsType(table);
        }
        // Touches go through the processor of this run's application, so they are made after the
        // run and released before it.
        touches = std::make_unique<zestrel::test::SyntheticTouches>(run->App().touchProcessor());
        ASSERT_TRUE(run->StepUntil([] { return Field() && ZestrelGame::Instance()->GameCanBeTouchable(); }, 1500));
    }
    void TearDown() override
    {
        touches.reset();
        run.reset();
        // The flag is static and would otherwise outlive this run and reach the next test.
        ZestrelGame::SetIsLevelDesigner(false);
    }
    static bool AtRest()
    {
        // The field is tested first because the later conditions go through it. The matcher is
        // asked as well as the flow, so a match in progress also counts as movement.
        const auto field = Field();
        return field && ZestrelGame::Instance()->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest() &&
               !field->ShapeMatcherHandlerInstance()->IsActive();
    }
    static bool Met() { return ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->IsAllGoalsAchieved(); }
    // A swap that lines up three: beside the most fires, then of the preferred colour.
    bool Swap(int preferred)
    {
        const auto& board = *Field()->LevelDataInstance();
        // Counts burning cells on the four sides of a cell, not diagonally, and skips sides that
        // lie off the board.
        auto fires = [&](int x, int y) {
            int n = 0;
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                if (x + dx >= 0 && y + dy >= 0 && x + dx < board.Width() && y + dy < board.Height() && board.GetType(x + dx, y + dy) == Item::FIRE) ++n;
            return n;
        };
        // A negative first entry means that no swap has been found yet.
        int best[4] = {-1, 0, 0, 0}, bestFires = 0;
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x)
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    if (x + dx >= board.Width() || y + dy >= board.Height()) continue;
                    if (!Item::IsBerry(board.GetType(x, y)) || !Item::IsBerry(board.GetType(x + dx, y + dy))) continue;
                    const int c = LinedColour(board, x, y, x + dx, y + dy);
                    if (!c) continue;
                    const int near = fires(x, y) + fires(x + dx, y + dy);
                    // More fires beat any colour. With equal fires, the preferred colour replaces
                    // a held swap whose first cell has another colour; in every other tie the swap
                    // found earlier stays.
                    const bool better = best[0] < 0 || near > bestFires ||
                                        (near == bestFires && c == preferred && Item::GetGenericBerryType(board.GetType(best[0], best[1])) != preferred);
                    if (better) best[0] = x, best[1] = y, best[2] = x + dx, best[3] = y + dy, bestFires = near;
                }
        if (best[0] < 0) return false;
        engine::Point from, to;
        // The board's cells become points on the screen, since the move is played as a drag and
        // not as a call into the field.
        Field()->LevelCoordsToGlobalCoords(best[0], best[1], from);
        Field()->LevelCoordsToGlobalCoords(best[2], best[3], to);
        touches->drag(from.x, from.y, to.x, to.y, 4);
        return true;
    }
    // Plays swaps until the goal is met; shoots the first frame in which something flies.
    void PlayToGoal(int preferred, const std::function<bool()>& flying)
    {
        bool shot = false;
        for (int move = 0; move < 40 && !Met(); ++move) {
            ASSERT_TRUE(run->StepUntil(AtRest, 1500));
            // Asked again because cascades during the wait may have met the goal; a further swap
            // would then be pointless.
            if (Met()) break;
            ASSERT_TRUE(Swap(preferred)) << "no swap left on the board";
            // The board still looks at rest just after the drag, so at least five frames run
            // before rest may end the loop.
            for (int frame = 0; frame < 600 && (!AtRest() || frame < 5); ++frame) {
                run->Step();
                // Asked every frame: some cases watch the whole play through it.
                const bool now = flying();
                if (!shot && now) {
                    run->Step(8);
                    run->Shot("goals_level_" + GetParam().name + "_flight");
                    shot = true;
                }
            }
        }
        ASSERT_TRUE(Met()) << "the goal was not reached";
        EXPECT_TRUE(shot) << "nothing was seen flying";
    }
    // The frame's idle wait, and the frames until it called back.
    void WaitForIdle()
    {
        // Idle is learned only from the callback, so a goals frame that never reports fails at the
        // limit of the wait.
        bool idle = false;
        Goals()->CallWhenBecomeIdle([&] { idle = true; });
        ASSERT_TRUE(run->StepUntil([&] { return idle; }, 600));
        run->Step(2);
        run->Shot("goals_level_" + GetParam().name + "_done");
    }

    std::unique_ptr<GameRun> run;
    std::unique_ptr<zestrel::test::SyntheticTouches> touches;
};

}  // namespace

TEST_P(GoalLevels, PlayedToItsGoal)
{
    const auto goals = Goals();
    ASSERT_NE(goals, nullptr);
    // The goal kind is found by asking for each display in turn; a static cast of a null pointer
    // stays null and leads to the next branch. Only the first display found is checked.
    if (const auto resources = std::static_pointer_cast<ResourceGoalsHUD>(goals->GetResourceGoals())) {
        // A landing plays the board's shared dots and the slot's own sables on the icon.
        bool dotsAndSables = false;
        PlayToGoal(Item::FIRST_BERRY + 3, [&] {
            bool flying = false;
            for (int i = 0; i < resources->GoalsCount(); ++i) {
                // Every slot is visited on every frame, even once one is known to be flying,
                // because the effects check beside it must not miss a slot.
                flying = flying || resources->Slot(i)->ItemsInFlying() > 0;
                dotsAndSables = dotsAndSables || resources->Slot(i)->EffectsLayer()->numChildren() >= 2;
            }
            return flying;
        });
        EXPECT_TRUE(dotsAndSables);
        // The texts are read only after the frame reports idle, since pieces may still be on their
        // way when the goal itself is met.
        WaitForIdle();
        for (int i = 0; i < resources->GoalsCount(); ++i) {
            EXPECT_EQ(resources->Slot(i)->ProgressText()->text(), "0");
            EXPECT_TRUE(resources->Slot(i)->SmallCheck()->visible());
        }
    } else if (const auto gingers = std::static_pointer_cast<GingerGoalHUD>(goals->GetGingerGoal())) {
        // The 0 matches no colour, as LinedColour uses it for no line, so the first swap found is
        // played.
        PlayToGoal(0, [&] { return gingers->GingersInFlying() > 0; });
        WaitForIdle();
        EXPECT_EQ(gingers->Counter()->text(), "0");
    } else if (const auto patterns = std::static_pointer_cast<PatternGoalHUD>(goals->GetPatternsGoal())) {
        PlayToGoal(Item::FIRST_BERRY, [&] { return patterns->IsTaking() && patterns->CornersMaker()->IsActive(); });
        WaitForIdle();
        EXPECT_TRUE(patterns->GoalIsDone());
        EXPECT_EQ(patterns->Counter()->text(), "0");
    } else if (const auto fires = std::static_pointer_cast<ExtinguishFiresGoalHUD>(goals->GetExtinguishFiresGoal())) {
        // Nothing flies to the fires goal: the number falls in the step that puts a fire out.
        const auto record = ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetExtinguishFiresGoal();
        EXPECT_EQ(fires->Counter()->text(), "2");
        const auto& board = *Field()->LevelDataInstance();
        // Counted on the board itself, because the display's 2 alone would not show that the fires
        // were really read from the level.
        int burning = 0;
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x) burning += board.GetType(x, y) == Item::FIRE ? 1 : 0;
        ASSERT_EQ(burning, 2) << "the level's fires are not on the board";
        int trailing = 0;
        PlayToGoal(0, [&] {
            // Compared in every frame, so even a one-frame delay is counted. With 2 to put out and
            // 1 done, the text must already be "1"; the lower bound keeps extra fires from asking
            // for a negative number.
            if (fires->Counter()->text() != std::to_string(std::max(0, record->ToExtinguish() - record->Extinguished()))) ++trailing;
            // Stands in for a flight, as PlayToGoal fails unless its condition holds at least
            // once.
            return record->Extinguished() > 0;
        });
        EXPECT_EQ(trailing, 0) << "frames in which the number trailed the level's record";
        WaitForIdle();
        EXPECT_EQ(fires->Counter()->text(), "0");
    } else {
        FAIL() << "no goal display";
    }
}

// Each level runs in both variants under its own name. Only the fires cases set the last field,
// since they need the other item table.
INSTANTIATE_TEST_SUITE_P(Kinds, GoalLevels,
                         ::testing::Values(Case{"resources_mob", "Level80.xml", GameRun::Variant::Mobile, 640, 960},
                                           Case{"resources_web", "Level80.xml", GameRun::Variant::Web, 760, 640},
                                           Case{"gingers_mob", "Level81.xml", GameRun::Variant::Mobile, 960, 640},
                                           Case{"gingers_web", "Level81.xml", GameRun::Variant::Web, 760, 640},
                                           Case{"patterns_mob", "Level83.xml", GameRun::Variant::Mobile, 640, 960},
                                           Case{"patterns_web", "Level83.xml", GameRun::Variant::Web, 760, 640},
                                           Case{"fires_mob", "Level82.xml", GameRun::Variant::Mobile, 640, 960, true},
                                           Case{"fires_web", "Level82.xml", GameRun::Variant::Web, 760, 640, true}),
                         [](const auto& info) { return info.param.name; });
