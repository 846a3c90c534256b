/*
 * Maps the mobile HUD's getters to texture names and lists the names it uses. One table is
 * expanded twice, into getter methods and into the start of the name list; numbered stars, digit
 * fonts and the base class's shared names are then appended.
 */
#pragma once

#include "Common/Resources/GamePlayResourceGetters/HUDTextureCatalogue.h"

// Add a fixed texture here and it gets both its getter and its place in AllTextureNames. Most
// names carry "_Mob", but LPattern, TPattern, patternsDoneT and patternsDoneTBk do not, so the
// suffix cannot be assumed when searching for a name. Button entries end in the frame number:
// MusicOn_Up_Texture is "musicOnButton_Mob_0", and both its over and down states are
// "musicOnButton_Mob_1".
#define GAMEPLAY_HUD_MOB_TEXTURES(X) \
    X(BoosterBk_Texture, "boosterBk_Mob") \
    X(BoosterDarkLayer_Texture, "boosterDisabledState_Mob") \
    X(BoosterCounterBk_Texture, "boostersCounterBg_Mob") \
    X(BoosterCounterBkWhenNoBoosters_Texture, "boostersCounterBgWhenNoBoosters_Mob") \
    X(BoosterLock_Texture, "bosoterLock_Mob") \
    X(AnimalSprayBooster_Texture, "animalSprayBoosterItem_Mob") \
    X(ButterflyNetBooster_Texture, "butterflyNetBoosterItem_Mob") \
    X(RakeBooster_Texture, "rakeBoosterItem_Mob") \
    X(SeedsBooster_Texture, "seedsBoosterItem_Mob") \
    X(GoalBk_Texture, "goalBg_Mob") \
    X(GoalDoneCheck_Texture, "goalDoneCheck_Mob") \
    X(GoalDoneSmallCheck_Texture, "goalDoneSmallCheck_Mob") \
    X(GingerGoalImage_Texture, "forGoalGinger_Mob") \
    X(PatternGoalBerriesBk_Texture, "patternBerriesBg_Mob") \
    X(PatternGoalCounterBk_Texture, "patternCounterBg_Mob") \
    X(LPatternGoal_Texture, "LPattern") \
    X(TPatternGoal_Texture, "TPattern") \
    X(PatternsDoneT_Texture, "patternsDoneT") \
    X(PatternsDoneTBk_Texture, "patternsDoneTBk") \
    X(MovesLeftBk_Texture, "moves_text_bg_Mob") \
    X(ScoreCounterBk_Texture, "scoreCounterBg_Mob") \
    X(ScoreBarProgressBk_Texture, "scoreBarProgressBk_Mob") \
    X(ScoreBarProgress_Texture, "scoreBarProgress_Mob") \
    X(ScoreBarProgressCap_Texture, "scoreBarProgressCap_Mob") \
    X(SettingsPanelGradient_Texture, "SettingsPanelGradient_Mob") \
    X(SettingsPanelGreenWood_Texture, "SettingsPanelGreenWood_Mob") \
    X(SettingsPanelWood_Texture, "SettingsPanelWood_Mob") \
    X(MusicOff_Up_Texture, "musicOffButton_Mob_0") \
    X(MusicOff_Over_Texture, "musicOffButton_Mob_1") \
    X(MusicOff_Down_Texture, "musicOffButton_Mob_1") \
    X(MusicOn_Up_Texture, "musicOnButton_Mob_0") \
    X(MusicOn_Over_Texture, "musicOnButton_Mob_1") \
    X(MusicOn_Down_Texture, "musicOnButton_Mob_1") \
    X(SoundOff_Up_Texture, "soundsOffButton_Mob_0") \
    X(SoundOff_Over_Texture, "soundsOffButton_Mob_1") \
    X(SoundOff_Down_Texture, "soundsOffButton_Mob_1") \
    X(SoundOn_Up_Texture, "soundsOnButton_Mob_0") \
    X(SoundOn_Over_Texture, "soundsOnButton_Mob_1") \
    X(SoundOn_Down_Texture, "soundsOnButton_Mob_1") \
    X(ToMenu_Up_Texture, "toMenuButton_Mob_0") \
    X(ToMenu_Over_Texture, "toMenuButton_Mob_1") \
    X(ToMenu_Down_Texture, "toMenuButton_Mob_1") \
    X(Settings_Up_Texture, "settingsButton_Mob_0") \
    X(Settings_Over_Texture, "settingsButton_Mob_1") \
    X(Settings_Down_Texture, "settingsButton_Mob_1") \
    X(CancelBoosterButtonUp_Texture, "cancelBoosterButton_Mob_0") \
    X(CancelBoosterButtonOver_Texture, "cancelBoosterButton_Mob_1") \
    X(CancelBoosterButtonDown_Texture, "cancelBoosterButton_Mob_1") \
    X(StartBoosterButtonUp_Texture, "startBoosterButton_Mob_0") \
    X(StartBoosterButtonOver_Texture, "startBoosterButton_Mob_1") \
    X(StartBoosterButtonDown_Texture, "startBoosterButton_Mob_1")

// The mobile HUD. Its buttons have two frames: over and down share the second.
class GamePlayHUD_MOB_ResourceGetters : public HUDTextureCatalogue {
public:
    // Hands the base class the suffix of this platform's names and this class's own name.
    explicit GamePlayHUD_MOB_ResourceGetters(std::shared_ptr<Resources> resources)
        : HUDTextureCatalogue(std::move(resources), "_Mob", "GamePlayHUD_MOB_ResourceGetters")
    {
    }

    // Each table entry becomes a const method without parameters.
    GAMEPLAY_HUD_MOB_TEXTURES(ZESTREL_TEXTURE_GETTER)

    // Frames 0 to 2.
    std::shared_ptr<engine::Texture> ScoreBarStar_Texture(int n) const { return Get("scorebarStar_Mob_" + std::to_string(n)); }

    // Textures fetched by a built name have no table entry, so every such family must be added
    // here by hand.
    std::vector<std::string> AllTextureNames() const override
    {
        // A second button frame comes up twice in the table, once for over and once for down.
        std::vector<std::string> names = {GAMEPLAY_HUD_MOB_TEXTURES(ZESTREL_TEXTURE_NAME)};
        AddFrames(names, "scorebarStar_Mob_", 0, 2);
        // The score and moves digits have no getter in this class, yet they belong in the list.
        AddFrames(names, "scoreDigitsFont_Mob_", 0, 9);
        AddFrames(names, "movesLeftDigitsFont_Mob_", 0, 9);
        // Ten digits in each of six colours, 60 names, from "goalDigit_red_Mob_0" to
        // "goalDigit_violet_Mob_9".
        for (const char* colour : {"red", "white", "green", "blue", "orange", "violet"})
            AddFrames(names, std::string("goalDigit_") + colour + "_Mob_", 0, 9);
        AddSharedNames(names);
        return names;
    }
};
