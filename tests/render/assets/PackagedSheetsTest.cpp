// The packaged tree as the game loads it: the catalogue read by the asset manager, every
// sheet of every group queued from its folder, and the first art found by name at LD, SD
// and HD with one logical size, then drawn.
#include "support/OffscreenStage.h"
#include "support/PollUntil.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using engine::AssetManager;
using testsupport::pollUntil;
using zestrel::test::OffscreenStage;

namespace {

// Catalogue group and the folder its files are queued from.
const std::vector<std::pair<std::string, std::string>> GROUP_FOLDERS = {
    {"GamePlayLevelField", "GamePlay/SpriteSheets/"},
    {"GamePlayHUD_MOB", "GamePlay/SpriteSheets/"},
    {"GamePlayFX", "GamePlay/SpriteSheets/"},
    {"MapAnimations", "Menu/Animations/"},
    {"Map", "Menu/SpriteSheets/"},
    {"Popups", "Popups/SpriteSheets/"},
    {"PopupAssets", "PopupAssets/SpriteSheets/"},
    {"MapMobileUI", "UI/SpriteSheets/"},
    {"MobileLoadingScreen", "Menu/SpriteSheets/LoadingScreen/"},
    {"WellDoneMessagesEN", "GamePlay/SpriteSheets/WellDoneMessages/"},
    {"Characters", "Shared/SpriteSheets/"},
};

const char* const COLOURS[] = {"Red", "White", "Green", "Blue", "Orange", "Violet"};

std::vector<std::string> firstContent()
{
    std::vector<std::string> names;
    for (const char* colour : COLOURS) {
        for (int state = 0; state < 5; ++state)
            names.push_back(std::string("berry") + colour + "_" + std::to_string(state));
        names.push_back(std::string("bigBerry") + colour);
    }
    for (int d = 0; d < 10; ++d) {
        names.push_back("scoreDigitsFont_Mob_" + std::to_string(d));
        names.push_back("movesLeftDigitsFont_Mob_" + std::to_string(d));
    }
    for (const char* name :
         {"levelFieldCell01", "grassMultiplier", "border_line", "border_externCorner", "border_internCorner",
          "itemSelectorCorner", "iceStatic_0", "iceStatic_1", "ls_gradient", "ls_logo", "menu_logo", "web_gradient",
          "mapLoaderGradientBg", "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2",
          "wooden_play_button_0", "wooden_play_button_1", "wooden_play_button_2", "wooden_common_green",
          "wooden_common_red_button", "wooden_common_gray_btn", "wooden_popup_bg", "wooden_under_button", "hints_bg"})
        names.emplace_back(name);
    return names;
}

struct PackagedSheets : ::testing::Test {
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink;
    std::unique_ptr<OffscreenStage> screen;

    void SetUp() override
    {
        screen = std::make_unique<OffscreenStage>(300, 110, 0x808488);
        previousSink = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
            if (level >= engine::Log::Level::Warning)
                warnings.push_back(line);
        });
    }
    void TearDown() override { engine::Log::setSink(previousSink); }

    void load(AssetManager& m)
    {
        double last = -1;
        m.loadQueue([&](double ratio) { last = ratio; });
        ASSERT_TRUE(pollUntil([&] { return last == 1.0; }, 30.0));
    }

    // A manager holding every sheet the catalogue lists for the definition.
    std::shared_ptr<AssetManager> loadDefinition(const std::string& definition, float scale)
    {
        auto m = AssetManager::create(scale);
        m->enqueue("spriteSheetsFiles.xml");
        load(*m);
        auto catalogue = m->getXml("spriteSheetsFiles");
        EXPECT_TRUE(catalogue);
        if (!catalogue)
            return m;
        std::vector<std::string> sheets;
        for (const auto& [group, folder] : GROUP_FOLDERS) {
            int files = 0;
            for (auto file : catalogue->child("Files").child(group.c_str()).child(definition.c_str()).children("File")) {
                m->enqueue(folder + file.text().as_string());
                sheets.push_back(AssetManager::assetName(file.text().as_string()));
                ++files;
            }
            EXPECT_EQ(files, 2) << group << " at " << definition;
        }
        load(*m);
        for (const auto& sheet : sheets)
            EXPECT_TRUE(m->getTextureAtlas(sheet)) << sheet;
        return m;
    }
};

} // namespace

TEST_F(PackagedSheets, FirstArtIsFoundByNameAtEveryDefinitionWithOneLogicalSize)
{
    const std::vector<std::pair<std::string, float>> definitions = {{"LD", 1.0f}, {"SD", 2.0f}, {"HD", 3.0f}};
    std::map<std::string, std::pair<float, float>> sizes;
    for (const auto& [definition, scale] : definitions) {
        auto assets = loadDefinition(definition, scale);
        for (const auto& name : firstContent()) {
            auto texture = assets->getTexture(name);
            ASSERT_TRUE(texture) << name << " at " << definition;
            EXPECT_FLOAT_EQ(texture->scale(), scale);
            const auto size = std::make_pair(texture->frameWidth(), texture->frameHeight());
            auto [it, first] = sizes.emplace(name, size);
            if (!first) {
                // the same logical size within a pixel of the lowest definition
                EXPECT_NEAR(size.first, it->second.first, 1.0f) << name << " at " << definition;
                EXPECT_NEAR(size.second, it->second.second, 1.0f) << name << " at " << definition;
            }
        }
        // frame families come in frame order
        // (the popups' goal picture shares the prefix and sorts after the frames)
        EXPECT_EQ(assets->getTextureNames("berryRed_"),
                  (std::vector<std::string>{"berryRed_0", "berryRed_1", "berryRed_2", "berryRed_3", "berryRed_4",
                      "berryRed_goal"}));
        EXPECT_EQ(assets->getTextures("scoreDigitsFont_Mob_").size(), 10u);
    }
    EXPECT_EQ(sizes["berryRed_0"], std::make_pair(40.0f, 40.0f));
    EXPECT_EQ(sizes["levelFieldCell01"], std::make_pair(40.0f, 40.0f));
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
}

