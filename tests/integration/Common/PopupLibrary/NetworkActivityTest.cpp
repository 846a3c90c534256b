/*
 * Drives the mobile network overlay through turn-on and turn-off calls in a running game, stepping
 * frames between them to watch its flag, box, message and bars.
 */
#include "levelplay/GameRun.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/NetworkActivityMobile.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using zestrel::test::GameRun;

TEST(NetworkActivityTest, OneTurnOffEndsAnyNumberOfTurnOnsAndAnEmptyMessageKeepsTheLastOne)
{
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil([] {
        ZestrelGame* root = ZestrelGame::Instance();
        return root && root->FirstLoadingHasOccurred() && !root->Fade()->IsFading();
    }));
    const auto overlay = std::static_pointer_cast<NetworkActivityMobile>(ZestrelGame::NetworkActivityInstance());
    // Turned off first, so the checks start from a known state.
    overlay->turnOff();
    EXPECT_FALSE(overlay->visible()) << "built, and off";

    overlay->turnOn("Connecting");
    overlay->turnOn();
    EXPECT_TRUE(MenuParameters::network_activity);
    EXPECT_TRUE(overlay->visible());
    EXPECT_FALSE(overlay->BoxShown()) << "the box waits for the fade-in";
    run.Step(26);
    ASSERT_TRUE(overlay->BoxShown());
    EXPECT_EQ(overlay->Message()->text(), "Connecting");
    // After 3 × 7 = 21 more frames three bars show; seven frames later, at 28, the count has
    // dropped to two instead of rising to four.
    run.Step(7 * 3);
    EXPECT_EQ(overlay->VisibleBars(), 3) << "a bar every seven frames";
    run.Step(7);
    EXPECT_EQ(overlay->VisibleBars(), 2);
    run.Shot("network_activity_mobile");

    overlay->turnOff();
    EXPECT_FALSE(overlay->visible());
    EXPECT_FALSE(MenuParameters::network_activity);
    overlay->turnOn();
    run.Step(26);
    EXPECT_EQ(overlay->Message()->text(), "Connecting");
    overlay->turnOff();
}

} // namespace
