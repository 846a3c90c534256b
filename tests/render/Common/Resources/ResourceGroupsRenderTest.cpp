/*
 * Loads groups of game resources from an asset tree on disk and checks what is present after each
 * enqueue, load and removal. Start builds the resource holder, loads the catalogue of sprite
 * sheets, then creates the gameplay and menu groups, which queue files in the holder's manager.
 * Load pumps that queue until it reports completion, and Has and HasAtlas ask the manager what it
 * holds. One test uses the packaged assets; the others write a small tree of their own. The map
 * pictures are the exception to the shared manager, since they have one of their own.
 */
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Resources/ConstantsResources.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/MapImagesResources.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Controllers/PlatformConfig.h"
#include "Controllers/PlatformConfigController.h"
#include "Loader.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/render/TextureAtlas.h"
#include "support/OffscreenStage.h"
#include "support/PollUntil.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace resourcestest;

namespace {

// A sheet of 4 × 4 pixel regions, one per name, with its atlas description.
void WriteSheet(const std::filesystem::path& folder, const std::string& base, const std::vector<std::string>& names)
{
    std::filesystem::create_directories(folder);
    engine::Bitmap picture(64, 64, 0xFF336699);
    picture.savePng((folder / (base + ".png")).string());
    std::string xml = "<TextureAtlas imagePath=\"" + base + ".png\">";
    for (std::size_t i = 0; i < names.size(); ++i)
        xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(i % 16 * 4) + "\" y=\"" + std::to_string(i / 16 * 4) +
            "\" width=\"4\" height=\"4\"/>";
    WriteText(folder / (base + ".xml"), xml + "</TextureAtlas>");
}

void WritePicture(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    engine::Bitmap(8, 8, 0xFFAA5500).savePng(file.string());
}

class ResourceGroupsTest : public ::testing::Test {
protected:
    // The asset root and the location settings are global, so they are saved here before being
    // changed and put back in TearDown. The parameters object must be in its slot before Level can
    // write to it.
    void SetUp() override
    {
        screen = std::make_unique<zestrel::test::OffscreenStage>(8, 8);
        ZestrelGame::SetIsMobile(true);
        savedRoot = ResourceManager::AssetRoot();
        savedLocations = MenuParameters::available_locations;
        savedLocationIndex = MenuParameters::current_location_index;
        MenuParameters::available_locations = 8;
        MenuParameters::current_location_index = 0;
        engine::StorageDirectories::setApplicationStorageDirectory(ScratchDir("storage"));
        ZestrelGame::Slots().gamePlayParameters = std::make_shared<GamePlayParameters>();
        Level(1);
    }
    void TearDown() override
    {
        ResourceManager::SetAssetRoot(savedRoot);
        MenuParameters::available_locations = savedLocations;
        MenuParameters::current_location_index = savedLocationIndex;
    }
    void Level(int level) { ZestrelGame::Slots().gamePlayParameters->CurrentLevelNum(level); }

    // The holder, the constants (with the catalogue) and the page groups over an asset tree.
    void Start(const std::string& root, int version, double scale)
    {
        ResourceManager::SetAssetRoot(root);
        auto& slots = ZestrelGame::Slots();
        resources = std::make_shared<Resources>(version, scale, false);
        slots.resources = resources;
        slots.constantsResources = std::make_shared<ConstantsResources>(resources);
        resources->ResManager()->Enqueue("spriteSheetsFiles.xml");
        Load();
        gamePlay = std::make_shared<GamePlayResources>(resources);
        menu = std::make_shared<MenuResources>(resources);
        slots.gamePlayResources = gamePlay;
        slots.menuResources = menu;
    }
    void Load()
    {
        bool done = false;
        // A ratio of 1 marks the end of the queue. A failed assertion leaves only this helper, not
        // the test that called it, so the test's own checks still run afterwards.
        resources->Load([&](double ratio) { done = ratio >= 1; });
        // The packaged tree decodes every full-size sheet; a busy machine needs far more than the default.
        ASSERT_TRUE(testsupport::pollUntil([&] { return done; }, 60.0));
    }
    bool Has(const std::string& name) const { return resources->ResManager()->GetTexture(name) != nullptr; }
    bool HasAtlas(const std::string& name) const { return resources->ResManager()->GetTextureAtlas(name) != nullptr; }

