/*
 * Gives the level page one getter per picture and a list of the names behind them. The fixed
 * pictures come from a table of method and texture name pairs, expanded once into inline getters
 * that hand their name to Get of TextureCatalogue; Get asks the resource manager and yields null
 * when there are no resources. Pictures chosen by a number, a piece type or a state have getters
 * with parameters, declared by hand below the table. AllTextureNames gives the names to check the
 * art against, and its length depends on the track count of an animation.
 */
#pragma once

#include "Common/Resources/GamePlayResourceGetters/TextureCatalogue.h"

// The field, its pieces, the animals and the tools on the field.
class GamePlayLevelField_ResourceGetters : public TextureCatalogue {
public:
    using TextureCatalogue::TextureCatalogue;

// Each row is a pair of getter name and texture name, and X is whatever macro the list is expanded
// with. ZESTREL_TEXTURE_GETTER turns a row into a method, while ZESTREL_TEXTURE_NAME would keep
// just the string, so a new row needs no second edit for its getter. Names are passed on exactly
// as spelled here, so they have to match the sheets and not the method. Two methods may share a
// picture: the mole's and the fox's burrow both ask for "burrow". A line comment inside the list
// would swallow the rows after it, because the backslashes join all of them into one line.
#define GAMEPLAY_LEVEL_FIELD_TEXTURES(X) \
    X(GetLevelFieldCell01_Texture, "levelFieldCell01") \
    X(GetItemSelectorCorner_Texture, "itemSelectorCorner") \
    X(GetItemTutorialCorner_Texture, "itemTutorialCorner") \
    X(GetGoalJar_Texture, "GoalJar") \
    X(GetGoalJarGlow_Texture, "GoalJarGlow") \
    X(GetPatternCorner_Texture, "patternCorner") \
    X(GetWallDust_Texture, "wallDust") \
    X(GetMoleBody_Texture, "moleBody") \
    X(GetMoleLeftEye_Texture, "moleLeftEye") \
    X(GetMoleRightEye_Texture, "moleRightEye") \
    X(GetMoleNose_Texture, "moleNose") \
    X(GetMoleTeeth_Texture, "moleTeeth") \
    X(GetMoleHand_Texture, "moleHand") \
    X(GetMoleTopEyeCover_Texture, "moleTopEyeCover") \
    X(GetMoleBottomEyeCover_Texture, "moleBottomEyeCover") \
    X(GetFoxBody_Texture, "foxBody") \
    X(GetFoxEar_Texture, "foxEar") \
    X(GetFoxEye_Texture, "foxEye") \
    X(GetFoxEyeBrow_Texture, "foxEyeBrow") \
    X(GetFoxEyeCoverTop_Texture, "foxEyeCoverTop") \
    X(GetFoxEyeShine_Texture, "foxEyeShine") \
    X(GetFoxHand_Texture, "foxHand") \
    X(GetFoxHandSnatch_Texture, "foxHandSnatch") \
    X(GetFoxIris_Texture, "foxIris") \
    X(GetFoxSnatchTrail_Texture, "foxSnatchTrail") \
    X(GetFoxSpittle_Texture, "foxSpittle") \
    X(GetFoxTongue_Texture, "foxTongue") \
    X(GetHamster2Body_Texture, "hamster2Body") \
    X(GetHamster2Ear_Texture, "hamster2Ear") \
    X(GetHamster2Ear2_Texture, "hamster2Ear2") \
    X(GetHamster2Hand_Texture, "hamster2Hand") \
    X(GetHamster2Hand2_Texture, "hamster2Hand2") \
    X(GetHamster2Head_Texture, "hamster2Head") \
    X(GetHamster2Tongue_Texture, "hamster2Tongue") \
    X(GetHamster3Body_Texture, "hamster3Body") \
    X(GetHamsterLips_Texture, "hamsterLips") \
    X(GetHamsterTeeth2_Texture, "hamsterTeeth2") \
    X(GetHamsterTongueShow_Texture, "hamsterTongueShow") \
    X(GetHamsterBodyBottom_Texture, "hamsterBodyBottom") \
    X(GetHamsterBodyTop_Texture, "hamsterBodyTop") \
    X(GetHamsterEar_Texture, "hamsterEar") \
    X(GetHamsterEye_Texture, "hamsterEye") \
    X(GetHamsterEyeCoverBottom_Texture, "hamsterEyeCoverBottom") \
    X(GetHamsterEyeCoverTop_Texture, "hamsterEyeCoverTop") \
    X(GetHamsterEyeShine_Texture, "hamsterEyeShine") \
    X(GetHamsterIris_Texture, "hamsterIris") \
    X(GetHamsterLeak_Texture, "hamsterLeak") \
    X(GetHamsterLip_Texture, "hamsterLip") \
    X(GetHamsterMouth_Texture, "hamsterMouth") \
    X(GetHamsterTeeth_Texture, "hamsterTeeth") \
    X(GetHamsterGreenGlow_Texture, "hamsterGreenGlow") \
    X(GetHamsterStar_Texture, "hamsterStar") \
    X(GetAnimalStunStar_Texture, "AnimalStunStar") \
    X(GetAnimalStunStarTrail1_Texture, "AnimalStunStarTrail1") \
    X(GetAnimalStunStarTrail2_Texture, "AnimalStunStarTrail2") \
    X(GetAnimalStunStarTrail3_Texture, "AnimalStunStarTrail3") \
    X(GetHoneycomb_Texture, "honeycomb") \
    X(GetBeehiveBody_Texture, "BeehiveBody") \
    X(GetBeehiveDoor_Texture, "BeehiveDoor") \
    X(GetHoneyDrop1_Texture, "HoneyDrop1") \
    X(GetHoneyDrop2_Texture, "HoneyDrop2") \
    X(GetHoneyJar_Texture, "HoneyJar") \
    X(GetHoneyJarBackground_Texture, "HoneyJarBackground") \
    X(GetHoneyJarCover_Texture, "HoneyJarCover") \
    X(GetHoneyJarSurface_Texture, "HoneyJarSurface") \
    X(GetLevelFieldGrassCell01_Texture, "grassMultiplier") \
    X(GetTutorialArrowSmallTexture, "tutorial_arrow_small") \
    X(GetGinger_Texture, "gingerItem") \
    X(GetGoalJarStart_Texture, "GoalJarStar") \
    X(GetGameFieldBorderLine_Texture, "border_line") \
    X(GetGameFieldBorderExternCorner_Texture, "border_externCorner") \
    X(GetGameFieldBorderInternCorner_Texture, "border_internCorner") \
    X(GetGameButterflyNet_Texture, "levelField_butterflyNet") \
    X(GetGameRake_Texture, "levelField_rake") \
    X(GetGameAnimalSpray_Texture, "levelField_animalSpray") \
    X(GetIce_Texture, "iceStatic_0") \
    X(GetIceBackground_Texture, "iceStatic_1") \
    X(GetMoleBurrow_Texture, "burrow") \
    X(GetFoxBurrow_Texture, "burrow") \
    X(GetMoleEyeIris_Texture, "moleIris") \
    X(GetMoleEyeShine_Texture, "moleShine") \
    X(GetFoxDirectionArrow_Texture, "foxRotationDirection") \
    X(GetHamsterBodyGlow_Texture, "hamsterBodyGLow") \
    X(GetHamsterTongue_Texture, "hamstertongue") \
    X(GetHamsterParticles_Texture, "hamsterScatteredParticles") \
    X(GetThornTexture, "thorn01") \
    X(GetMixer_Texture, "mixer_collector_0") \
    X(GetMixerGlass_Texture, "mixer_collector_1") \
    X(GetMixerArrowTutorial_Texture, "mixer_tutorial_arrow")

