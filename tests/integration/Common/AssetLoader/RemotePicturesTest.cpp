#include "Common/AssetLoader/Asset.h"
#include "Common/AssetLoader/AssetEvent.h"
#include "Common/AssetLoader/AssetsLoader.h"
#include "Common/AssetLoader/BitmapRoutines.h"
#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "engine/anim/Clock.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/render/Gpu.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureAtlas.h"
#include "support/OffscreenStage.h"
#include "support/PollUntil.h"
#include "support/SteppedClock.h"
#include "support/TestHttpServer.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include <unistd.h>

using namespace resourcestest;
using testsupport::TestHttpServer;

namespace {

// Encodes through a file in a folder of this process's own: ctest runs the tests as
// parallel processes, and two of them serving the same picture must not share the file.
std::string PngBytes(int width, int height, std::uint32_t colour)
{
    const auto file = std::filesystem::path(ZESTREL_TEST_OUTPUT_DIR) / "resources" /
        ("remote-pictures-" + std::to_string(::getpid())) /
        ("picture_" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(colour) + ".png");
    std::filesystem::create_directories(file.parent_path());
    engine::Bitmap(width, height, colour).savePng(file.string());
    return ReadText(file);
}

// Serves "/<id>/picture?...": a picture per user in its own colour; users listed in
// failures answer 500 that many times first.
class PictureServer {
public:
    PictureServer()
        : server([this](const TestHttpServer::Request& request) { return Answer(request); })
    {
    }
    TestHttpServer::Response Answer(const TestHttpServer::Request& request)
    {
        const std::string id = request.path.substr(1, request.path.find('/', 1) - 1);
        std::lock_guard<std::mutex> lock(mutex);
        ++asked[id];
        if (failures[id] > 0) {
            --failures[id];
            return {500, {}, "no", 0};
        }
        const std::uint32_t colour = 0xFF000000u | (static_cast<std::uint32_t>(std::stoul(id)) * 2654435761u & 0xFFFFFFu);
        return {200, {{"Content-Type", "image/png"}}, PngBytes(width, width, colour), 0};
    }
    int Asked(const std::string& id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return asked[id];
    }
    std::mutex mutex;
    std::map<std::string, int> asked;
    std::map<std::string, int> failures;
    int width = 100;
    TestHttpServer server;
};

class RemotePicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = std::make_unique<zestrel::test::OffscreenStage>(128, 128);
        AssetsLoader::ResetForTests();
        GroupAvatarLoader::SetPictureHost(pictures.server.url(""));
        menuClock = std::make_shared<engine::Clock>();
        ZestrelGame::Slots().menuJuggler = menuClock;
    }
    void TearDown() override
    {
        AssetsLoader::ResetForTests();
        GroupAvatarLoader::SetPictureHost("https://graph.facebook.com");
    }
    // The colour a region shows, drawn onto the stage and read back.
    std::uint32_t RegionColour(const GroupAvatarLoader& loader, const std::string& region)
    {
        screen->stage()->removeChildren();
        auto image = engine::Image::create(loader.texture_atlas->texture(region));
        screen->stage()->addChild(image);
        screen->renderFrame();
        return screen->pixel(static_cast<int>(image->width() / 2), static_cast<int>(image->height() / 2));
    }

    RootState state;
    std::unique_ptr<zestrel::test::OffscreenStage> screen;
    PictureServer pictures;
    std::shared_ptr<engine::Clock> menuClock;
};