TEST_F(PackagedSheets, BerriesDrawInTheirOwnColours)
{
    auto assets = loadDefinition("SD", 2.0f);
    auto stage = screen->stage();
    // top row: the plain berries on board cells; bottom row: the top multiplier state, the
    // first three under ice
    for (int i = 0; i < 6; ++i) {
        for (int row = 0; row < 2; ++row) {
            const float x = 10.0f + 48.0f * float(i), y = 10.0f + 50.0f * float(row);
            std::vector<std::string> layers = {"levelFieldCell01"};
            const std::string berry = std::string("berry") + COLOURS[i] + (row ? "_4" : "_0");
            if (row && i < 3)
                layers.insert(layers.end(), {"iceStatic_1", berry, "iceStatic_0"});
            else
                layers.push_back(berry);
            for (const auto& name : layers) {
                auto image = engine::Image::create(assets->getTexture(name));
                image->setX(x);
                image->setY(y);
                stage->addChild(image);
            }
        }
    }
    screen->renderFrame();
    screen->savePng("packaged_berries");

    using zestrel::test::blueOf;
    using zestrel::test::greenOf;
    using zestrel::test::redOf;
    // Sample each plain berry's body just left of its centre (clear of seeds and stripes).
    auto body = [&](int i) { return screen->pixel(10 + 48 * i + 15, 10 + 24); };
    const auto red = body(0), white = body(1), green = body(2), blue = body(3), orange = body(4), violet = body(5);
    EXPECT_GT(redOf(red), greenOf(red) + 80);
    EXPECT_GT(std::min({redOf(white), greenOf(white), blueOf(white)}), 200);
    EXPECT_GT(greenOf(green), redOf(green) + 40);
    EXPECT_GT(blueOf(blue), redOf(blue) + 80);
    EXPECT_GT(redOf(orange), blueOf(orange) + 120);
    EXPECT_GT(greenOf(orange), blueOf(orange) + 40);
    EXPECT_GT(blueOf(violet), greenOf(violet) + 60);
    EXPECT_GT(redOf(violet), greenOf(violet) + 40);
    // The multiplier badge sits at the bottom right of the higher state, in gold.
    const auto badge = screen->pixel(10 + 48 * 3 + 27, 60 + 31);
    EXPECT_GT(redOf(badge), blueOf(badge) + 80);
    EXPECT_GT(greenOf(badge), blueOf(badge) + 60);
    // Ice lightens the berry behind it but leaves its colour.
    const auto iced = screen->pixel(10 + 15, 60 + 24);
    EXPECT_GT(redOf(iced), greenOf(iced) + 40);
}

TEST_F(PackagedSheets, GoalsBannerLineMarkersAreNeutralNotDoneTicks)
{
    // The banner shows these markers before any goal is met, so they must not read as the
    // green done-tick of the goal rows.
    auto assets = loadDefinition("SD", 2.0f);
    auto marker = engine::Image::create(assets->getTexture("wooden_ingame_check"));
    marker->setScaleX(4);
    marker->setScaleY(4);
    marker->setX(10);
    marker->setY(10);
    screen->stage()->addChild(marker);
    screen->renderFrame();
    screen->savePng("packaged_banner_marker");

    using zestrel::test::blueOf;
    using zestrel::test::greenOf;
    using zestrel::test::redOf;
    int drawn = 0, green = 0;
    for (int y = 10; y < 10 + 44; ++y)
        for (int x = 10; x < 10 + 48; ++x) {
            const auto c = screen->pixel(x, y);
            if (!zestrel::test::colorNear(c, 0xFF808488, 12))
                ++drawn;
            if (greenOf(c) > redOf(c) + 30 && greenOf(c) > blueOf(c) + 30)
                ++green;
        }
    EXPECT_GT(drawn, 48 * 44 / 3);
    EXPECT_EQ(green, 0);
}

TEST_F(PackagedSheets, EveryBoosterOnSaleHasItsPictureForThePreLevelSlots)
{
    // The slot before a level shows "<product id>_booster" for whatever booster the level
    // file offers, so each product of the shop needs that picture.
    pugi::xml_document products;
    ASSERT_TRUE(products.load_file((std::string(ZESTREL_ASSET_DIR) + "/Menu/offline_products.xml").c_str()));
    std::vector<std::string> ids;
    for (auto booster : products.first_child().child("boosters").children("booster"))
        ids.emplace_back(booster.attribute("prod_id").as_string());
    ASSERT_GE(ids.size(), 5u);
    auto assets = loadDefinition("SD", 2.0f);
    float x = 4;
    for (const auto& id : ids) {
        const auto texture = assets->getTexture(id + "_booster");
        ASSERT_TRUE(texture) << id;
        EXPECT_NEAR(texture->frameWidth(), 30.0f, 1.0f) << id;
        auto image = engine::Image::create(texture);
        image->setX(x);
        image->setY(4);
        x += 36;
        screen->stage()->addChild(image);
    }
    screen->renderFrame();
    screen->savePng("packaged_booster_pictures");
    // Each picture draws something over the background at its centre.
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_FALSE(zestrel::test::colorNear(screen->pixel(4 + 36 * static_cast<int>(i) + 15, 4 + 15), 0xFF808488, 12))
            << ids[i];
}
