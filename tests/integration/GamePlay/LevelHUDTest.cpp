// The in-level HUD on the real game: a packaged level entered from the map, its rules
// adding score and spending moves, and the player tapping the settings, in both variants
// and both phone orientations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levelplay/GameRun.h"
#include "levelplay/LevelMoves.h"
#include "LevelDesignerHost.h"
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "Common/Interfaces/HUD/IScoreBarHUD.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "Common/PopupLibrary/Notices/QuitLevelConfirmationPopup.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/ButtonBase.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundStruct.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/RasterDigitText.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/CoreGamePlayActions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "GamePlay/HUD/GoalsHUD.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/HUD/MOB/BoostersHUD/BoostersHUD.h"
#include "GamePlay/HUD/MOB/MovesLeftHUD/MovesLeftHUD.h"
#include "GamePlay/HUD/MOB/ScoreBarHUD/ScoreBarHUD.h"
#include "GamePlay/HUD/MOB/SettingsHUD/SettingsHUD.h"
#include "GamePlay/HUD/MOB/SettingsHUD/SettingsWindowHUD.h"
#include "GamePlay/HUD/MovesLeft/MovesLeftCountWarningAnimation.h"
#include "GamePlay/HUD/MovesLeft/MovesLeftHUDBase.h"
#include "GamePlay/HUD/ScoreBar/ScoreBarCore.h"
#include "GamePlay/HUD/Settings/SettingsSwitches.h"
#include "GamePlay/HUD/StarReachedFX/StarReachedFX.h"
#include "GamePlay/HUD/WEB/SettingsHUD/SettingsHUD.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelPopups/LevelNotice.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/geom/Rectangle.h"
#include "engine/input/TouchProcessor.h"

using zestrel::test::GameRun;

namespace {

struct Setup {
    GameRun::Variant variant;
    int width, height;
    std::string name;
};

class LevelHUD : public ::testing::TestWithParam<Setup> {
protected:
    void SetUp() override
    {
        RandomSource::Seed(16);
        run = std::make_unique<GameRun>(GetParam().variant, "android", GetParam().width, GetParam().height);
        ASSERT_TRUE(run->StepUntil(
            [] { return ZestrelGame::Instance() && ZestrelGame::MenuInstance() && !ZestrelGame::Instance()->Fade()->IsFading(); },
            900));
        // No game server here: the record changes on the device only.
        GameDates::getInstance()->server = nullptr;
        ZestrelGame::GameFlowInstance()->EnterLevel(1);
        ASSERT_TRUE(run->StepUntil([] { return GamePlay::LevelFieldInstance() != nullptr; }, 900));
        ASSERT_TRUE(run->StepUntil([this] { return AtRest(); }, 900));
        // The first level's lesson holds the HUD until the first swap; these tests are about
        // the HUD, so the lesson is let go as that swap would.
        if (const auto tutorials = GamePlay::TutorialsInstance()) {
            tutorials->OnStartSwap();
            tutorials->OnSwapDone();
        }
        run->Step(40);
        ASSERT_TRUE(run->StepUntil([this] { return AtRest(); }, 900));
    }
    void TearDown() override { run.reset(); }

    static bool AtRest()
    {
        const auto field = GamePlay::LevelFieldInstance();
        return field && ZestrelGame::Instance()->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest();
    }
    std::string Name(const std::string& what) const { return "hud_" + GetParam().name + "_" + what; }
    void Tap(const engine::Point& at)
    {
        run->App().touchProcessor().enqueue(0, engine::TouchPhase::Began, at.x, at.y);
        run->Step();
        run->App().touchProcessor().enqueue(0, engine::TouchPhase::Ended, at.x, at.y);
        run->Step();
    }
    // The stage point at the centre of a button whose pivot is its centre.
    static engine::Point CentreOf(const SimpleButton& button)
    {
        return button.localToGlobal(engine::Point(button.pivotX(), button.pivotY()));
    }
    static const User& Record() { return *GameDates::getInstance()->user; }

