/*
 * Checks that the texture getters of the level field, effects, praise, HUD, menu and thumbnail
 * catalogues ask for the expected region names. A test lists rows of a name and a getter call;
 * Check builds an atlas with those names, registers it with the asset manager and only then runs
 * the calls, so a getter that asks for another name does not get the expected texture. The fixture
 * creates the shared Resources first, because both catalogues are constructed from it. Ids that a
 * getter rejects are tested apart from the rows, by comparing the text of the fatal error.
 */
#include "Common/Items/Item.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayWellDoneMessages_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/LevelThumbnailResources.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/ServiceHooks.h"
#include "engine/assets/AssetManager.h"
#include "engine/render/TextureAtlas.h"
#include "support/OffscreenStage.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"
#include "unit/Common/ScriptedRandom.h"

#include <gtest/gtest.h>

using namespace resourcestest;
using Texture = std::shared_ptr<engine::Texture>;

namespace {

// The getter call is stored instead of its result, because the rows are written before the atlas
// that can answer them exists.
struct Lookup {
    std::string name;
    std::function<Texture()> get;
};

// Both catalogues are built on one Resources object, so an atlas added through it can be found by
// the game play getters and the menu getters alike.
class TextureCataloguesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A tiny stage is enough: the tests compare texture objects and read no pixels back.
        screen = std::make_unique<zestrel::test::OffscreenStage>(8, 8);
        // The flag does not choose the HUD names tested here: with it set to true, the web getters
        // are still expected to return their _Web names.
        ZestrelGame::SetIsMobile(true);
        resources = std::make_shared<Resources>(1, 2, false);
        // Stored before the catalogues are constructed, so the slot and the catalogues refer to
        // the same object from the start.
        ZestrelGame::Slots().resources = resources;
        gamePlay = std::make_shared<GamePlayResources>(resources);
        menu = std::make_shared<MenuResources>(resources);
        ZestrelGame::Slots().menuResources = menu;
    }
    // Holds a region for every name the rows expect, then checks each lookup finds its own.
    void Check(const std::vector<Lookup>& rows)
    {
        // The colour has no influence on the result, since textures are compared by identity. The
        // 64 by 64 size gives room for 32 by 32 regions of 2 by 2 pixels.
        auto atlas = std::make_shared<engine::TextureAtlas>(engine::Texture::fromColor(64, 64, 0xFFFFFFFF));
        for (std::size_t i = 0; i < rows.size(); ++i)
            atlas->addRegion(rows[i].name, engine::Rectangle(static_cast<float>(i % 32) * 2, static_cast<float>(i / 32) * 2, 2, 2));
        // The atlas stays registered when Check returns, and later steps of a test can still find
        // it. LevelFieldItemsAnimalsAndTools removes it by this same key.
        resources->ResManager()->Assets()->addTextureAtlas("lookups", atlas);
        for (const Lookup& row : rows) {
            // Called once per row and in row order, which matters for getters that draw a random
            // number.
            const Texture found = row.get();
            // Needed beside the equality check, which two null pointers would also pass. Both are
            // EXPECT, so one bad row does not hide the results of the rows after it.
            EXPECT_NE(found, nullptr) << row.name;
            // Compares pointers, not contents, so two different white regions do not count as
            // equal.
            EXPECT_EQ(found, atlas->texture(row.name)) << row.name;
        }
    }

    // Declared first and therefore destroyed last, after the pointers to the catalogues, the
    // resources and the stage below have been released in reverse order.
    RootState state;
    std::unique_ptr<zestrel::test::OffscreenStage> screen;
    std::shared_ptr<Resources> resources;
    std::shared_ptr<GamePlayResources> gamePlay;
    std::shared_ptr<MenuResources> menu;
};

// Colours follow each other from FIRST_BERRY in this order. The rows use the same offsets for
// other families: FIRST_BIG_BERRY + 4 is orange, FIRST_BERRY_ICE + 2 is green and FIRST_HAMSTER +
// 3 is blue. Changing the order here would pair colours with the wrong names.
constexpr int RED = Item::FIRST_BERRY, WHITE = RED + 1, GREEN = RED + 2, BLUE = RED + 3, ORANGE = RED + 4, VIOLET = RED + 5;