    // A tree at SD with the page groups' sheets and pictures.
    std::string SmallTree()
    {
        const auto tree = ScratchDir("tree");
        WriteText(tree / "spriteSheetsFiles.xml", R"(<Files>
  <GamePlayLevelField><SD><File>gamePlayLevelField_SD0.png</File><File>gamePlayLevelField_SD0.xml</File></SD></GamePlayLevelField>
  <Map><SD><File>menu_SD0.png</File><File>menu_SD0.xml</File></SD></Map>
  <MapAnimations><SD><File>animations_SD0.png</File><File>animations_SD0.xml</File></SD></MapAnimations>
</Files>)");
        WriteSheet(tree / "GamePlay/SpriteSheets", "gamePlayLevelField_SD0", {"berryRed_0", "foxBody"});
        WriteSheet(tree / "Menu/SpriteSheets", "menu_SD0", {"zoom_in_0"});
        WriteSheet(tree / "Menu/Animations", "animations_SD0", {"windmill_0", "windmill_1"});
        WritePicture(tree / "Menu/splashScreen.jpg");
        for (const char* picture : {"backGround1", "backGround2", "bonus_loc_bg_3_SD", "backGround2_WEB"})
            WritePicture(tree / "GamePlay" / (std::string(picture) + ".jpg"));
        WriteText(tree / "Menu/MapConfig/LevelPinsPositions_w1.xml", "<Pins/>");
        WriteText(tree / "Menu/animations.json", R"({"windmill": []})");
        // Both worlds use the same picture names, part1 to part14, so a texture name alone does
        // not tell which world is loaded.
        for (int world : {1, 2})
            for (int part = 1; part <= 14; ++part)
                WritePicture(tree / ("Menu/MapBackground/World" + std::to_string(world)) / ("part" + std::to_string(part) + ".jpg"));
        return tree.string();
    }