    // The open panel, in its own coordinates: the three buttons evenly spaced along it,
    // none over the logo, clear of the panel's far edge in portrait, and the logo within
    // the panel's width in landscape.
    static void ExpectTidyPanel(const MOB::SettingsWindowHUD& window)
    {
        const auto panel = window.Logo()->parent();
        // The drawn frames, without the buttons' extra hit margin, at rest: a breathing button
        // swells about its centre by a tenth, at a phase of its own.
        const auto boundsOf = [panel](const ButtonBase& object) {
            engine::Rectangle out;
            object.engine::DisplayObjectContainer::getBounds(panel.get(), out);
            const float drawnX = object.engine::DisplayObjectContainer::scaleX();
            const float drawnY = object.engine::DisplayObjectContainer::scaleY();
            const float restWidth = drawnX != 0 ? out.width * object.scaleX() / drawnX : out.width;
            const float restHeight = drawnY != 0 ? out.height * object.scaleY() / drawnY : out.height;
            return engine::Rectangle{out.x + (out.width - restWidth) / 2, out.y + (out.height - restHeight) / 2, restWidth,
                restHeight};
        };
        const bool portrait = VisibleStage::Height() > VisibleStage::Width();
        const auto& switches = window.Switches();
        std::vector<engine::Rectangle> row;
        for (const auto which : {SettingsSwitches::TO_MENU, SettingsSwitches::MUSIC_ON, SettingsSwitches::SOUND_ON})
            row.push_back(boundsOf(*switches.Get(which)));
        const auto centre = [portrait](const engine::Rectangle& r) {
            return portrait ? r.x + r.width / 2 : r.y + r.height / 2;
        };
        std::sort(row.begin(), row.end(), [&](const auto& a, const auto& b) { return centre(a) < centre(b); });
        EXPECT_NEAR(centre(row[1]) - centre(row[0]), centre(row[2]) - centre(row[1]), 1.5);
        engine::Rectangle logo;
        window.Logo()->getBounds(panel, logo);
        if (!portrait) {
            EXPECT_GE(logo.x, 0);
            EXPECT_LE(logo.x + logo.width, MOB::SettingsWindowHUD::SETTINGS_WINDOW_WIDTH);
        }
        for (const auto& button : row) {
            const bool apart = logo.x + logo.width <= button.x || button.x + button.width <= logo.x
                || logo.y + logo.height <= button.y || button.y + button.height <= logo.y;
            EXPECT_TRUE(apart) << "a button covers the logo";
            if (portrait) {
                EXPECT_LE(button.y + button.height, MOB::SettingsWindowHUD::SETTINGS_WINDOW_WIDTH - 7);
            }
        }
    }

    std::unique_ptr<GameRun> run;
};

TEST_P(LevelHUD, ScoreStarsMovesAndTheWarningFollowTheRules)
{
    const auto hud = GamePlay::HUDInstance();
    const auto bar = std::dynamic_pointer_cast<ScoreBarCore>(hud->ScoreBarHUDInstance());
    const auto moves = std::dynamic_pointer_cast<MovesLeftHUDBase>(hud->MovesLeftHUDInstance());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->Digits()->text(), "15");
    run->Shot(Name("start"));

    const auto actions = GamePlay::CoreGamePlayActionsInstance();
    actions->AddScore(999);
    EXPECT_FALSE(bar->Burst(0)->IsActive());
    actions->AddScore(1);
    EXPECT_TRUE(bar->Burst(0)->IsActive());
    EXPECT_TRUE(bar->WhiteStar(0)->visible());
    EXPECT_FALSE(bar->Burst(1)->IsActive());
    run->Step(20);
    run->Shot(Name("first_star"));
    actions->AddScore(2100);
    EXPECT_TRUE(bar->Burst(1)->IsActive());
    EXPECT_TRUE(bar->Burst(2)->IsActive());

    for (int move = 0; move < 9; ++move)
        actions->OnUserSwapComplete();
    EXPECT_EQ(moves->Digits()->text(), "6");
    EXPECT_FALSE(moves->Warning()->IsWarningOn());
    actions->OnUserSwapComplete();
    EXPECT_EQ(moves->Digits()->text(), "5");
    EXPECT_TRUE(moves->Warning()->IsWarningOn());
    ASSERT_TRUE(run->StepUntil([&] { return moves->Warning()->IsBurstRunning(); }, 120));
    run->Step(12);
    run->Shot(Name("low_moves_warning"));
}

