// In the bonus location the friends on a pin and the level popups' strip are those of the
// bonus location's own levels, never those of the main map's level of the same number.
#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Menu/MapPage/MapElements/AvatarsGroup.h"
#include "Menu/MapPlayerData.h"
#include "Model/GameDates.h"
#include "Model/SubLocationDates.h"
#include "ZestrelGame.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zestrel::test::GameRun;
using Screen = zestrel::test::MapScreen;

// Runs once per Screen. The location index and SubLocationDates are global, so TearDown resets
// them even when a fatal assertion ends the body early.
class BonusFriendsTest : public ::testing::TestWithParam<Screen> {
protected:
    void TearDown() override
    {
        // Left at 1, this would make the next screen's run begin in the bonus location.
        MenuParameters::current_location_index = 0;
        SubLocationDates::getInstance()->Clear();
    }
};

// Builds a throwaway avatar group for one pin and returns its user ids in display order; the ids
// are copied out before the group is deleted.
std::vector<std::string> PileOf(bool bonus, int level)
{
    const auto group = std::make_shared<AvatarsGroup>();
    group->init(level, 0, 0, "right", "top", nullptr, bonus);
    std::vector<std::string> ids;
    for (const auto& entry : group->Entries())
        ids.push_back(entry.userId);
    group->Delete();
    return ids;
}

TEST_P(BonusFriendsTest, ABonusLevelShowsTheFriendsOfItsOwnMap)
{
    const Screen& screen = GetParam();
    MapPlayerData::Reset();
    GameRun run(screen.variant, "android", screen.width, screen.height);
    ASSERT_TRUE(zestrel::test::EnterTheMap(run, screen.variant, 5));
    auto& model = *GameDates::getInstance();
    model.user->user_id = "2000";
    model.user->name = "Robin";
    // On the main map Ann stands on level 2 and holds its best score; in the bonus location
    // Bob does.
    model.friends = {{"2001", "Ann", 0, 1}, {"2002", "Bob", 0, 0}};
    model.friends_loaded = true;
    model.high_scores = {{2, {{1, 8800, "2001"}}}};
    const auto& bonus = SubLocationDates::getInstance();
    bonus->user = std::make_shared<User>();
    bonus->user->user_id = "2000";
    // One scored level followed by a blank one makes level 2 the player's open bonus level, which
    // is why his id joins the pile there.
    bonus->user->SetScores({LevelConf{900, 1}, LevelConf{}});
    // The last number is a zero-based level: 1 puts Bob on level 2, and 5 puts Ann on level 6,
    // away from the pin under test.
    bonus->friends = std::make_shared<std::vector<Friend>>(std::vector<Friend>{{"2002", "Bob", 0, 1}, {"2001", "Ann", 0, 5}});
    bonus->high_scores = std::make_shared<std::vector<LevelHighScores>>(
        std::vector<LevelHighScores>{{2, {{1, 5100, "2002"}, {2, 900, "2000"}}}});

    // The location index is set to 1 only further down, so the flag given to init has to pick the
    // map here.
    EXPECT_EQ(PileOf(false, 2), std::vector<std::string>{"2001"});
    EXPECT_EQ(PileOf(true, 2), (std::vector<std::string>{"2002", "2000"})) << "Bob, and the player on his open bonus level";

    // Must come before ShowPopup: the popup receives just the number 2, which exists on both maps.
    MenuParameters::current_location_index = 1;
    const auto popups = ZestrelGame::PopupsManagerInstance();
    popups->ShowPopup(PopupId::LEVEL_ENTER_POPUP, PopupArgs{{"level_number", 2}});
    const auto levelPopup = std::dynamic_pointer_cast<LevelPopupBase>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP));
    ASSERT_TRUE(levelPopup);
    const auto strip = levelPopup->FriendsStrip();
    ASSERT_TRUE(strip);
    // The slots fill some frames after the popup opens; an empty uid means not filled yet.
    ASSERT_TRUE(run.StepUntil([&] { return !strip->Slots()[0].uid.empty(); }, 600));
    run.Step(60);
    run.Shot(std::string("bonus_level_strip_") + screen.name);
    // Slots follow the score ranking: Bob's 5100, then the player's 900.
    EXPECT_EQ(strip->Slots()[0].uid, "2002");
    EXPECT_EQ(strip->Slots()[0].username_tf->text(), "Bob");
    EXPECT_EQ(strip->Slots()[0].score_tf->text(), "5100");
    EXPECT_EQ(strip->Slots()[1].uid, "2000");
    for (const auto& slot : strip->Slots())
        EXPECT_NE(slot.uid, "2001") << "Ann's main-map score is not on the bonus level";
    popups->HideAllPopups();
    run.Step(40);

    // Back on the main map, the same popup shows the main map's level.
    MenuParameters::current_location_index = 0;
    popups->ShowPopup(PopupId::LEVEL_ENTER_POPUP, PopupArgs{{"level_number", 2}});
    // Slot 0 may still hold Bob's id from before, so the wait is for Ann's id, not for a non-empty
    // one. It reads the strip fetched earlier, so the reopened popup must refill that same object.
    ASSERT_TRUE(run.StepUntil([&] { return strip->Slots()[0].uid == "2001"; }, 600));
}

// The screen name becomes part of the test name and the shot's name, so it must be unique and use
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, BonusFriendsTest,
    ::testing::Values(Screen{"portrait", GameRun::Variant::Mobile, 640, 1136},
        Screen{"landscape", GameRun::Variant::Mobile, 1136, 640}, Screen{"web", GameRun::Variant::Web, 760, 650}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
