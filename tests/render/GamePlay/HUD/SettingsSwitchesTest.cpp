/*
 * Checks the music, sound and to-menu buttons of the settings panel by tapping the stage where
 * they were placed. A tap on a switch has to reach three places: the sound manager, the user's
 * record and the pair of on and off buttons, of which one is visible. The fixture supplies the
 * sound manager and the user through global slots before it builds the switches, since these take
 * their starting state from the manager. The to-menu button only runs the callback, which the
 * fixture counts.
 */
#include "GamePlay/HUD/Settings/SettingsSwitches.h"
#include "render/GamePlay/HUD/HUDTestStage.h"

#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/SoundsManager.h"
#include "Model/GameDates.h"

#include <gtest/gtest.h>

namespace {

struct SettingsSwitchesTest : ::testing::Test {
    SettingsSwitchesTest()
    {
        ZestrelGame::Slots().soundsManager = std::make_shared<SoundsManager>(true, true);
        GameDates::getInstance()->user = std::make_shared<User>();
        // Placed at (100, 40) on the stage, so buttons at panel x 0, 60 and 120 are tapped at
        // stage x 100, 160 and 220.
        panel->setX(100);
        panel->setY(40);
        stage.Stage()->addChild(panel);
        switches = std::make_unique<SettingsSwitches>(
            SettingsSwitches::TexturesOf(*ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance()),
            panel, [this] { ++toMenu; });
        switches->PlaceMusic(0, 0);
        switches->PlaceSound(60, 0);
        switches->PlaceToMenu(120, 0);
    }
    ~SettingsSwitchesTest() override
    {
        // The switches go first, while the user record they write to still exists.
        switches->Delete();
        GameDates::getInstance()->user.reset();
    }
    bool Shows(SettingsSwitches::Button button) const { return switches->Get(button)->visible(); }
    const User& Record() const { return *GameDates::getInstance()->user; }

    hudtest::HUDTestStage stage{true, 240, 80, hudtest::LevelXml(4000, 1000, 2000, 3000)};
    // Created as a member, so the game object exists before the constructor's body fills its
    // slots.
    std::shared_ptr<ZestrelGame> root = ZestrelGame::Create();
    std::shared_ptr<engine::DisplayObjectContainer> panel = std::make_shared<engine::DisplayObjectContainer>();
    std::unique_ptr<SettingsSwitches> switches;
    int toMenu = 0;
};

TEST_F(SettingsSwitchesTest, EachTapSwitchesSavesAndShowsTheOtherButton)
{
    EXPECT_TRUE(Shows(SettingsSwitches::MUSIC_ON));
    EXPECT_FALSE(Shows(SettingsSwitches::MUSIC_OFF));
    stage.Tap(100, 40);
    EXPECT_FALSE(ZestrelGame::SoundsManagerInstance()->MusicEnabled());
    EXPECT_EQ(Record().music, 0);
    EXPECT_TRUE(Shows(SettingsSwitches::MUSIC_OFF));
    EXPECT_FALSE(Shows(SettingsSwitches::MUSIC_ON));
    // Music and sound are saved in separate fields; switching one leaves the other as it was.
    EXPECT_EQ(Record().sound, 1);
    stage.Shot("hud_settings_switches_music_off");
    // Twice: saved again, music back as it was.
    stage.Tap(100, 40);
    EXPECT_TRUE(ZestrelGame::SoundsManagerInstance()->MusicEnabled());
    EXPECT_EQ(Record().music, 1);
    EXPECT_TRUE(Shows(SettingsSwitches::MUSIC_ON));
    stage.Tap(160, 40);
    EXPECT_FALSE(ZestrelGame::SoundsManagerInstance()->SFXEnabled());
    EXPECT_EQ(Record().sound, 0);
    EXPECT_EQ(toMenu, 0);
}

TEST_F(SettingsSwitchesTest, TheSwitchesStartAsTheSoundManagerHasThemAndToMenuLeavesOnly)
{
    // The first set is deleted before another is built in the same panel, as the starting state is
    // read only when the switches are built.
    switches->Delete();
    // Changed on the manager directly, not by a tap, so the user's record keeps its 1. The last
    // check shows that neither building the switches nor leaving for the menu saves anything.
    ZestrelGame::SoundsManagerInstance()->MusicEnabled(false);
    switches = std::make_unique<SettingsSwitches>(
        SettingsSwitches::TexturesOf(*ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance()),
        panel, [this] { ++toMenu; });
    switches->PlaceToMenu(120, 0);
    EXPECT_TRUE(Shows(SettingsSwitches::MUSIC_OFF));
    EXPECT_TRUE(Shows(SettingsSwitches::SOUND_ON));
    stage.Tap(220, 40);
    EXPECT_EQ(toMenu, 1);
    EXPECT_EQ(Record().music, 1);
}

} // namespace