TEST_P(LevelHUD, TheSettingsSwitchMusicAndLeadToTheMap)
{
    // The player's record as a guest's load leaves it.
    auto& user = GameDates::getInstance()->user;
    if (!user)
        user = std::make_shared<User>();
    const bool musicBefore = ZestrelGame::SoundsManagerInstance()->MusicEnabled();
    // The level's theme, decoded off the frame, plays once it is.
    const auto sounds = ZestrelGame::ResourcesInstance()->SoundsResourcesInstance();
    ASSERT_TRUE(run->StepUntil([&] {
        for (const auto& track : ZestrelGame::SoundsManagerInstance()->MusicTracks())
            if (track->mp3Sound && track->mp3Sound == sounds->GetGamePlayBackGroundSound())
                return track->mp3PlayingChannel && track->mp3PlayingChannel->playing() && track->mp3Sound->length() > 1;
        return false;
    }, 600));
    const auto hud = GamePlay::HUDInstance();
    const SettingsSwitches* switches = nullptr;
    std::shared_ptr<MOB::SettingsHUD> phone;
    if (GetParam().variant == GameRun::Variant::Mobile) {
        phone = std::dynamic_pointer_cast<MOB::SettingsHUD>(hud->SettingsHUDInstance());
        ASSERT_NE(phone, nullptr);
        Tap(CentreOf(*phone->Button()));
        EXPECT_FALSE(GamePlay::LevelFieldInstance()->Sprite()->touchable());
        ASSERT_TRUE(run->StepUntil([&] { return phone->IsWatchingStage(); }, 60));
        const auto* screen = GamePlay::GamePlay::Instance();
        EXPECT_DOUBLE_EQ(screen->X() + screen->Y(), -MOB::SettingsWindowHUD::SETTINGS_WINDOW_WIDTH);
        run->Step(50);
        run->Shot(Name("settings_open"));
        switches = &phone->Window()->Switches();
        ExpectTidyPanel(*phone->Window());
    } else {
        const auto web = std::dynamic_pointer_cast<WEB::SettingsHUD>(hud->SettingsHUDInstance());
        ASSERT_NE(web, nullptr);
        switches = &web->Switches();
    }

    // Both buttons of the switch stand at one place; the one on show takes the tap.
    EXPECT_EQ(switches->Get(SettingsSwitches::MUSIC_ON)->visible(), musicBefore);
    Tap(CentreOf(*switches->Get(SettingsSwitches::MUSIC_ON)));
    EXPECT_EQ(ZestrelGame::SoundsManagerInstance()->MusicEnabled(), !musicBefore);
    EXPECT_EQ(Record().music, musicBefore ? 0 : 1);
    EXPECT_EQ(switches->Get(SettingsSwitches::MUSIC_OFF)->visible(), musicBefore);
    run->Shot(Name("music_switched"));

    if (phone) {
        // A touch on the panel's wood keeps it open; one that ends on the board closes it,
        // and the board takes touches again.
        const auto& logo = *phone->Window()->Logo();
        Tap(logo.localToGlobal(engine::Point(logo.pivotX(), logo.pivotY() + logo.height())));
        run->Step(30);
        EXPECT_TRUE(phone->Window()->IsShowed());
        const auto field = GamePlay::LevelFieldInstance();
        engine::Point centre;
        field->LevelCoordsToGlobalCoords(2, 2, centre);
        Tap(centre);
        ASSERT_TRUE(run->StepUntil([&] { return !phone->Window()->IsShowed() && AtRest(); }, 60));
        EXPECT_DOUBLE_EQ(GamePlay::GamePlay::Instance()->X() + GamePlay::GamePlay::Instance()->Y(), 0);
        EXPECT_TRUE(field->Sprite()->touchable());
        EXPECT_FALSE(phone->IsWatchingStage());
        // Closing what is closed calls back at once, with the board touchable.
        int closed = 0;
        field->SetTouchableState(false);
        phone->CloseSettingsWindow([&] { ++closed; });
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(field->Sprite()->touchable());
        // A second tap on the button closes the panel as well.
        Tap(CentreOf(*phone->Button()));
        ASSERT_TRUE(run->StepUntil([&] { return phone->IsWatchingStage(); }, 60));
        Tap(CentreOf(*phone->Button()));
        ASSERT_TRUE(run->StepUntil([&] { return !phone->Window()->IsShowed() && AtRest(); }, 60));
        Tap(CentreOf(*phone->Button()));
        ASSERT_TRUE(run->StepUntil([&] { return phone->IsWatchingStage(); }, 60));
        EXPECT_TRUE(phone->UserCanPressExit());
    }

    // To the map: the panel shuts first, then the quit confirmation asks.
    Tap(CentreOf(*switches->Get(SettingsSwitches::TO_MENU)));
    const auto popups = ZestrelGame::PopupsManagerInstance();
    ASSERT_TRUE(run->StepUntil([&] { return popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP); }, 120));
    if (phone) {
        EXPECT_FALSE(phone->Window()->IsShowed());
    }
    run->Step(40);
    run->Shot(Name("quit_confirmation"));
    std::static_pointer_cast<QuitLevelConfirmationPopup>(popups->GetPopupInstance(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP))
        ->OnYesButtonClicked();
    ASSERT_TRUE(run->StepUntil([] { return ZestrelGame::GameFlowInstance()->LastExitRecord() != nullptr; }, 300));
    EXPECT_EQ(ZestrelGame::GameFlowInstance()->LastExitRecord()->reason(), ExitLevelReason::PRESS_EXIT);
}

