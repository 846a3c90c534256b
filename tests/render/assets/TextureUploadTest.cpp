#include "support/OffscreenStage.h"

#include "engine/assets/AssetManager.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/render/Gpu.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;
using engine::AssetManager;
using engine::Bitmap;
using engine::Texture;
using zestrel::test::OffscreenStage;

namespace {

fs::path testDir()
{
    const fs::path dir = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "texture-upload" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    return dir;
}

std::vector<std::uint8_t> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> pngBytes(const Bitmap& bitmap, const fs::path& path)
{
    bitmap.savePng(path.string());
    return fileBytes(path);
}

// Each colour value (0-255) under each alpha (0-255), one pixel each.
Bitmap EveryColourUnderEveryAlpha()
{
    Bitmap every(256, 256);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            every.setPixel(c, a, std::uint32_t(a) << 24 | std::uint32_t(c) << 16 | std::uint32_t(255 - c) << 8 |
                                     std::uint32_t(c ^ a));
    return every;
}

// Two opaque colours, of a width whose rows a padded RGB surface pads.
Bitmap OpaqueSample()
{
    Bitmap opaque(33, 7, 0xFF102030);
    opaque.fillRect(3, 1, 20, 4, 0xFFF0E0D0);
    return opaque;
}

} // namespace

// Every colour value under every alpha: the upload form is the same premultiplied bytes the
// bitmap gives, and a picture with no see-through pixel goes up as RGB with its colours.
TEST(TextureUpload, DecodedPixelsArePremultipliedExactlyAndOpaqueOnesLoseAlpha)
{
    const fs::path dir = testDir();
    const Bitmap every = EveryColourUnderEveryAlpha();
    const Bitmap opaque = OpaqueSample();
    struct Case {
        const char* name;
        const Bitmap& bitmap;
        GLenum format;
    };
    for (const Case& test : {Case{"every", every, GL_RGBA}, Case{"opaque", opaque, GL_RGB}}) {
        SCOPED_TRACE(test.name);
        const auto bytes = pngBytes(test.bitmap, dir / (std::string(test.name) + ".png"));
        const Texture::Pixels pixels = Texture::decodeForUpload(bytes.data(), bytes.size(), test.name);
        ASSERT_EQ(pixels.format, test.format);
        ASSERT_EQ(pixels.width, test.bitmap.width());
        ASSERT_EQ(pixels.height, test.bitmap.height());
        std::vector<std::uint8_t> expected;
        test.bitmap.toPremultipliedRgba(expected);
        const int channels = test.format == GL_RGB ? 3 : 4;
        std::size_t mismatches = 0;
        for (std::size_t i = 0; i < std::size_t(pixels.width) * std::size_t(pixels.height); ++i)
            for (int k = 0; k < channels; ++k)
                mismatches += pixels.data[i * std::size_t(channels) + std::size_t(k)] != expected[i * 4 + std::size_t(k)];
        EXPECT_EQ(mismatches, 0u);
    }
    const std::vector<std::uint8_t> junk{'n', 'o', 'p', 'e'};
    try {
        Texture::decodeForUpload(junk.data(), junk.size(), "Menu/junk.png");
        FAIL() << "junk decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Menu/junk.png"), std::string::npos);
    }
}