TEST_F(TextureCataloguesTest, LevelFieldItemsAnimalsAndTools)
{
    // The reference owns nothing, so the getters object must stay alive as long as the lambdas
    // that capture it are used.
    const auto& c = *gamePlay->GamePlayLevelField_ResourceGettersInstance();
    // Region names often differ from the getter's name and must match to the letter, as in
    // "hamsterBodyGLow" or "grassMultiplier". The item rows also fix how the second argument is
    // used: left out it means frame 0 (berryWhite_0), for a big berry it has no effect (frame 3
    // still gives bigBerryOrange), and for the flower it counts backwards, with state = 3 - frame,
    // so frame 0 shows flower_state3 and frame 2 shows flower_state1.
    std::vector<Lookup> rows = {
        {"levelFieldCell01", [&] { return c.GetLevelFieldCell01_Texture(); }},
        {"GoalJar", [&] { return c.GetGoalJar_Texture(); }},
        {"foxBody", [&] { return c.GetFoxBody_Texture(); }},
        {"hamster2Ear2", [&] { return c.GetHamster2Ear2_Texture(); }},
        {"AnimalStunStarTrail3", [&] { return c.GetAnimalStunStarTrail3_Texture(); }},
        {"HoneyJarSurface", [&] { return c.GetHoneyJarSurface_Texture(); }},
        {"grassMultiplier", [&] { return c.GetLevelFieldGrassCell01_Texture(); }},
        {"tutorial_arrow_small", [&] { return c.GetTutorialArrowSmallTexture(); }},
        {"gingerItem", [&] { return c.GetGinger_Texture(); }},
        {"GoalJarStar", [&] { return c.GetGoalJarStart_Texture(); }},
        {"border_line", [&] { return c.GetGameFieldBorderLine_Texture(); }},
        {"border_externCorner", [&] { return c.GetGameFieldBorderExternCorner_Texture(); }},
        {"border_internCorner", [&] { return c.GetGameFieldBorderInternCorner_Texture(); }},
        {"levelField_butterflyNet", [&] { return c.GetGameButterflyNet_Texture(); }},
        {"levelField_rake", [&] { return c.GetGameRake_Texture(); }},
        {"levelField_animalSpray", [&] { return c.GetGameAnimalSpray_Texture(); }},
        {"iceStatic_0", [&] { return c.GetIce_Texture(); }},
        {"iceStatic_1", [&] { return c.GetIceBackground_Texture(); }},
        {"burrow", [&] { return c.GetMoleBurrow_Texture(); }},
        {"burrow", [&] { return c.GetFoxBurrow_Texture(); }},
        {"moleIris", [&] { return c.GetMoleEyeIris_Texture(); }},
        {"moleShine", [&] { return c.GetMoleEyeShine_Texture(); }},
        {"foxRotationDirection", [&] { return c.GetFoxDirectionArrow_Texture(); }},
        {"hamsterBodyGLow", [&] { return c.GetHamsterBodyGlow_Texture(); }},
        {"hamstertongue", [&] { return c.GetHamsterTongue_Texture(); }},
        {"hamsterScatteredParticles", [&] { return c.GetHamsterParticles_Texture(); }},
        {"thorn01", [&] { return c.GetThornTexture(); }},
        {"mixer_collector_0", [&] { return c.GetMixer_Texture(); }},
        {"mixer_collector_1", [&] { return c.GetMixerGlass_Texture(); }},
        {"mixer_tutorial_arrow", [&] { return c.GetMixerArrowTutorial_Texture(); }},
        {"wallDestroyPieces_3", [&] { return c.GetWallPiece_Texture(3); }},
        {"iceDestroyPieces_0", [&] { return c.GetIcePiece_Texture(0); }},
        {"thorn01Piece2", [&] { return c.GetThornPieceTexture(2); }},
        {"hamsterBody_red", [&] { return c.GetHamsterBody_Texture(Item::FIRST_HAMSTER); }},
        {"hamsterBody_violet", [&] { return c.GetHamsterBody_Texture(Item::LAST_HAMSTER); }},
        {"hamsterBody_blue", [&] { return c.GetHamsterBody_Texture(Item::FIRST_HAMSTER + 3); }},
        {"bigBerryRed", [&] { return c.GetItemTexture(Item::FIRST_BIG_BERRY); }},
        {"bigBerryOrange", [&] { return c.GetItemTexture(Item::FIRST_BIG_BERRY + 4, 3); }},
        {"berryWhite_0", [&] { return c.GetItemTexture(WHITE); }},
        {"berryGreen_4", [&] { return c.GetItemTexture(GREEN, 4); }},
        // A berry under ice shows the plain berry.
        {"berryGreen_4", [&] { return c.GetItemTexture(Item::FIRST_BERRY_ICE + 2, 4); }},
        {"berryViolet_1", [&] { return c.GetItemTexture(Item::LAST_BERRY_ICE, 1); }},
        {"wallItem01_2", [&] { return c.GetItemTexture(Item::WALL, 2); }},
        {"flower_state3", [&] { return c.GetItemTexture(Item::FLOWER, 0); }},
        {"flower_state2", [&] { return c.GetItemTexture(Item::FLOWER, 1); }},
        {"flower_state1", [&] { return c.GetItemTexture(Item::FLOWER, 2); }},
    };
    Check(rows);
    // The flower has frames 0 to 2, so 3 is the first one out of range. The message ends with the
    // item id and the frame, here 32 and 3.
    EXPECT_EQ(FatalText([&] { c.GetItemTexture(Item::FLOWER, 3); }),
        Fatal("GamePlayLevelField_ResourceGetters::GetItemTexture - texture no exist: 32, 3"));
    // The fox has getters of its own, such as GetFoxBody_Texture, and is refused as a plain item.
    // The frame was left out, so the message shows the default 0.
    EXPECT_EQ(FatalText([&] { c.GetItemTexture(Item::FOX); }),
        Fatal("GamePlayLevelField_ResourceGetters::GetItemTexture - texture no exist: 37, 0"));
    // ANY_HAMSTER names no colour, so no body can be chosen for it. As a goal it is valid and has
    // its own picture, which the HUD test checks.
    EXPECT_EQ(FatalText([&] { c.GetHamsterBody_Texture(Item::ANY_HAMSTER); }),
        Fatal("GamePlayLevelField_ResourceGetters::GetHamsterBody_Texture - wrong hamster type: 22"));
    // Every name is one the list offers (the DestroyPieces_ frames only with the shared
    // animation that numbers them), and nothing is found unloaded.
    const auto all = c.AllTextureNames();
    // The filter skips wallDestroyPieces_3 and iceDestroyPieces_0. The thorn piece, thorn01Piece2,
    // does not contain the filtered text and so must be in the list.
    for (const Lookup& row : rows)
        if (row.name.find("DestroyPieces_") == std::string::npos) {
            EXPECT_NE(std::find(all.begin(), all.end(), row.name), all.end()) << row.name;
        }
    // The same getter found foxBody during Check, so a null result now shows that it looks the
    // texture up again on each call and keeps no earlier answer. A missing texture gives null,
    // while an unknown item id is a fatal error.
    resources->ResManager()->Assets()->removeTextureAtlas("lookups");
    EXPECT_EQ(c.GetFoxBody_Texture(), nullptr);
}