// On the phone the goals stand clear of the moves counter, the score bar, the booster bar and
// the board, in either orientation. The side panel has a test of its own.
TEST_P(LevelHUD, ThePhonesGoalsStandClearOfTheOtherPartsAndTheBoard)
{
    if (GetParam().variant != GameRun::Variant::Mobile) GTEST_SKIP();
    const auto hud = GamePlay::HUDInstance();
    const auto bounds = [](const std::shared_ptr<engine::DisplayObjectContainer>& sprite) {
        engine::Rectangle box;
        sprite->getBounds(sprite->stage().get(), box);
        return box;
    };
    const auto describe = [](const engine::Rectangle& r) {
        return std::to_string(r.left()) + ".." + std::to_string(r.right()) + " x " + std::to_string(r.top()) + ".." + std::to_string(r.bottom());
    };
    const engine::Rectangle goals = bounds(std::static_pointer_cast<GoalsHUD>(hud->GoalsHUDInstance())->Sprite());
    ASSERT_GT(goals.width, 0);
    const struct {
        const char* name;
        engine::Rectangle box;
    } others[] = {
        {"moves", bounds(std::static_pointer_cast<MOB::MovesLeftHUD>(hud->MovesLeftHUDInstance())->Sprite())},
        {"score", bounds(std::static_pointer_cast<MOB::ScoreBarHUD>(hud->ScoreBarHUDInstance())->Sprite())},
        {"boosters", bounds(std::static_pointer_cast<MOB::BoostersHUD>(hud->BoostersHUDInstance())->Sprite())},
        {"board", bounds(GamePlay::LevelFieldInstance()->GetItemsSprite())},
    };
    for (const auto& other : others) {
        const bool apart = goals.right() <= other.box.left() || other.box.right() <= goals.left() || goals.bottom() <= other.box.top() ||
            other.box.bottom() <= goals.top();
        EXPECT_TRUE(apart) << other.name << " " << describe(other.box) << " under the goals " << describe(goals);
    }
}

// In a short phone window the board gives way to the goals row whatever the goal: fires,
// gingers and patterns stand lower or taller than the resource counters.
TEST(ShortPhoneWindow, EveryGoalKindStandsClearOfTheBoard)
{
    for (const char* file : {"Level36.xml", "Level109.xml", "Level110.xml", "Level100.xml"}) {
        RandomSource::Seed(16);
        LevelDesignerHost::HandOver(std::string(ZESTREL_SOURCE_DIR) + "/assets/levels/" + file, [](const auto&) {});
        GameRun run(GameRun::Variant::Mobile, "android", 320, 400);
        ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::GamePlayInstance() && GamePlay::LevelFieldInstance(); }, 1200)) << file;
        ASSERT_TRUE(run.StepUntil(zestrel::play::AtRest, 1200)) << file;
        const auto goals = std::static_pointer_cast<GoalsHUD>(GamePlay::HUDInstance()->GoalsHUDInstance())->Sprite();
        const auto board = GamePlay::LevelFieldInstance()->GetItemsSprite();
        engine::Rectangle goalsBox, boardBox;
        goals->getBounds(goals->stage().get(), goalsBox);
        board->getBounds(board->stage().get(), boardBox);
        ASSERT_GT(goalsBox.height, 0) << file;
        EXPECT_LE(goalsBox.bottom(), boardBox.top() + 0.5f) << file << ": the goals reach down to " << goalsBox.bottom()
                                                           << ", the board starts at " << boardBox.top();
        EXPECT_LE(boardBox.bottom(), 400.5f) << file << ": the board runs off the window";
        run.Shot(std::string("hud_mob_short_") + file);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, LevelHUD,
    ::testing::Values(Setup{GameRun::Variant::Mobile, 640, 1136, "mob_portrait"},
        Setup{GameRun::Variant::Mobile, 1136, 640, "mob_landscape"}, Setup{GameRun::Variant::Web, 760, 650, "web"},
        // A short phone window: the board must give way to the goals row.
        Setup{GameRun::Variant::Mobile, 320, 400, "mob_short"}),
    [](const ::testing::TestParamInfo<Setup>& info) { return info.param.name; });

} // namespace