// A JPEG and an opaque PNG go up as three bytes a pixel and draw as they did; a picture with
// alpha keeps four; the device's count follows uploads and frees.
TEST(TextureUpload, OpaqueArtTakesThreeBytesAPixelAndDrawsTheSame)
{
    OffscreenStage screen(64, 32, 0x000000);
    const fs::path dir = testDir();
    Bitmap art(30, 18, 0xFF4080C0);
    art.fillRect(0, 0, 15, 18, 0xFFC08040);
    art.savePng((dir / "art.png").string());
    {
        // The same art as a JPEG of odd width, whose rows the decoder pads.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 31, 18, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x40, 0x80, 0xC0));
        ASSERT_EQ(IMG_SaveJPG(surface, (dir / "art.jpg").string().c_str(), 100), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    Bitmap seeThrough(10, 10, 0x80FF0000);
    seeThrough.savePng((dir / "glass.png").string());

    engine::Gpu& gpu = engine::Gpu::instance();
    const std::size_t before = gpu.textureBytes();
    struct Case {
        const char* file;
        std::size_t bytes;
    };
    for (const Case& test : {Case{"art.png", 30 * 18 * 3}, Case{"art.jpg", 31 * 18 * 3}, Case{"glass.png", 10 * 10 * 4}}) {
        SCOPED_TRACE(test.file);
        auto texture = Texture::fromFile((dir / test.file).string());
        EXPECT_EQ(gpu.textureBytes() - before, test.bytes);
        auto image = engine::Image::create(texture);
        screen.stage()->addChild(image);
        screen.renderFrame();
        if (std::string(test.file) == "glass.png") {
            // Half-transparent red over black: premultiplied, so half red.
            EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(5, 5), 0xFF800000, 2));
        } else {
            EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(25, 9), 0xFF4080C0, 3));
            EXPECT_EQ(screen.pixel(25, 9) >> 24, 0xFFu);
        }
        image->removeFromParent();
        image.reset();
        texture.reset();
        EXPECT_EQ(gpu.textureBytes(), before);
    }
    // A lost context brings opaque art back as it was.
    auto texture = Texture::fromFile((dir / "art.png").string());
    auto image = engine::Image::create(texture);
    screen.stage()->addChild(image);
    gpu.rebuildContext();
    EXPECT_EQ(gpu.textureBytes() - before, 30u * 18u * 3u);
    screen.renderFrame();
    screen.savePng("texture_upload_opaque_after_context_loss");
    EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(5, 9), 0xFFC08040, 3));
    EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(25, 9), 0xFF4080C0, 3));
}

// Mip levels are made on the CPU, not by GL: a two by two checker's level 1 is its mean
// and draws so when halved, and every level of pictures of several shapes (three and four
// bytes a texel, rows padded or not, a side of 1) is the one the driver would have made, so
// that what is drawn minified looks as it did.
TEST(TextureUpload, MipLevelsMadeOnTheCpuAreTheDriversOwn)
{
    OffscreenStage screen(4, 4, 0x000000);
    const fs::path dir = testDir();
    Bitmap checker(2, 2, 0xFFFF0000);
    checker.setPixel(1, 0, 0xFF0000FF);
    checker.setPixel(0, 1, 0xFF0000FF);
    auto texture = Texture::fromBytes(pngBytes(checker, dir / "checker.png"), 1.0f, true);
    ASSERT_TRUE(texture->hasMipLevels());
    EXPECT_EQ(texture->storageBytes(), (4u + 1u) * 3u);
    auto image = engine::Image::create(texture);
    image->setScale(0.5f);
    screen.stage()->addChild(image);
    screen.renderFrame();
    EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(0, 0), 0xFF800080, 1)) << std::hex << screen.pixel(0, 0);
    const std::vector<std::uint8_t> odd(3 * 2 * 4, 0x80);
    EXPECT_TRUE(Texture::makeMipLevels(odd.data(), 3, 2, 4).empty()); // GL ES 2 has none for it

    if (!std::strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_OES_fbo_render_mipmap"))
        GTEST_SKIP() << "the driver cannot show its mip levels";
    std::mt19937 random(7);
    struct Shape {
        int width, height, channels, alignment;
    };
    for (const Shape shape : {Shape{64, 32, 4, 1}, Shape{8, 64, 4, 1}, Shape{32, 16, 3, 1}, Shape{2, 8, 3, 4}, Shape{1, 16, 3, 1}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + "x" + std::to_string(shape.channels));
        const std::size_t pitch = (std::size_t(shape.width * shape.channels) + std::size_t(shape.alignment) - 1) /
                                  std::size_t(shape.alignment) * std::size_t(shape.alignment);
        std::vector<std::uint8_t> pixels(pitch * std::size_t(shape.height));
        for (auto& byte : pixels)
            byte = std::uint8_t(random());
        const GLenum format = shape.channels == 4 ? GL_RGBA : GL_RGB;
        GLuint name = 0, framebuffer = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, shape.alignment);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), shape.width, shape.height, 0, format, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glGenerateMipmap(GL_TEXTURE_2D);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        const std::vector<std::uint8_t> made =
            Texture::makeMipLevels(pixels.data(), shape.width, shape.height, shape.channels, shape.alignment);
        std::size_t at = 0, differing = 0;
        for (int level = 1, w = shape.width, h = shape.height; w > 1 || h > 1; ++level) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, level);
            std::vector<std::uint8_t> driver(std::size_t(w * h) * 4);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
            for (std::size_t i = 0; i < std::size_t(w * h); ++i)
                for (std::size_t k = 0; k < std::size_t(shape.channels); ++k)
                    differing += at + i * std::size_t(shape.channels) + k >= made.size() ||
                                 made[at + i * std::size_t(shape.channels) + k] != driver[i * 4 + k];
            at += std::size_t(w * h * shape.channels);
        }
        EXPECT_EQ(at, made.size());
        EXPECT_EQ(differing, 0u);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &name);
    }
}