TEST_F(RemotePicturesTest, LoadersShareOneDownloadAndFillTheirOwnAtlas)
{
    const auto first = GroupAvatarLoader::Create(false, 64);
    const auto second = GroupAvatarLoader::Create(false, 64);
    std::vector<std::string> firstGot, secondGot;
    first->getAvatars({"1001"}, [&](const std::string& region) { firstGot.push_back(region); }, 64);
    ASSERT_TRUE(testsupport::pollUntil([&] { return !firstGot.empty(); }));
    second->getAvatars({"1001"}, [&](const std::string& region) { secondGot.push_back(region); }, 64);
    EXPECT_EQ(firstGot, std::vector<std::string>{"1001_avatar_64"});
    EXPECT_EQ(secondGot, std::vector<std::string>{"1001_avatar_64"});
    EXPECT_EQ(pictures.Asked("1001"), 1);
    const auto region = first->texture_atlas->texture("1001_avatar_64");
    ASSERT_NE(region, nullptr);
    EXPECT_FLOAT_EQ(region->width(), 64);
    const std::uint32_t expected = 0xFF000000u | (1001u * 2654435761u & 0xFFFFFFu);
    EXPECT_TRUE(zestrel::test::colorNear(RegionColour(*first, "1001_avatar_64"), expected, 3));
    EXPECT_TRUE(zestrel::test::colorNear(RegionColour(*second, "1001_avatar_64"), expected, 3));
    screen->savePng("remote_picture_region");
}

// A guest's own avatar and a friend the page gave no address for keep their placeholders:
// nothing is asked for them, while the others in the same request come.
TEST_F(RemotePicturesTest, NoPictureIsAskedForAGuestOrAnIdWithoutAnAddress)
{
    GroupAvatarLoader::SetInvitableFriendUrl(nullptr);
    const auto loader = GroupAvatarLoader::Create();
    std::vector<std::string> got;
    loader->getAvatars({"-17" "67000000000", "AbC1", "1001"}, [&](const std::string& region) { got.push_back(region); });
    ASSERT_TRUE(testsupport::pollUntil([&] { return !got.empty(); }));
    testsupport::pollFor(0.2);
    EXPECT_EQ(got, std::vector<std::string>{"1001_avatar"});
    EXPECT_EQ(pictures.Asked("-1767000000000"), 0);
    EXPECT_EQ(pictures.Asked("1001"), 1);
    EXPECT_EQ(AssetsLoader::getAsset("-1767000000000_avatar"), nullptr);
    EXPECT_EQ(AssetsLoader::getAsset("AbC1_avatar"), nullptr);
}

TEST_F(RemotePicturesTest, ThreeAttemptsAndARequestThatGivesUpAtTheFirstFailure)
{
    pictures.failures["2002"] = 1;
    pictures.failures["3003"] = 5;
    int finalFailures = 0;
    const auto listener = AssetsLoader::EvDispatcher().addEventListener(AssetEvent::ASSET_LOADING_IO_ERROR, [&](engine::Event& event) {
        EXPECT_EQ(static_cast<AssetEvent&>(event).asset, nullptr);
        ++finalFailures;
    });
    const auto loader = GroupAvatarLoader::Create();
    std::vector<std::string> got;
    loader->getAvatars({"2002", "3003"}, [&](const std::string& region) { got.push_back(region); });
    ASSERT_TRUE(testsupport::pollUntil([&] { return pictures.Asked("3003") == 3 && AssetsLoader::getAsset("2002_avatar")->isLoaded; }));
    testsupport::pollFor(0.2);
    EXPECT_EQ(pictures.Asked("3003"), 3);
    EXPECT_EQ(pictures.Asked("2002"), 2);
    EXPECT_EQ(finalFailures, 1);
    // The request gave up on 2002 at its failed first attempt; a later one draws it.
    EXPECT_TRUE(got.empty());
    loader->deleteCallbacks();
    loader->getAvatars({"2002"}, [&](const std::string& region) { got.push_back(region); });
    EXPECT_EQ(got, std::vector<std::string>{"2002_avatar"});
    EXPECT_EQ(AssetsLoader::getAsset("3003_avatar")->FailCount, 3);
    AssetsLoader::EvDispatcher().removeEventListener(AssetEvent::ASSET_LOADING_IO_ERROR, listener);
}

