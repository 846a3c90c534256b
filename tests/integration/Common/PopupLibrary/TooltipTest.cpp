/*
 * Runs the hint box inside a started game and checks its size, its place and when it shows. Each
 * test builds its own web-variant run and steps it until the first loading has occurred, because
 * the hint manager and the stage are reached through the game instance. One test sizes a Hint
 * directly from texts of growing length. The other registers a button with the manager, moves a
 * synthetic touch on and off it, and reads the box after one frame.
 */
#include "levelplay/GameRun.h"
#include "support/SyntheticTouches.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Hint/Hint.h"
#include "Common/Hint/HintManager.h"
#include "ZestrelGame.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

namespace {

using zestrel::test::GameRun;

TEST(TooltipTest, BoxGrowsToTheFirstFitAndStopsOnAWordWiderThanItsWidestBox)
{
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::Instance() && ZestrelGame::Instance()->FirstLoadingHasOccurred(); }));
    const auto box = std::make_shared<Hint>();
    Hint& hint = *box;
    hint.Message("Inbox");
    EXPECT_GT(hint.HintWidth(), Hint::START_SIZE);
    EXPECT_LE(hint.HintWidth(), 94);
    EXPECT_FLOAT_EQ(hint.HintHeight(), 0.3f * hint.HintWidth());
    // The width grows from START_SIZE in steps of 3, so the distance covered has to divide by 3.
    EXPECT_EQ(static_cast<int>(hint.HintWidth() - Hint::START_SIZE) % 3, 0);

    // A long text grows downwards once the box is 94 wide.
    hint.Message("Sound Effects on, Sound Effects off, Music on, Music off, Invite Friends, Buy Gold");
    EXPECT_FLOAT_EQ(hint.HintWidth(), 94);
    // In proportion, a box 94 wide is 28.2 high; anything above that comes from the downward
    // growth.
    EXPECT_GT(hint.HintHeight(), 0.3f * 94);

    // One word wider than the widest box: the sizing ends instead of growing for ever.
    hint.Message("Supercalifragilisticexpialidociousnessandthensomemore");
    EXPECT_FLOAT_EQ(hint.HintWidth(), 94);
    EXPECT_LT(hint.HintHeight(), 0.3f * 94 + 3 * Hint::MAX_STEPS);
}

TEST(TooltipTest, TheBoxFollowsOneTouchOverItsObjectWithinTheStage)
{
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::Instance() && ZestrelGame::Instance()->FirstLoadingHasOccurred(); }));
    const auto manager = ZestrelGame::HintManagerInstance();
    auto button = std::make_shared<engine::Quad>(60, 30, 0xFF0000);
    ZestrelGame::Instance()->addChild(button);
    button->setX(static_cast<float>(VisibleStage::Width()) - 60);
    button->setY(0);
    // Beside the map bar's own: one registration per object, the last text kept.
    const size_t before = manager->RegisteredCount();
    manager->addHint(button, "first");
    manager->addHint(button, "Buy Gold");
    EXPECT_EQ(manager->RegisteredCount(), before + 1);
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    // The button ends at the stage's right edge, so a touch 5 units inside it still hits the
    // button while leaving little room for the box.
    const float nearEdge = static_cast<float>(VisibleStage::Width()) - 5;
    touches.hover(nearEdge, 10);
    run.Step();
    const auto& box = manager->HintBox();
    ASSERT_TRUE(box->visible());
    EXPECT_EQ(box->CurrentDisplayObject(), button);
    EXPECT_FLOAT_EQ(box->x() + box->HintWidth(), static_cast<float>(VisibleStage::Width())) << "flush with the edge";
    EXPECT_FLOAT_EQ(box->y(), 10);
    touches.hover(10, 300);
    run.Step();
    EXPECT_FALSE(box->visible());
    button->removeFromParent();
}

} // namespace