// Many pictures at once, decoded side by side on the workers: each lands under its own
// name with its own size, in queue order (a later file of a name replaces the earlier),
// and a load dropped half-way leaves nothing running behind.
TEST(TextureUpload, ManyPicturesDecodedAheadArriveInQueueOrder)
{
    OffscreenStage screen(16, 16);
    const fs::path dir = testDir();
    std::vector<std::string> files;
    for (int i = 0; i < 24; ++i) {
        const std::string file = "p" + std::to_string(i) + ".png";
        Bitmap(4 + i, 3 + i % 5, i % 2 ? 0xFF00FF00 : 0x7F0000FF).savePng((dir / file).string());
        files.push_back(file);
    }
    fs::create_directories(dir / "later");
    Bitmap(50, 2, 0xFFFFFFFF).savePng((dir / "later/p3.png").string());
    files.push_back("later/p3.png");

    auto assets = AssetManager::create(1.0f);
    assets->setBaseFolder(dir.string());
    assets->enqueue(files);
    std::vector<double> progress;
    assets->loadQueue([&](double ratio) { progress.push_back(ratio); });
    for (int frame = 0; frame < 100 && (progress.empty() || progress.back() < 1.0); ++frame)
        assets->poll();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const auto texture = assets->getTexture("p" + std::to_string(i));
        ASSERT_TRUE(texture);
        EXPECT_FLOAT_EQ(texture->width(), i == 3 ? 50.0f : float(4 + i));
        EXPECT_FLOAT_EQ(texture->height(), i == 3 ? 2.0f : float(3 + i % 5));
    }

    // Dropped after one frame, then the manager goes: the workers' jobs finish or are dropped.
    auto dropped = AssetManager::create(1.0f);
    dropped->setBaseFolder(dir.string());
    dropped->enqueue(files);
    bool called = false;
    dropped->loadQueue([&](double) { called = true; });
    dropped->poll();
    called = false;
    dropped->purgeQueue();
    dropped->poll();
    EXPECT_FALSE(called);
    EXPECT_FALSE(dropped->getTexture("p23"));
    dropped.reset();
}