TEST_F(RemotePicturesTest, CellsOnePerUserFilledColumnFirstAndTheLeastRecentlyUsedGivesWay)
{
    pictures.width = 64;
    const auto loader = GroupAvatarLoader::Create(false, 64);
    int calls = 0;
    std::vector<std::string> ids;
    for (int id = 1; id <= 64; ++id)
        ids.push_back(std::to_string(id));
    loader->getAvatars(ids, [&](const std::string&) { ++calls; }, 64);
    ASSERT_TRUE(testsupport::pollUntil([&] { return calls == 64; }, 20));
    EXPECT_EQ(loader->TakenCellCount(), 64);
    std::set<std::pair<int, int>> cells;
    for (const auto& id : ids) {
        GroupAvatarLoader::Cell cell;
        ASSERT_TRUE(loader->CellOf(id + "_avatar_64", cell));
        cells.insert({cell.column, cell.row});
    }
    EXPECT_EQ(cells.size(), 64u);
    // Asked again, a user is drawn into the cell it has, and its callbacks run again. Asking
    // for each in id order makes user 1 the least recently used, then user 1 once more
    // makes it user 2.
    GroupAvatarLoader::Cell before;
    ASSERT_TRUE(loader->CellOf("1_avatar_64", before));
    for (const auto& id : ids)
        loader->getAvatars({id}, [](const std::string&) {}, 64);
    EXPECT_EQ(calls, 128); // the first request names every user
    loader->getAvatars({"1"}, [&](const std::string&) { ++calls; }, 64);
    GroupAvatarLoader::Cell after;
    ASSERT_TRUE(loader->CellOf("1_avatar_64", after));
    EXPECT_EQ(before.column, after.column);
    EXPECT_EQ(before.row, after.row);
    EXPECT_EQ(loader->TakenCellCount(), 64);
    // Full: user 2, least recently used now, gives its cell to user 65.
    GroupAvatarLoader::Cell second;
    ASSERT_TRUE(loader->CellOf("2_avatar_64", second));
    bool drawn = false;
    loader->getAvatars({"65"}, [&](const std::string& region) { drawn = drawn || region == "65_avatar_64"; }, 64);
    ASSERT_TRUE(testsupport::pollUntil([&] { return drawn; }));
    GroupAvatarLoader::Cell taken;
    ASSERT_TRUE(loader->CellOf("65_avatar_64", taken));
    EXPECT_EQ(taken.column, second.column);
    EXPECT_EQ(taken.row, second.row);
    EXPECT_FALSE(loader->CellOf("2_avatar_64", second));
    EXPECT_EQ(loader->texture_atlas->texture("2_avatar_64"), nullptr);
    EXPECT_EQ(loader->TakenCellCount(), 64);
    // The whole atlas, a quarter of its size, for a person to look at.
    screen->stage()->removeChildren();
    auto atlas = engine::Image::create(loader->RenderTextureInstance());
    atlas->setScaleX(0.25f);
    atlas->setScaleY(0.25f);
    screen->stage()->addChild(atlas);
    screen->renderFrame();
    screen->savePng("friends_picture_atlas_full");
}

TEST_F(RemotePicturesTest, SmallSideFillsColumnZeroFirstAndExtraCellsComeBeforeIt)
{
    const auto plain = GroupAvatarLoader::Create();
    const auto withExtras = GroupAvatarLoader::Create(true);
    std::vector<std::string> order;
    plain->getAvatars({"11", "12"}, [&](const std::string& region) { order.push_back(region); });
    withExtras->getAvatars({"11"}, [](const std::string&) {});
    ASSERT_TRUE(testsupport::pollUntil([&] { return order.size() == 2; }));
    GroupAvatarLoader::Cell cell;
    ASSERT_TRUE(plain->CellOf(order[0], cell));
    EXPECT_EQ(cell.column, 0);
    EXPECT_EQ(cell.row, 0);
    ASSERT_TRUE(plain->CellOf(order[1], cell));
    EXPECT_EQ(cell.column, 0);
    EXPECT_EQ(cell.row, 1);
    ASSERT_TRUE(withExtras->CellOf("11_avatar", cell));
    EXPECT_EQ(cell.row, 3);
    // A picture 100 pixels wide fills a 32 pixel cell.
    EXPECT_FLOAT_EQ(plain->texture_atlas->texture("11_avatar")->width(), 32);
}