    RootState state;
    std::unique_ptr<zestrel::test::OffscreenStage> screen;
    std::string savedRoot;
    int savedLocations = 0;
    int savedLocationIndex = 0;
    std::shared_ptr<Resources> resources;
    std::shared_ptr<GamePlayResources> gamePlay;
    std::shared_ptr<MenuResources> menu;
};

TEST_F(ResourceGroupsTest, PackagedPageGroupsLoadAndDropTheirSheets)
{
    Start(ZESTREL_ASSET_DIR, 2, 3);
    gamePlay->EnqueueResources();
    menu->EnqueueResources();
    Load();
    for (const char* sheet : {"gamePlayLevelField_HD0", "gamePlayHud_HD0", "gamePlayFX_HD0", "wellDoneMessagesEN_HD0", "menu_HD0",
             "animations_HD0"})
        EXPECT_TRUE(HasAtlas(sheet)) << sheet;
    // The getter is asked before and after the removal: it must give null once its sheet is gone,
    // not a texture it kept from earlier.
    EXPECT_NE(gamePlay->GamePlayLevelField_ResourceGettersInstance()->GetItemTexture(1, 2), nullptr);
    EXPECT_NE(menu->GetSplashScreenBackGround(), nullptr);
    gamePlay->RemoveResources();
    for (const char* sheet : {"gamePlayLevelField_HD0", "gamePlayHud_HD0", "gamePlayFX_HD0", "wellDoneMessagesEN_HD0"})
        EXPECT_FALSE(HasAtlas(sheet)) << sheet;
    EXPECT_EQ(gamePlay->GamePlayLevelField_ResourceGettersInstance()->GetItemTexture(1, 2), nullptr);
    // The menu drops its map sheet and splash; the scenery animations stay.
    menu->RemoveResources();
    EXPECT_FALSE(HasAtlas("menu_HD0"));
    EXPECT_FALSE(Has("splashScreen"));
    EXPECT_TRUE(HasAtlas("animations_HD0"));
}

TEST_F(ResourceGroupsTest, MenuServesPositionsAndTheSceneryDescription)
{
    Start(SmallTree(), 1, 2);
    menu->EnqueueResources();
    Load();
    EXPECT_NE(menu->GetLevelPinsPositionsXML(), nullptr);
    EXPECT_EQ(menu->GetFriendsPositionsXML(), nullptr);
    ASSERT_NE(menu->GetObject("animations"), nullptr);
    EXPECT_TRUE(menu->GetObject("animations")->contains("windmill"));
    // The argument is a name prefix, which matches the two regions windmill_0 and windmill_1.
    EXPECT_EQ(menu->GetAnimation("windmill_").size(), 2u);
    EXPECT_EQ(menu->GetXmlByName("LevelPinsPositions_b1"), nullptr);
    EXPECT_NE(menu->GetSplashScreenBackGround(), nullptr);
    menu->RemoveResources();
    EXPECT_EQ(menu->GetLevelPinsPositionsXML(1), nullptr);

    // The web variant never shows the start page, so its background is not loaded.
    ZestrelGame::SetIsMobile(false);
    menu->EnqueueResources();
    Load();
    // The flag goes back before the checks, so a missing splash background means it was not
    // loaded, not that the getter hid it on the web.
    ZestrelGame::SetIsMobile(true);
    EXPECT_NE(menu->GetLevelPinsPositionsXML(), nullptr);
    EXPECT_EQ(menu->GetSplashScreenBackGround(), nullptr);
}

TEST_F(ResourceGroupsTest, BackgroundsAreRemovedUnderTheNameTheyWereLoadedWith)
{
    Start(SmallTree(), 1, 2);
    // Level 16 is the first level of the second location, which uses backGround2.
    Level(16);
    EXPECT_FALSE(gamePlay->BackgroundForCurrentLocationIsLoaded());
    gamePlay->EnqueueBackgroundForCurrentLocation();
    Load();
    EXPECT_TRUE(gamePlay->BackgroundForCurrentLocationIsLoaded());
    EXPECT_EQ(gamePlay->GetBackGround_Texture(), resources->ResManager()->GetTexture("backGround2"));
    // The bonus location opens: its background has another name, yet the loaded one goes.
    MenuParameters::current_location_index = 3;
    EXPECT_EQ(GamePlayResources::BackgroundName(2), "bonus_loc_bg_3_SD");
    // The name computed now would be the bonus one. Removal has to use the names recorded when the
    // backgrounds were loaded, or backGround2 would stay in memory.
    gamePlay->RemoveAllLoadedBackgrounds();
    EXPECT_FALSE(Has("backGround2"));
    EXPECT_FALSE(gamePlay->BackgroundForCurrentLocationIsLoaded());
    gamePlay->EnqueueBackgroundForCurrentLocation();
    Load();
    EXPECT_TRUE(Has("bonus_loc_bg_3_SD"));
    // The same check the other way round: the current name is backGround2 again while the bonus
    // picture is the one loaded.
    MenuParameters::current_location_index = 0;
    gamePlay->RemoveAllLoadedBackgrounds();
    EXPECT_FALSE(Has("bonus_loc_bg_3_SD"));

    // Level 120 is the last slot; 121 lies beyond the playable locations.
    Level(120);
    // With fifteen levels to a location, (120 - 1) / 15 = 7 is the last of eight slots and (121 -
    // 1) / 15 = 8 is past the end. FatalText gives an empty text when nothing was thrown, and the
    // number after l= is the current level.
    EXPECT_EQ(FatalText([&] { gamePlay->BackgroundForCurrentLocationIsLoaded(); }), "");
    Level(121);
    EXPECT_EQ(FatalText([&] { gamePlay->BackgroundForCurrentLocationIsLoaded(); }),
        "[Error] GamePlayResources::BackgroundIsLoaded - invalid index: 8;l=121");
    // Enqueueing checks the index on its own path, so it fails under a different method name than
    // the query does.
    EXPECT_EQ(FatalText([&] { gamePlay->EnqueueBackgroundForCurrentLocation(); }),
        "[Error] GamePlayResources::SetBackgroundLoadedState - invalid index: 8;l=121");
    Level(16);
    ZestrelGame::SetIsMobile(false);
    // The web variant has its own name for the same location, and the bonus index no longer
    // applies.
    EXPECT_EQ(GamePlayResources::BackgroundName(2), "backGround2_SD");
}

TEST_F(ResourceGroupsTest, PageSwitchesDropWhatThePlatformPolicySays)
{
    // The first part is the platform's setting and the last three fields are the expected outcome.
    // The background setting decides whether level 1's picture goes on entering the menu (ios), on
    // loading another level's background (kindle), or not at all (android).
    struct Policy {
        const char* platform;
        bool disposeSheets;
        int backgrounds;
        bool sheetKeptInMenu;
        bool firstBackgroundKeptInMenu;
        bool firstBackgroundKeptInNextLevel;
    };
    const std::vector<Policy> policies = {
        {"ios", true, PlatformConfig::DISPOSE_ALL_GAMEPLAY_BACKGROUNDS, false, false, false},
        {"kindle", false, PlatformConfig::DISPOSE_ONLY_OLD_GAMEPLAY_BACKGROUNDS, true, true, false},
        {"android", false, PlatformConfig::DONT_DISPOSE_GAMEPLAY_BACKGROUNDS, true, true, true},
    };
    const std::string tree = SmallTree();
    for (const Policy& policy : policies) {
        SCOPED_TRACE(policy.platform);
        // A new holder for each policy keeps textures loaded under the previous one from being
        // counted. The tree on disk is shared, since the tests only read it.
        Start(tree, 1, 2);
        auto controller = std::make_shared<PlatformConfigController>();
        controller->GetCurrentConfig()->DisposeSpriteSheetsOnTransition(policy.disposeSheets);
        controller->GetCurrentConfig()->DisposeGameplayBackground(policy.backgrounds);
        // The controller goes into its slot before the loader is created and used, so the loader's
        // removals follow this policy.
        ZestrelGame::Slots().platformConfigController = controller;
        const auto loader = Loader::Create();
        // Menu first, then level 1, back to the menu, then level 16.
        loader->EnqueueMenuResources();
        Load();
        EXPECT_TRUE(HasAtlas("menu_SD0"));
        // The level is set before the gameplay group is queued, because it selects the background
        // to load.
        Level(1);
        loader->RemoveMenuResources();
        loader->EnqueueGamePlayResources();
        Load();
        // The map sheet goes only under a policy that disposes of sheets, while the scenery
        // animations stay under all three.
        EXPECT_EQ(HasAtlas("menu_SD0"), !policy.disposeSheets);
        EXPECT_TRUE(HasAtlas("animations_SD0"));
        EXPECT_TRUE(Has("berryRed_0"));
        EXPECT_TRUE(Has("backGround1"));
        loader->RemoveGamePlayResources();
        EXPECT_EQ(Has("berryRed_0"), policy.sheetKeptInMenu);
        EXPECT_EQ(Has("backGround1"), policy.firstBackgroundKeptInMenu);
        // The count is taken after the removal and before queueing, so any growth comes from the
        // menu alone. It grows only where the menu sheet was dropped earlier and has to be read
        // again.
        const int queuedBefore = resources->ResManager()->QueuedFileCount();
        loader->EnqueueMenuResources();
        // Kept sheets are not queued again.
        EXPECT_EQ(resources->ResManager()->QueuedFileCount() > queuedBefore, policy.disposeSheets);
        Load();
        Level(16);
        loader->RemoveMenuResources();
        loader->EnqueueGamePlayResources();
        Load();
        EXPECT_TRUE(Has("berryRed_0"));
        EXPECT_TRUE(Has("backGround2"));
        // Only now do kindle and android differ: both kept backGround1 in the menu, but loading
        // backGround2 pushes it out on kindle.
        EXPECT_EQ(Has("backGround1"), policy.firstBackgroundKeptInNextLevel);
    }
}

TEST_F(ResourceGroupsTest, MapPicturesHoldOneWorldAtATime)
{
    Start(SmallTree(), 1, 2);
    MapImagesResources map(2, false);
    // A value of -1 means that no world is held, both at the start and after a removal.
    EXPECT_EQ(map.LoadedWorld(), -1);
    // The map has its own queue, so the fixture's Load would not advance it.
    const auto load = [&] {
        bool done = false;
        map.Load([&](double ratio) { done = ratio >= 1; });
        ASSERT_TRUE(testsupport::pollUntil([&] { return done; }));
    };
    map.EnqueueResources(1);
    load();
    const auto worldOne = map.ResManager()->GetTexture("part14");
    ASSERT_NE(worldOne, nullptr);
    // Queueing the world already held is a fatal error, so a caller has to remove it first.
    EXPECT_EQ(FatalText([&] { map.EnqueueResources(1); }), "[Error] MapImagesResources::EnqueueResources - same world enqueued twice;l=1");
    map.RemoveResources();
    EXPECT_EQ(map.LoadedWorld(), -1);
    EXPECT_EQ(map.ResManager()->GetTexture("part1"), nullptr);
    map.EnqueueResources(2);
    load();
    EXPECT_NE(map.ResManager()->GetTexture("part1"), nullptr);
    map.RemoveResources();
    // The world last held may come back after a removal.
    map.EnqueueResources(2);
    // The world counts as held from the moment it is queued; nothing has been loaded since the
    // removal.
    EXPECT_EQ(map.LoadedWorld(), 2);
    // Nothing of the map lives in the main manager.
    EXPECT_FALSE(Has("part1"));
}

} // namespace