// A manager told how large its pictures are drawn leaves out the top mip levels that no
// such draw reads: the picture keeps its size in points, takes a level's storage less, and
// draws the very same pixels at every size up to that one, after a lost context too.
TEST(TextureUpload, PicturesDrawnSmallLeaveOutTheLevelsNoDrawReads)
{
    struct Levels {
        int width, height;
        float drawnWidth, drawnHeight;
        int neverRead;
    };
    for (const Levels c : {Levels{1024, 512, 435.2f, 217.6f, 1}, Levels{1024, 512, 512, 256, 1}, Levels{1024, 512, 513, 100, 0},
             Levels{1024, 512, 100, 50, 3}, Levels{1024, 512, 0, 0, 0}, Levels{1000, 500, 100, 50, 0}, Levels{2, 2, 0.5f, 0.5f, 1}})
        EXPECT_EQ(Texture::levelsNeverRead(c.width, c.height, c.drawnWidth, c.drawnHeight), c.neverRead)
            << c.width << "x" << c.height << " drawn " << c.drawnWidth << "x" << c.drawnHeight;

    OffscreenStage screen(80, 40, 0x000000);
    const fs::path dir = testDir();
    std::mt19937 random(11);
    Bitmap noise(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, 0xFF000000u | (std::uint32_t(random()) & 0xFFFFFFu));
    noise.savePng((dir / "noise.png").string());
    const auto load = [&](float drawnWidth, float drawnHeight) {
        auto assets = AssetManager::create(2.0f, true);
        assets->setBaseFolder(dir.string());
        assets->setLargestDrawnSize(drawnWidth, drawnHeight);
        assets->enqueue("noise.png");
        bool done = false;
        assets->loadQueue([&](double ratio) { done = ratio >= 1; });
        for (int frame = 0; frame < 100 && !done; ++frame)
            assets->poll();
        return assets->getTexture("noise");
    };
    const auto full = load(0, 0);
    const auto small = load(24, 12);
    ASSERT_TRUE(full && small);
    EXPECT_FLOAT_EQ(small->width(), full->width());
    EXPECT_FLOAT_EQ(small->height(), full->height());
    EXPECT_EQ(small->storageWidth(), 32);
    EXPECT_EQ(small->storageBytes(), full->storageBytes() - 64u * 32u * 3u);

    const auto drawn = [&](const std::shared_ptr<Texture>& texture, float scale, const char* name) {
        auto image = engine::Image::create(texture);
        image->setScale(scale);
        image->setX(1.5f);
        screen.stage()->addChild(image);
        screen.renderFrame();
        screen.savePng(name);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                pixels.push_back(screen.pixel(x, y));
        image->removeFromParent();
        return pixels;
    };
    // 32 by 16 points from 64 by 32 pixels: drawn 32 pixels wide or less, level 0 is unread.
    for (const float scale : {1.0f, 0.75f, 0.5f, 0.3f}) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(drawn(small, scale, "texture_upload_small_levels"), drawn(full, scale, "texture_upload_all_levels"));
    }
    // Drawn larger than it was told, the left-out level shows: the check above can fail.
    EXPECT_NE(drawn(small, 2.0f, "texture_upload_small_levels_magnified"), drawn(full, 2.0f, "texture_upload_all_levels_magnified"));

    engine::Gpu::instance().rebuildContext();
    EXPECT_EQ(small->storageWidth(), 32);
    EXPECT_EQ(drawn(small, 0.75f, "texture_upload_small_levels_restored"), drawn(full, 0.75f, "texture_upload_all_levels_restored"));
}

// A run that skips pixel work keeps every picture's size from its file's header alone, PNG
// and JPEG, its atlas regions too, and puts nothing on the GPU; bytes of neither kind are
// refused with the file named, as a decode refuses them.
TEST(TextureUpload, SkippedPixelsKeepEachPicturesSizeAndRegionsAndUploadNothing)
{
    OffscreenStage screen(16, 16);
    const fs::path dir = testDir();
    Bitmap(37, 21, 0x80FF0000).savePng((dir / "sheet.png").string());
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 45, 19, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(photo);
    SDL_FillRect(photo, nullptr, SDL_MapRGB(photo->format, 30, 200, 90));
    ASSERT_EQ(IMG_SaveJPG(photo, (dir / "photo.jpg").string().c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(photo);
    std::ofstream(dir / "sheet.xml") << "<TextureAtlas imagePath=\"sheet.png\"><SubTexture name=\"leaf\" x=\"3\" y=\"4\""
                                        " width=\"10\" height=\"11\"/></TextureAtlas>";

    struct Skipping {
        Skipping() { Texture::setPixelsSkipped(true); }
        ~Skipping() { Texture::setPixelsSkipped(false); }
    } skipping;
    const std::size_t before = engine::Gpu::instance().textureBytes();
    auto assets = AssetManager::create(2.0f);
    assets->setBaseFolder(dir.string());
    assets->enqueue({"sheet.png", "sheet.xml", "photo.jpg"});
    bool done = false;
    assets->loadQueue([&](double ratio) { done = ratio >= 1.0; });
    for (int frame = 0; frame < 100 && !done; ++frame)
        assets->poll();
    ASSERT_TRUE(done);
    const auto photoTexture = assets->getTexture("photo");
    ASSERT_TRUE(photoTexture);
    EXPECT_FLOAT_EQ(photoTexture->width(), 22.5f);
    EXPECT_FLOAT_EQ(photoTexture->height(), 9.5f);
    const auto leaf = assets->getTexture("leaf");
    ASSERT_TRUE(leaf);
    EXPECT_FLOAT_EQ(leaf->width(), 5.0f);
    EXPECT_FLOAT_EQ(leaf->height(), 5.5f);
    EXPECT_EQ(engine::Gpu::instance().textureBytes(), before) << "pixels went up";
    // An image of a skipped texture still lays out at its size.
    const auto image = engine::Image::create(leaf);
    EXPECT_FLOAT_EQ(image->width(), 5.0f);

    const std::vector<std::uint8_t> png = fileBytes(dir / "sheet.png");
    EXPECT_EQ(Texture::headerSize(png.data(), png.size(), "sheet"), std::make_pair(37, 21));
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + 20);
    const std::uint8_t junk[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto& [bytes, size] : {std::pair{cut.data(), cut.size()}, std::pair{junk, sizeof junk}}) {
        try {
            Texture::decodeForUpload(bytes, size, "bad.png");
            ADD_FAILURE() << "no size should come of these bytes";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("bad.png"), std::string::npos) << error.what();
        }
    }
}