// Covers getters that build a name from a colour word and a frame, such as MixedItemScoreBlue_3,
// beside getters with a fixed name. Big berry scores carry the colour but no frame, and the praise
// messages are numbered from 1 to 5 exactly as passed in.
TEST_F(TextureCataloguesTest, EffectsAndPraise)
{
    const auto& fx = *gamePlay->GamePlayFX_ResourceGettersInstance();
    const auto& praise = *gamePlay->GamePlayWellDoneMessages_ResourceGettersInstance();
    Check({
        {"flare01", [&] { return fx.GetFlare01_Texture(); }},
        {"sunRaySmall", [&] { return fx.GetSunRaySmall_Texture(); }},
        {"matchItemExplosionParticleBig", [&] { return fx.GetMatchItemExplosionParticleBig_Texture(); }},
        {"infectedItemSable", [&] { return fx.GetInfectedItemSable_Texture(); }},
        {"star01_glow", [&] { return fx.GetStar01_Glow_Texture(); }},
        {"star02_glow", [&] { return fx.GetStar02_Glow_Texture(); }},
        {"itemSiluet", [&] { return fx.GetBerrySiluet_Texture(); }},
        {"GrassMultiplierShine", [&] { return fx.GetGrassMultiplierGlow_Texture(); }},
        {"tutorial_particle", [&] { return fx.GetTutorialParticle_Texture(); }},
        {"MixedItemScoreRed_0", [&] { return fx.GetMixedItemScore_Texture(RED, 0); }},
        {"MixedItemScoreBlue_3", [&] { return fx.GetMixedItemScore_Texture(BLUE, 3); }},
        {"MixedItemScoreViolet_4", [&] { return fx.GetMixedItemScore_Texture(VIOLET, 4); }},
        {"BigMixedItemScoreWhite", [&] { return fx.GetBigMixedItemScore_Texture(Item::FIRST_BIG_BERRY + 1); }},
        {"BigMixedItemScoreOrange", [&] { return fx.GetBigMixedItemScore_Texture(Item::FIRST_BIG_BERRY + 4); }},
        {"PlusOneMultiplier_1", [&] { return fx.GetPlusOneMultiplier_Texture(1); }},
        {"infectedItemDots_2", [&] { return fx.GetInfectedItemDots_Texture(2); }},
        {"WellDoneMessageLevel1", [&] { return praise.GetWellDoneMessage_Texture(1); }},
        {"WellDoneMessageLevel5", [&] { return praise.GetWellDoneMessage_Texture(5); }},
    });
    // GetItemTexture treats a berry under ice as the plain berry, but the score getter does not:
    // it refuses the first ice id.
    EXPECT_EQ(FatalText([&] { fx.GetMixedItemScore_Texture(Item::FIRST_BERRY_ICE, 0); }),
        Fatal("GamePlayFX_ResourceGetters::GetMixedItemScore - incorrect input"));
    // The reverse limit holds for big scores, where a plain berry id is refused. Neither message
    // contains the id that was passed.
    EXPECT_EQ(FatalText([&] { fx.GetBigMixedItemScore_Texture(RED); }),
        Fatal("GamePlayFX_ResourceGetters::GetBigMixedItemScore - incorrect input"));
}