    // The row for GetIce_Texture becomes a const method whose body is return Get("iceStatic_0").
    // No semicolon follows, as each row expands to a complete function definition. The getters
    // keep nothing, so each call repeats the lookup.
    GAMEPLAY_LEVEL_FIELD_TEXTURES(ZESTREL_TEXTURE_GETTER)

    std::shared_ptr<engine::Texture> GetWallPiece_Texture(int n) const;
    std::shared_ptr<engine::Texture> GetIcePiece_Texture(int n) const;
    std::shared_ptr<engine::Texture> GetThornPieceTexture(int n) const;
    std::shared_ptr<engine::Texture> GetHamsterBody_Texture(int type) const;
    // The picture of a piece; state is a berry's multiplier or a wall's or flower's layer.
    std::shared_ptr<engine::Texture> GetItemTexture(int type, int state = 0) const;

    // The match-of-five jar's counter digits of a berry colour, and its gathering shine.
    std::vector<std::shared_ptr<engine::Texture>> GetItemDigits_Textures(int berryType) const;
    std::vector<std::shared_ptr<engine::Texture>> GetShapeOfFiveShine_Textures() const;

    // Both name builders are static, so a name can be built without a catalogue or its resources;
    // a call without a state means state 0.
    static std::string HamsterBodyName(int type);
    static std::string ItemTextureName(int type, int state = 0);
    // The virtual form takes the track count at the moment of the call, so a list made before the
    // animation data is loaded is the one for 0 tracks. Code that knows the count can pass it to
    // the static overload and not depend on that timing.
    std::vector<std::string> AllTextureNames() const override { return AllTextureNames(WallPiecesTrackCount()); }
    // With the wall pieces numbered for that many tracks of the shared animation.
    static std::vector<std::string> AllTextureNames(int wallPiecesTracks);
    // Tracks of the shared animation "WallPieces" (0 while the animation data is not loaded).
    static int WallPiecesTrackCount();
};