// The asset pipeline's sheets are the very pixels the PNG decode gave: every colour under
// every alpha, and an opaque sheet as RGB. A sheet's bytes are taken only from a packaged
// ".zpx" file, and broken ones are refused with the file named.
TEST(TextureUpload, APackagedSheetDecodesToThePixelsOfItsPng)
{
    OffscreenStage screen(16, 16);
    const fs::path dir = testDir();
    const Bitmap every = EveryColourUnderEveryAlpha();
    const Bitmap opaque = OpaqueSample();
    for (const auto& [name, bitmap] : {std::pair<std::string, const Bitmap*>{"every", &every}, {"opaque", &opaque}}) {
        SCOPED_TRACE(name);
        const fs::path png = dir / (name + ".png"), sheet = dir / (name + ".zpx");
        bitmap->savePng(png.string());
        // The pipeline's own encoder, as the asset build runs it.
        const std::string command = "/usr/bin/python3 -c \"import sys; sys.path.insert(0, '" ZESTREL_SOURCE_DIR "/tools'); "
                                    "from pipeline import art; from PIL import Image; "
                                    "open(sys.argv[2], 'wb').write(art.encode_sheet(Image.open(sys.argv[1]).convert('RGBA')))\" '" +
                                    png.string() + "' '" + sheet.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::vector<std::uint8_t> pngBytes = fileBytes(png), sheetBytes = fileBytes(sheet);
        const Texture::Pixels fromPng = Texture::decodeForUpload(pngBytes.data(), pngBytes.size(), png.string());
        const Texture::Pixels fromSheet = Texture::decodeForUpload(sheetBytes.data(), sheetBytes.size(), sheet.string());
        ASSERT_EQ(fromSheet.width, fromPng.width);
        ASSERT_EQ(fromSheet.height, fromPng.height);
        EXPECT_EQ(fromSheet.format, fromPng.format);
        EXPECT_EQ(fromSheet.format, name == "opaque" ? GLenum(GL_RGB) : GLenum(GL_RGBA));
        const std::size_t bytes = std::size_t(fromPng.width) * std::size_t(fromPng.height) * (fromPng.format == GL_RGB ? 3 : 4);
        ASSERT_EQ(fromPng.alignment, 1);
        EXPECT_EQ(std::memcmp(fromSheet.data, fromPng.data, bytes), 0) << "the sheet's pixels are not the PNG's";
        EXPECT_EQ(Texture::headerSize(sheetBytes.data(), sheetBytes.size(), sheet.string()),
                  std::make_pair(fromPng.width, fromPng.height));

        // Cut short, a wrong count of channels, a damaged frame, or a sheet under another name.
        std::vector<std::uint8_t> cut(sheetBytes.begin(), sheetBytes.end() - 9);
        std::vector<std::uint8_t> channels = sheetBytes;
        channels[12] = 2;
        std::vector<std::uint8_t> damaged = sheetBytes;
        damaged[damaged.size() / 2] ^= 0x5A;
        damaged[damaged.size() / 2 + 1] ^= 0xA5;
        const struct {
            const std::vector<std::uint8_t>* bytes;
            std::string as;
        } refused[] = {{&cut, "cut.zpx"}, {&channels, "channels.zpx"}, {&damaged, "damaged.zpx"}, {&sheetBytes, "renamed.png"}};
        for (const auto& bad : refused) {
            try {
                const Texture::Pixels pixels = Texture::decodeForUpload(bad.bytes->data(), bad.bytes->size(), bad.as);
                // A damaged frame that still decodes to the right size must at least differ.
                EXPECT_EQ(bad.as, "damaged.zpx") << "no pixels should come of " << bad.as;
                EXPECT_NE(std::memcmp(pixels.data, fromPng.data, bytes), 0);
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(bad.as), std::string::npos) << error.what();
            }
        }
    }
}