// Mobile and web getters are checked side by side because their names differ in more than the _Mob
// or _Web ending: the moves background is moves_text_bg_Mob in one and movesLeftBk_Web in the
// other. Where a name has a frame, the number follows the ending. LPattern and patternsDoneTBk
// have no ending at all.
TEST_F(TextureCataloguesTest, HudVariantsKeepTheirEndingsFramesAndColourOrder)
{
    const auto& mob = *gamePlay->GamePlayHUD_MOB_ResourceGettersInstance();
    const auto& web = *gamePlay->GamePlayHUD_WEB_ResourceGettersInstance();
    // Web buttons have separate frames for up, over and down, numbered 0, 1 and 2. Pattern and
    // goal pictures number the colours blue, green, orange, red, violet, white, which is not the
    // order of the item ids: WHITE is the second berry id but uses frame 5, and BLUE is the fourth
    // but uses frame 0. Frames 6 to 8 of the goal pictures are honey, any hamster and flower; fire
    // is a region of its own without a frame.
    Check({
        {"musicOffButton_Mob_0", [&] { return mob.MusicOff_Up_Texture(); }},
        // Mobile buttons have two frames: over and down share one.
        {"musicOffButton_Mob_1", [&] { return mob.MusicOff_Over_Texture(); }},
        {"musicOffButton_Mob_1", [&] { return mob.MusicOff_Down_Texture(); }},
        {"soundsOnButton_Mob_1", [&] { return mob.SoundOn_Down_Texture(); }},
        {"settingsButton_Mob_0", [&] { return mob.Settings_Up_Texture(); }},
        {"toMenuButton_Web_0", [&] { return web.ToMenu_Up_Texture(); }},
        {"toMenuButton_Web_1", [&] { return web.ToMenu_Over_Texture(); }},
        {"toMenuButton_Web_2", [&] { return web.ToMenu_Down_Texture(); }},
        {"soundsOffButton_Web_2", [&] { return web.SoundOff_Down_Texture(); }},
        {"cancelBoosterButton_Mob_1", [&] { return mob.CancelBoosterButtonDown_Texture(); }},
        {"startBoosterButton_Mob_0", [&] { return mob.StartBoosterButtonUp_Texture(); }},
        {"patternGoalItems_Mob_3", [&] { return mob.PatternItemRed_Texture(); }},
        {"patternGoalItems_Mob_5", [&] { return mob.PatternItemWhite_Texture(); }},
        {"patternGoalItems_Mob_1", [&] { return mob.PatternItemGreen_Texture(); }},
        {"patternGoalItems_Mob_0", [&] { return mob.PatternItemBlue_Texture(); }},
        {"patternGoalItems_Mob_2", [&] { return mob.PatternItemOrange_Texture(); }},
        {"patternGoalItems_Mob_4", [&] { return mob.PatternItemViolet_Texture(); }},
        {"patternGoalItems_Web_6", [&] { return web.PatternItemAny_Texture(); }},
        {"forGoalsItems_Mob_3", [&] { return mob.GetItemTextureForGoal(RED); }},
        {"forGoalsItems_Web_5", [&] { return web.GetItemTextureForGoal(WHITE); }},
        {"forGoalsItems_Mob_2", [&] { return mob.GetItemTextureForGoal(ORANGE); }},
        {"forGoalsItems_Mob_6", [&] { return mob.GetItemTextureForGoal(Item::HONEY); }},
        {"forGoalsItems_Mob_7", [&] { return mob.GetItemTextureForGoal(Item::ANY_HAMSTER); }},
        {"forGoalsItems_Web_8", [&] { return web.GetItemTextureForGoal(Item::FLOWER); }},
        {"fireForGoal_Mob", [&] { return mob.GetItemTextureForGoal(Item::FIRE); }},
        {"fireForGoal_Web", [&] { return web.GetItemTextureForGoal(Item::FIRE); }},
        {"boosterBk_Mob", [&] { return mob.BoosterBk_Texture(); }},
        {"boosterBk_Web", [&] { return web.BoosterBg_Texture(); }},
        {"bosoterLock_Mob", [&] { return mob.BoosterLock_Texture(); }},
        {"bosoterLock_Web", [&] { return web.BoosterLock_Texture(); }},
        {"boostersCounterBgWhenNoBoosters_Mob", [&] { return mob.BoosterCounterBkWhenNoBoosters_Texture(); }},
        {"seedsBoosterItem_Web", [&] { return web.SeedsBooster_Texture(); }},
        {"booster_holder_Web", [&] { return web.BoosterHolder_Texture(); }},
        {"goalDoneSmallCheck_Mob", [&] { return mob.GoalDoneSmallCheck_Texture(); }},
        {"forGoalGinger_Web", [&] { return web.GingerGoalImage_Texture(); }},
        {"patternBerriesBg_Mob", [&] { return mob.PatternGoalBerriesBk_Texture(); }},
        {"patternBg_Web", [&] { return web.PatternGoalBg_Texture(); }},
        {"LPattern", [&] { return mob.LPatternGoal_Texture(); }},
        {"patternsDoneTBk", [&] { return mob.PatternsDoneTBk_Texture(); }},
        {"moves_text_bg_Mob", [&] { return mob.MovesLeftBk_Texture(); }},
        {"movesLeftBk_Web", [&] { return web.MovesLeftBg_Texture(); }},
        {"scoreCounterBg_Mob", [&] { return mob.ScoreCounterBk_Texture(); }},
        {"scoreBarProgressCap_Mob", [&] { return mob.ScoreBarProgressCap_Texture(); }},
        {"scoreBarBk_Web", [&] { return web.ScoreBarBg_Texture(); }},
        {"scorebarStar_Mob_2", [&] { return mob.ScoreBarStar_Texture(2); }},
        {"oneStar_Web_0", [&] { return web.ScoreBarOneStar_Texture(0); }},
        {"twoStars_Web_1", [&] { return web.ScoreBarTwoStar_Texture(1); }},
        {"threeStars_Web_2", [&] { return web.ScoreBarThreeStar_Texture(2); }},
        {"SettingsPanelGreenWood_Mob", [&] { return mob.SettingsPanelGreenWood_Texture(); }},
        {"HUDBg_Web", [&] { return web.HUDBg_Texture(); }},
        {"bushes_Web", [&] { return web.HUDBgBushes_Texture(); }},
        {"gameplaybush02_Web", [&] { return web.GamePlayBushes02_Texture(); }},
    });
    // An item without a goal picture is fatal. The message has the id alone, since this getter
    // takes no frame.
    EXPECT_EQ(FatalText([&] { mob.GetItemTextureForGoal(Item::FOX); }),
        Fatal("GamePlayHUD_MOB_ResourceGetters::GetItemTextureForGoal - texture no exist: 37"));
    // Ice berries are not mapped to plain berries for goals, unlike on the level field, so id 13
    // is refused.
    EXPECT_EQ(FatalText([&] { web.GetItemTextureForGoal(Item::FIRST_BERRY_ICE); }),
        Fatal("GamePlayHUD_WEB_ResourceGetters::GetItemTextureForGoal - texture no exist: 13"));
}

