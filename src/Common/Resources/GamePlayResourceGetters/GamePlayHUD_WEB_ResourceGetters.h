/*
 * Maps the web HUD's getters to texture names and lists the names it uses. As in the mobile HUD,
 * one table supplies the getters and the fixed names, and the numbered families are added by hand.
 * Method names partly differ between the two classes, so code written for one does not always
 * compile against the other.
 */
#pragma once

#include "Common/Resources/GamePlayResourceGetters/HUDTextureCatalogue.h"

// Each name in this table carries "_Web". Up, over and down have a frame of their own here:
// ToMenu_Up_Texture, ToMenu_Over_Texture and ToMenu_Down_Texture end in 0, 1 and 2. Some getters
// are spelled apart from their mobile counterparts, such as BoosterBg_Texture against
// BoosterBk_Texture, although the texture is called "boosterBk" in both.
#define GAMEPLAY_HUD_WEB_TEXTURES(X) \
    X(BoosterBg_Texture, "boosterBk_Web") \
    X(BoosterDarkLayer_Texture, "boosterDisabledState_Web") \
    X(BoosterCounterBg_Texture, "boostersCounterBg_Web") \
    X(BoosterCounterBgWhenNoBoosters_Texture, "boostersCounterBgWhenNoBoosters_Web") \
    X(BoosterLock_Texture, "bosoterLock_Web") \
    X(AnimalSprayBooster_Texture, "animalSprayBoosterItem_Web") \
    X(ButterflyNetBooster_Texture, "butterflyNetBoosterItem_Web") \
    X(RakeBooster_Texture, "rakeBoosterItem_Web") \
    X(SeedsBooster_Texture, "seedsBoosterItem_Web") \
    X(BoosterHolder_Texture, "booster_holder_Web") \
    X(GoalBg_Texture, "goalBg_Web") \
    X(GoalDoneCheck_Texture, "goalDoneCheck_Web") \
    X(GoalDoneSmallCheck_Texture, "goalDoneSmallCheck_Web") \
    X(GingerGoalImage_Texture, "forGoalGinger_Web") \
    X(PatternGoalBg_Texture, "patternBg_Web") \
    X(MovesLeftBg_Texture, "movesLeftBk_Web") \
    X(ScoreBarBg_Texture, "scoreBarBk_Web") \
    X(ScoreBarProgress_Texture, "scoreBarProgress_Web") \
    X(HUDBg_Texture, "HUDBg_Web") \
    X(HUDBgBushes_Texture, "bushes_Web") \
    X(GamePlayBushes01_Texture, "gameplaybush01_Web") \
    X(GamePlayBushes02_Texture, "gameplaybush02_Web") \
    X(MusicOff_Up_Texture, "musicOffButton_Web_0") \
    X(MusicOff_Over_Texture, "musicOffButton_Web_1") \
    X(MusicOff_Down_Texture, "musicOffButton_Web_2") \
    X(MusicOn_Up_Texture, "musicOnButton_Web_0") \
    X(MusicOn_Over_Texture, "musicOnButton_Web_1") \
    X(MusicOn_Down_Texture, "musicOnButton_Web_2") \
    X(SoundOff_Up_Texture, "soundsOffButton_Web_0") \
    X(SoundOff_Over_Texture, "soundsOffButton_Web_1") \
    X(SoundOff_Down_Texture, "soundsOffButton_Web_2") \
    X(SoundOn_Up_Texture, "soundsOnButton_Web_0") \
    X(SoundOn_Over_Texture, "soundsOnButton_Web_1") \
    X(SoundOn_Down_Texture, "soundsOnButton_Web_2") \
    X(ToMenu_Up_Texture, "toMenuButton_Web_0") \
    X(ToMenu_Over_Texture, "toMenuButton_Web_1") \
    X(ToMenu_Down_Texture, "toMenuButton_Web_2")

// The web HUD. Its buttons have three frames.
class GamePlayHUD_WEB_ResourceGetters : public HUDTextureCatalogue {
public:
    // The suffix and the class name are all that the base class is told about this platform.
    explicit GamePlayHUD_WEB_ResourceGetters(std::shared_ptr<Resources> resources)
        : HUDTextureCatalogue(std::move(resources), "_Web", "GamePlayHUD_WEB_ResourceGetters")
    {
    }

    GAMEPLAY_HUD_WEB_TEXTURES(ZESTREL_TEXTURE_GETTER)

    // Frames 0 to 2 of the one-, two- and three-star marks.
    std::shared_ptr<engine::Texture> ScoreBarOneStar_Texture(int n) const { return Get("oneStar_Web_" + std::to_string(n)); }
    // The frame is appended without a range check, so 1 gives "twoStars_Web_1".
    std::shared_ptr<engine::Texture> ScoreBarTwoStar_Texture(int n) const { return Get("twoStars_Web_" + std::to_string(n)); }
    std::shared_ptr<engine::Texture> ScoreBarThreeStar_Texture(int n) const { return Get("threeStars_Web_" + std::to_string(n)); }

    // Must stay in step with the getters above that build names from a number, as the table does
    // not cover them.
    std::vector<std::string> AllTextureNames() const override
    {
        std::vector<std::string> names = {GAMEPLAY_HUD_WEB_TEXTURES(ZESTREL_TEXTURE_NAME)};
        // Three marks of three frames make nine names, where the mobile HUD has a single set of
        // three.
        AddFrames(names, "oneStar_Web_", 0, 2);
        AddFrames(names, "twoStars_Web_", 0, 2);
        AddFrames(names, "threeStars_Web_", 0, 2);
        AddFrames(names, "scoreDigitsFont_Web_", 0, 9);
        AddFrames(names, "movesLeftDigitsFont_WEB_", 0, 9);
        // The colour words are in lower case here, as in "goalDigit_green_Web_4".
        for (const char* colour : {"red", "white", "green", "blue", "orange", "violet"})
            AddFrames(names, std::string("goalDigit_") + colour + "_Web_", 0, 9);
        // The names common to the HUDs come from the base class and go last.
        AddSharedNames(names);
        return names;
    }
};