TEST_F(RemotePicturesTest, ALostContextRedrawsEverythingTwoMenuSecondsLater)
{
    const auto loader = GroupAvatarLoader::Create(false, 64);
    std::vector<std::string> got;
    loader->getAvatars({"1001", "1002"}, [&](const std::string& region) { got.push_back(region); }, 64);
    ASSERT_TRUE(testsupport::pollUntil([&] { return got.size() == 2; }));
    got.clear();
    engine::Gpu::instance().loseContext();
    engine::Gpu::instance().restoreContext();
    zestrel::test::SteppedClock frames(menuClock);
    frames.seconds(1.9);
    EXPECT_TRUE(got.empty());
    frames.seconds(0.2);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, std::vector<std::string>({"1001_avatar_64", "1002_avatar_64"}));
    EXPECT_EQ(pictures.Asked("1001"), 1);
    const std::uint32_t expected = 0xFF000000u | (1002u * 2654435761u & 0xFFFFFFu);
    EXPECT_TRUE(zestrel::test::colorNear(RegionColour(*loader, "1002_avatar_64"), expected, 3));
    // A deleted loader draws nothing more.
    loader->Delete();
    loader->getAvatars({"1001"}, [&](const std::string& region) { got.push_back(region); }, 64);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(RemotePicturesTest, AddressesTakePlayersAndGuestsIdsAndPicturesOnlyAsPngOrJpeg)
{
    struct Id {
        const char* id;
        bool taken;
    };
    // Players' and guests' ids are one path segment; anything else never reaches the address.
    for (const Id c : {Id{"1001", true}, Id{"-1", true}, Id{"-123456789012", true}, Id{"12/34", false},
             Id{"12%2F", false}, Id{"", false}, Id{"-", false}, Id{"--12", false}, Id{"1-2", false},
             Id{"-12-", false}, Id{"-..", false}, Id{"-1 2", false}, Id{" 12", false}}) {
        const std::string expected = c.taken ? pictures.server.url("/" + std::string(c.id) + "/picture?width=64&height=64") : "";
        EXPECT_EQ(GroupAvatarLoader::PictureAddress(c.id, 64), expected) << '"' << c.id << '"';
    }
    GroupAvatarLoader::SetInvitableFriendUrl([](const std::string& id) { return "https://pictures.example/" + id + ".png"; });
    EXPECT_EQ(GroupAvatarLoader::PictureAddress("AbC1", 32), "https://pictures.example/AbC1.png");
    GroupAvatarLoader::SetInvitableFriendUrl(nullptr);
    EXPECT_EQ(GroupAvatarLoader::PictureAddress("AbC1", 32), "");
    EXPECT_EQ(GroupAvatarLoader::AvatarRegionKey("7", 32), "7_avatar");
    EXPECT_EQ(GroupAvatarLoader::AvatarRegionKey("7", 48), "7_avatar");

    EXPECT_EQ(Asset::PictureRefusal(PngBytes(8, 8, 0xFFFFFFFF)), "");
    EXPECT_NE(Asset::PictureRefusal("GIF89a\x01\x00\x01\x00"), "");
    std::string huge = PngBytes(8, 8, 0xFFFFFFFF);
    huge[16] = 0, huge[17] = 0, huge[18] = 0x40, huge[19] = 0; // 16384 pixels wide
    EXPECT_NE(Asset::PictureRefusal(huge), "");
    EXPECT_NE(Asset::PictureRefusal(std::string(Asset::MAX_PICTURE_BYTES + 1, '\x89')), "");
    const std::string jpeg("\xff\xd8\xff\xe0\x00\x04xx\xff\xc0\x00\x11\x08\x00\x20\x00\x40\x03", 19);
    EXPECT_EQ(Asset::PictureRefusal(jpeg), "");
    const engine::Bitmap scaled = BitmapRoutines::scaleBitmapData(engine::Bitmap(100, 50), -0.64);
    EXPECT_EQ(scaled.width(), 64);
    EXPECT_EQ(scaled.height(), 32);
    EXPECT_EQ(BitmapRoutines::scaleBitmapData(engine::Bitmap(1, 1), 0.1).width(), 1);

    // A numeric id with other characters asks the server nothing.
    const auto loader = GroupAvatarLoader::Create();
    loader->getAvatars({"12/../34"}, [](const std::string&) {});
    testsupport::pollFor(0.1);
    EXPECT_TRUE(pictures.server.requests().empty());
}

} // namespace