// Tests the menu catalogue in two stages: single textures through Check, then whole frame lists,
// which need more numbered regions and a texture hook.
TEST_F(TextureCataloguesTest, MenuPinsButtonsPetsAvatarsAndThumbnails)
{
    const auto& m = *menu;
    const auto& t = *menu->LevelThumbnailResourcesInstance();
    // One number for each of the three LevelTriggerPassed rows below, which expect frames 1, 3 and
    // 4 in turn. This fits an even choice among frames 1 to 4: 0.6 * 4 = 2.4 picks the third,
    // frame 3. Reordering those rows or adding another would break the match.
    ScriptedRandom random({0.1, 0.6, 0.99});
    // Several getters count from 1 while the region names count from 0: GetPetSquirellState2 gives
    // pet_squirell_1, and GetWallTexture(3) gives thumbnail_wallItem01_2.
    Check({
        {"check_points_0", [&] { return m.LevelTriggerClosed(); }},
        {"check_points_1", [&] { return m.LevelTriggerPassed(); }},
        {"check_points_3", [&] { return m.LevelTriggerPassed(); }},
        {"check_points_4", [&] { return m.LevelTriggerPassed(); }},
        {"check_point_numbers_12", [&] { return m.LevelTriggerNumber("12"); }},
        {"zoom_in_1", [&] { return m.GetMapZoomInHover(); }},
        {"zoom_out_2", [&] { return m.GetMapZoomOutDown(); }},
        {"world_navigation_btn", [&] { return m.GetWorldNavigationBtn(); }},
        {"crackR_0", [&] { return m.GetMapLocationLockerOn(); }},
        {"crackR_1", [&] { return m.GetMapLocationLockerOff(); }},
        {"pet_squirell_1", [&] { return m.GetPetSquirellState2(); }},
        {"pet_hippo_0", [&] { return m.GetPetHippoState1(); }},
        {"mixer_1", [&] { return m.GetMixerState2(); }},
        {"ampty_avatar", [&] { return m.GetEmptyAvatar(); }},
        {"avatar_frame_unlock", [&] { return m.GetAvatarFrameUnlock(); }},
        {"avatar_fx_particle", [&] { return m.GetAvatarFXParticle(); }},
        {"thumbnail_stars_Bk", [&] { return t.GetStarsBackgroundTexture(); }},
        {"thumbnail_foxWhenRotating", [&] { return t.GetFoxTexture(); }},
        {"thumbnail_weeds01", [&] { return t.GetWeedsTexture(); }},
        {"thumbnail_berryOrange", [&] { return t.GetBerryTexture(ORANGE); }},
        {"thumbnail_wallItem01_0", [&] { return t.GetWallTexture(1); }},
        {"thumbnail_wallItem01_2", [&] { return t.GetWallTexture(3); }},
    });
    // Thumbnails have a picture for plain berries, and the first big berry id is refused.
    EXPECT_EQ(FatalText([&] { t.GetBerryTexture(Item::FIRST_BIG_BERRY); }),
        Fatal("LevelThumbnailResources::GetBerryTexture - wrong berry type"));

    // The "lookups" atlas is still registered and also holds check_points_0, 1, 3 and 4. The frame
    // list checked below starts at 5, so the names compared there exist in this atlas alone.
    auto frames = std::make_shared<engine::TextureAtlas>(engine::Texture::fromColor(64, 64, 0xFFFFFFFF));
    for (int n = 0; n <= 40; ++n)
        frames->addRegion("check_points_" + std::to_string(n), engine::Rectangle(static_cast<float>(n), 0, 1, 1));
    for (int n = 0; n <= 2; ++n)
        frames->addRegion("check_point_stars_" + std::to_string(n), engine::Rectangle(static_cast<float>(n), 2, 1, 1));
    resources->ResManager()->Assets()->addTextureAtlas("frames", frames);
    // Set before the frame lists are requested, so that a name asked for through the hook is
    // looked up in this test's own resource manager.
    ServiceHooks::Get().mainResourceTexture = [&](const std::string& name) { return resources->ResManager()->GetTexture(name); };
    const auto current = m.LevelTriggerCurrent();
    // Frames 5 to 40 inclusive make 40 - 5 + 1 = 36. ASSERT stops the test here on a wrong size,
    // because front and back must not be called on an empty list.
    ASSERT_EQ(current.size(), 36u);
    EXPECT_EQ(current.front(), frames->texture("check_points_5"));
    EXPECT_EQ(current.back(), frames->texture("check_points_40"));
    const auto stars = m.LevelTriggerStars();
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[2], frames->texture("check_point_stars_2"));
    // The prefix includes the underscore, and the frame numbers 0 to 2 complete the names.
    EXPECT_EQ(m.GetAnimation("check_point_stars_").size(), 3u);
    // The lambda reaches the resources through this fixture, so it must not be called once the
    // fixture is gone.
    ServiceHooks::Get().mainResourceTexture = nullptr;
}

} // namespace
