#include "support/OffscreenStage.h"
#include "support/PollUntil.h"
#include "support/TestHttpServer.h"

#include "engine/assets/AssetManager.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/render/Gpu.h"
#include "engine/storage/PercentEncoding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using engine::AssetManager;
using engine::Bitmap;
using engine::Texture;
using testsupport::pollUntil;
using zestrel::test::OffscreenStage;

namespace {

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A sheet of three gems (pixels 64 x 32; one trimmed) and its description, a single
// picture, a JSON and an XML document, a damaged picture; all under one folder.
struct AssetFixture : ::testing::Test {
    static constexpr std::uint32_t RED = 0xFFE02020, GREEN = 0xFF20C040, BLUE = 0xFF2040E0, GOLD = 0xFFE0B020;
    fs::path dir = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "asset-manager";
    std::unique_ptr<OffscreenStage> screen;
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink;

    void SetUp() override
    {
        screen = std::make_unique<OffscreenStage>(96, 48, 0x202020);
        // One folder per test: ctest runs them side by side.
        dir /= ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        for (const char* folder : {"Sheets", "Menu", "Data", "Update"})
            fs::create_directories(dir / folder);
        Bitmap sheet(64, 32);
        sheet.fillRect(0, 0, 16, 16, RED);
        sheet.fillRect(16, 0, 16, 16, GREEN);
        sheet.fillRect(32, 0, 12, 10, BLUE); // trimmed out of a 16 x 16 frame
        sheet.savePng((dir / "Sheets/gems_HD0.png").string());
        writeText(dir / "Sheets/gems_HD0.xml",
                  "<TextureAtlas imagePath='gems_HD0.png'>"
                  "<SubTexture name='gem_red' x='0' y='0' width='16' height='16'/>"
                  "<SubTexture name='gem_blue' x='32' y='0' width='12' height='10' frameX='-2' frameY='-4' "
                  "frameWidth='16' frameHeight='16'/>"
                  "<SubTexture name='gem_green' x='16' y='0' width='16' height='16'/>"
                  "<SubTexture name='bonus' x='0' y='16' width='8' height='8'/>"
                  "</TextureAtlas>");
        Bitmap(20, 10, GOLD).savePng((dir / "Menu/banner.png").string());
        writeText(dir / "Data/levels.json", R"({"count": 3, "names": ["a", "b"]})");
        writeText(dir / "Data/GameConstants.xml", "<GameConstants><Levels count='30'/></GameConstants>");
        writeText(dir / "Data/broken.png", "this is no picture");
        previousSink = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
            if (level >= engine::Log::Level::Warning)
                warnings.push_back(line);
        });
    }
    void TearDown() override { engine::Log::setSink(previousSink); }

    std::shared_ptr<AssetManager> manager(float scale = 2.0f, bool mipMaps = false)
    {
        auto m = AssetManager::create(scale, mipMaps);
        m->setBaseFolder(dir.string());
        return m;
    }
    // Runs a load to its end; returns every progress value reported.
    std::vector<double> load(AssetManager& m)
    {
        std::vector<double> progress;
        m.loadQueue([&](double ratio) { progress.push_back(ratio); });
        EXPECT_TRUE(pollUntil([&] { return !progress.empty() && progress.back() == 1.0; }));
        return progress;
    }
    bool warned(const std::string& text) const
    {
        for (const auto& w : warnings)
            if (w.find(text) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace

TEST_F(AssetFixture, LoadsEveryKindAndServesItByName)
{
    auto assets = manager(2.0f);
    assets->enqueue({"Sheets/gems_HD0.png", "Sheets/gems_HD0.xml", "Menu/banner.png"});
    assets->enqueue("Data/levels.json");
    // Absolute paths and file addresses (percent-encoded) work too.
    fs::create_directories(dir / "Update dir");
    fs::copy_file(dir / "Data/GameConstants.xml", dir / "Update dir/GameConstants.xml");
    assets->enqueue("file://" + engine::percentEncode((dir / "Update dir/GameConstants.xml").string(), "/.~"));
    EXPECT_EQ(assets->queueLength(), 5u);
    const auto progress = load(*assets);

    ASSERT_EQ(progress.size(), 5u); // after each file but the last, then exactly 1
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_FALSE(assets->isLoading());

    // Sub-textures by name, at the manager's scale: 16 pixels are 8 points.
    auto red = assets->getTexture("gem_red");
    ASSERT_TRUE(red);
    EXPECT_FLOAT_EQ(red->width(), 8.0f);
    EXPECT_FLOAT_EQ(red->scale(), 2.0f);
    auto blue = assets->getTexture("gem_blue");
    ASSERT_TRUE(blue && blue->frame());
    EXPECT_FLOAT_EQ(blue->width(), 6.0f);
    EXPECT_FLOAT_EQ(blue->frameWidth(), 8.0f);
    EXPECT_FLOAT_EQ(blue->frame()->x, -1.0f);

    // Prefix lookups come in name order, single pictures and atlas entries alike.
    EXPECT_EQ(assets->getTextureNames("gem_"), (std::vector<std::string>{"gem_blue", "gem_green", "gem_red"}));
    const auto gems = assets->getTextures("gem_");
    ASSERT_EQ(gems.size(), 3u);
    EXPECT_EQ(gems[0], blue);
    EXPECT_EQ(gems[2], red);
    EXPECT_EQ(assets->getTextureNames("b"), (std::vector<std::string>{"banner", "bonus"}));

    // The sheet's picture is served through its atlas; its description is no XML asset.
    EXPECT_TRUE(assets->getTextureAtlas("gems_HD0"));
    EXPECT_FALSE(assets->getTexture("gems_HD0"));
    EXPECT_FALSE(assets->getXml("gems_HD0"));
    ASSERT_TRUE(assets->getTexture("banner"));
    EXPECT_FLOAT_EQ(assets->getTexture("banner")->width(), 10.0f);
    EXPECT_FALSE(assets->getTexture("banner")->mipMaps());

    ASSERT_TRUE(assets->getXml("GameConstants"));
    EXPECT_EQ(assets->getXml("GameConstants")->child("GameConstants").child("Levels").attribute("count").as_int(), 30);
    ASSERT_TRUE(assets->getObject("levels"));
    EXPECT_EQ((*assets->getObject("levels"))["count"], 3);
    EXPECT_FALSE(assets->getTexture("nothing"));
    EXPECT_FALSE(assets->getObject("nothing"));
    EXPECT_TRUE(warnings.empty());

    // What a player would see: the three gems and the banner, drawn at scale 2.
    auto stage = screen->stage();
    float x = 4;
    for (const char* name : {"gem_red", "gem_green", "gem_blue", "banner"}) {
        auto image = engine::Image::create(assets->getTexture(name));
        image->setScaleX(2);
        image->setScaleY(2);
        image->setX(x);
        image->setY(8);
        stage->addChild(image);
        x += image->width() + 4;
    }
    screen->renderFrame();
    screen->savePng("asset_manager_gems");
    EXPECT_TRUE(zestrel::test::colorNear(screen->pixel(12, 16), RED, 4));
    EXPECT_TRUE(zestrel::test::colorNear(screen->pixel(32, 16), GREEN, 4));
    // The trimmed blue sits (1, 2) points into its 8-point frame: (2, 4) pixels at scale 2.
    EXPECT_TRUE(zestrel::test::colorNear(screen->pixel(44, 8 + 3), 0xFF202020, 4));
    EXPECT_TRUE(zestrel::test::colorNear(screen->pixel(44 + 4, 8 + 10), BLUE, 4));
}

TEST_F(AssetFixture, UnreadableFilesAreLoggedAndProgressStillEndsAtOne)
{
    auto assets = manager();
    std::vector<double> progress;
    assets->loadQueue([&](double ratio) { progress.push_back(ratio); }); // empty queue
    EXPECT_TRUE(progress.empty()); // reported from the frame poll, not from inside the call
    ASSERT_TRUE(pollUntil([&] { return !progress.empty(); }));
    EXPECT_EQ(progress, std::vector<double>{1.0});

    assets->enqueue({"Data/missing.xml", "Data/broken.png", "Menu/banner.png", "Data/also_missing.json"});
    const auto second = load(*assets);
    EXPECT_EQ(second.back(), 1.0);
    EXPECT_EQ(std::count(second.begin(), second.end(), 1.0), 1);
    EXPECT_TRUE(assets->getTexture("banner"));
    EXPECT_FALSE(assets->getTexture("broken"));
    EXPECT_TRUE(warned("missing.xml"));
    EXPECT_TRUE(warned("broken.png"));
    EXPECT_TRUE(warned("also_missing.json"));

    // Files queued while a load runs wait for the next one.
    assets->enqueue("Data/levels.json");
    bool firstDone = false;
    assets->loadQueue([&](double r) {
        if (r == 1.0)
            firstDone = true;
    });
    assets->enqueue("Data/GameConstants.xml");
    EXPECT_THROW(assets->loadQueue([](double) {}), std::logic_error);
    ASSERT_TRUE(pollUntil([&] { return firstDone; }));
    EXPECT_TRUE(assets->getObject("levels"));
    EXPECT_FALSE(assets->getXml("GameConstants"));
    EXPECT_EQ(assets->queueLength(), 1u);
}

TEST_F(AssetFixture, ReloadReplacesAndRemovalForgets)
{
    auto assets = manager(1.0f, true);
    assets->enqueue({"Sheets/gems_HD0.png", "Sheets/gems_HD0.xml", "Menu/banner.png", "Data/GameConstants.xml"});
    load(*assets);
    auto oldBanner = assets->getTexture("banner");
    ASSERT_TRUE(oldBanner);
    EXPECT_TRUE(oldBanner->mipMaps());

    // A file of the same name from elsewhere (a downloaded update) replaces the asset.
    Bitmap(30, 12, RED).savePng((dir / "Update/banner.png").string());
    writeText(dir / "Update/GameConstants.xml", "<GameConstants><Levels count='45'/></GameConstants>");
    assets->enqueue({"Update/banner.png", "Update/GameConstants.xml"});
    load(*assets);
    ASSERT_TRUE(assets->getTexture("banner"));
    EXPECT_NE(assets->getTexture("banner"), oldBanner);
    EXPECT_FLOAT_EQ(assets->getTexture("banner")->width(), 30.0f);
    EXPECT_EQ(assets->getXml("GameConstants")->child("GameConstants").child("Levels").attribute("count").as_int(), 45);
    EXPECT_FLOAT_EQ(oldBanner->width(), 20.0f); // still whole for whoever shows it

    assets->removeTextureAtlas("gems_HD0");
    assets->removeTexture("gems_HD0"); // not held as a single texture: nothing happens
    EXPECT_FALSE(assets->getTexture("gem_red"));
    EXPECT_TRUE(assets->getTextureNames("gem").empty());
    assets->removeTexture("banner");
    EXPECT_FALSE(assets->getTexture("banner"));
    assets->removeXml("GameConstants");
    EXPECT_FALSE(assets->getXml("GameConstants"));
    assets->removeXml("GameConstants");
}

// A document queued twice, a packaged copy and then its replacement, is parsed once: the
// earlier copy is skipped when the later one is a file at hand, and loads when it is not.
TEST_F(AssetFixture, ADocumentQueuedTwiceIsParsedOnlyInTheCopyThatStays)
{
    auto assets = manager();
    // Parsing the damaged earlier copy would log its fault.
    writeText(dir / "Data/Animations.xml", "<Animations><broken");
    writeText(dir / "Update/Animations.xml", "<Animations count='2'/>");
    assets->enqueue({"Data/Animations.xml", "Update/Animations.xml"});
    const auto progress = load(*assets);
    EXPECT_EQ(progress.back(), 1.0);
    ASSERT_TRUE(assets->getXml("Animations"));
    EXPECT_EQ(assets->getXml("Animations")->child("Animations").attribute("count").as_int(), 2);
    EXPECT_FALSE(warned("Data/Animations.xml")) << "the replaced copy was parsed";

    assets->enqueue({"Data/GameConstants.xml", "Update/GameConstants.xml"});
    load(*assets);
    ASSERT_TRUE(assets->getXml("GameConstants")) << "a replacement that is not there leaves the first copy";
    EXPECT_EQ(assets->getXml("GameConstants")->child("GameConstants").child("Levels").attribute("count").as_int(), 30);
    EXPECT_TRUE(warned("Update/GameConstants.xml"));
}

TEST_F(AssetFixture, AddressesLoadThroughTheHttpClient)
{
    const std::string png = readBytes(dir / "Menu/banner.png");
    testsupport::TestHttpServer server([&](const testsupport::TestHttpServer::Request& r) {
        testsupport::TestHttpServer::Response out;
        if (r.path.rfind("/pictures/1001", 0) == 0) {
            out.body = png; // no extension in the address: the bytes tell
        } else if (r.path == "/cfg/remote.xml") {
            out.body = "<Remote value='7'/>";
        } else {
            out.status = 404;
        }
        return out;
    });
    auto assets = manager(1.0f);
    auto client = engine::HttpClient::create();
    assets->setHttpClient(client);
    assets->enqueue({server.url("/pictures/1001?width=64&height=64"), server.url("/cfg/remote.xml"),
                     server.url("/gone.png"), "Data/levels.json"});
    const auto progress = load(*assets);
    EXPECT_EQ(progress.back(), 1.0);
    ASSERT_TRUE(assets->getTexture("1001"));
    EXPECT_FLOAT_EQ(assets->getTexture("1001")->width(), 20.0f);
    ASSERT_TRUE(assets->getXml("remote"));
    EXPECT_EQ(assets->getXml("remote")->child("Remote").attribute("value").as_int(), 7);
    EXPECT_TRUE(assets->getObject("levels"));
    EXPECT_TRUE(warned("/gone.png"));
}

TEST_F(AssetFixture, PathsTheTreeLacksAreFetchedFromTheFetchFolder)
{
    const std::string png = readBytes(dir / "Menu/banner.png");
    std::vector<std::string> asked;
    testsupport::TestHttpServer server([&](const testsupport::TestHttpServer::Request& r) {
        asked.push_back(r.path);
        testsupport::TestHttpServer::Response out;
        if (r.path == "/packaged/Sheets/retina.png")
            out.body = png;
        else
            out.status = 404;
        return out;
    });
    auto assets = manager(1.0f);
    assets->setHttpClient(engine::HttpClient::create());
    assets->setFetchFolder(server.url("/packaged/"));
    assets->enqueue({"Sheets/retina.png", "Menu/banner.png", "Data/nowhere.xml", (dir / "Data/absent.json").string()});
    EXPECT_EQ(load(*assets).back(), 1.0);
    ASSERT_TRUE(assets->getTexture("retina"));
    EXPECT_FLOAT_EQ(assets->getTexture("retina")->width(), 20.0f);
    EXPECT_TRUE(assets->getTexture("banner"));
    EXPECT_TRUE(warned("Data/nowhere.xml"));
    // Files the tree holds and absolute paths are never asked for.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/packaged/Data/nowhere.xml", "/packaged/Sheets/retina.png"}));
}

TEST_F(AssetFixture, LostContextReportsCountsAndOneRestoredEvent)
{
    auto assets = manager(1.0f);
    auto other = manager(2.0f); // a second manager with assets of its own
    assets->enqueue({"Sheets/gems_HD0.png", "Sheets/gems_HD0.xml", "Menu/banner.png"});
    other->enqueue("Menu/banner.png");
    load(*assets);
    load(*other);
    EXPECT_FLOAT_EQ(other->getTexture("banner")->width(), 10.0f);
    EXPECT_FLOAT_EQ(assets->getTexture("banner")->width(), 20.0f);

    int restoredEvents = 0, otherEvents = 0;
    assets->addEventListener(AssetManager::TEXTURES_RESTORED, [&](engine::Event&) { ++restoredEvents; });
    other->addEventListener(AssetManager::TEXTURES_RESTORED, [&](engine::Event&) { ++otherEvents; });
    engine::Gpu::instance().loseContext();
    EXPECT_EQ(assets->getTexture("banner")->glName(), 0u);
    engine::Gpu::instance().restoreContext();
    EXPECT_EQ(assets->numLostTextures(), 2); // the sheet and the banner
    EXPECT_EQ(assets->numRestoredTextures(), 2);
    EXPECT_EQ(other->numLostTextures(), 1);
    EXPECT_EQ(restoredEvents, 1);
    EXPECT_EQ(otherEvents, 1);

    // Restored means drawable again.
    auto image = engine::Image::create(assets->getTexture("gem_green"));
    screen->stage()->addChild(image);
    screen->renderFrame();
    EXPECT_TRUE(zestrel::test::colorNear(screen->pixel(8, 8), GREEN, 4));
}

// Mip levels exist only on power-of-two storage; a picture of another size must still draw,
// also once its smoothing was switched off and on again (which sets its filter anew).
TEST_F(AssetFixture, MipLevelsOnlyOnPowerOfTwoPicturesAndOthersStillDraw)
{
    Bitmap(16, 8, GOLD).savePng((dir / "Menu/square.png").string());
    auto assets = manager(1.0f, true);
    assets->enqueue({"Menu/banner.png", "Menu/square.png"});
    load(*assets);
    const auto banner = assets->getTexture("banner");
    const auto square = assets->getTexture("square");
    ASSERT_TRUE(banner && square);
    EXPECT_FALSE(banner->hasMipLevels());
    EXPECT_EQ(banner->storageBytes(), 20u * 10u * 3u); // opaque: three bytes a pixel
    EXPECT_TRUE(square->hasMipLevels());
    EXPECT_EQ(square->storageBytes(), (16u * 8u + 8u * 4u + 4u * 2u + 2u * 1u + 1u) * 3u);

    auto image = engine::Image::create(banner);
    image->setScaleX(0.5f); // minified, where a mip filter would read the missing levels
    image->setScaleY(0.5f);
    screen->stage()->addChild(image);
    for (bool smoothing : {false, true}) {
        image->setSmoothing(smoothing);
        screen->renderFrame();
        EXPECT_TRUE(zestrel::test::colorNear(screen->pixel(4, 2), GOLD, 4)) << "smoothing " << smoothing;
    }
}
