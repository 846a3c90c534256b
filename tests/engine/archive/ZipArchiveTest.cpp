/*
 * Writes archives with ZipWriter, reads them back through ZipArchive from a file and from memory,
 * and unpacks them to disk. Hostile entries come from rawArchive(), which talks to libzip itself.
 * Each test works in its own emptied folder under the test output directory, and failures are
 * checked both by result and by the error text or log lines.
 */
#include "engine/archive/ZipArchive.h"
#include "engine/archive/ZipWriter.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using engine::ZipArchive;
using engine::ZipWriter;

namespace {

// Emptied first, so that checks for absent files are not misled by an earlier run.
fs::path freshFolder(const std::string& name)
{
    const fs::path dir = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "zip" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty content also
// fails when the file is missing.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An archive made with libzip directly, so it can hold what our writer never makes.
struct RawEntry {
    std::string name;
    std::string data;
    bool link = false;
};
// Builds the archive in a growable libzip memory buffer and returns its bytes. The order matters:
// the entries are compressed into the buffer only by zip_close(), so it can be measured and read
// only after that.
std::string rawArchive(const std::vector<RawEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // The archive takes over the buffer source and releases it in zip_close(). This extra
    // reference keeps the buffer alive for the reading below and is given back by
    // zip_source_free().
    zip_source_keep(buffer);
    for (const RawEntry& e : entries) {
        // The last argument 0 leaves ownership of the data with the caller. libzip reads it at
        // zip_close(), so `entries` must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
        const zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << e.name;
        // Zip keeps the Unix file mode in the upper 16 bits of the external attributes. The link
        // type there turns the entry into a symbolic link, with its data as the link's target.
        if (e.link)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    zip_close(zip);
    zip_stat_t stat;
    zip_source_stat(buffer, &stat);
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

} // namespace

TEST(ZipArchive, WriteThenReadBackFromFileAndMemory)
{
    const fs::path dir = freshFolder("roundtrip");
    std::string big(200000, 'a'); // compresses well under deflate
    // Holds each byte value twice, zero included, so text handling or a stop at a zero byte would
    // show up.
    std::string binary;
    for (int i = 0; i < 512; ++i)
        binary += static_cast<char>(i & 0xff);
    ZipWriter writer;
    writer.add("levels/level_1.xml", "<Level/>");
    writer.add("big.txt", big);
    writer.add("bin.dat", binary);
    writer.add("levels/level_1.xml", "<Level id=\"1\"/>"); // same name replaces
    const fs::path file = dir / "out.zip";
    std::string error;
    ASSERT_TRUE(writer.writeFile(file.string(), &error)) << error;
    // The big entry alone is 200000 bytes, so a file below 20000 shows that entries are really
    // compressed.
    EXPECT_LT(fs::file_size(file), 20000u);
    for (const auto& entry : fs::directory_iterator(dir)) // no temporary file left behind
        EXPECT_EQ(entry.path().filename(), "out.zip");

    auto fromFile = ZipArchive::openFile(file.string(), &error);
    ASSERT_TRUE(fromFile) << error;
    auto fromMemory = ZipArchive::openMemory(slurp(file), &error);
    ASSERT_TRUE(fromMemory) << error;
    for (ZipArchive* archive : {fromFile.get(), fromMemory.get()}) {
        // The replaced entry keeps its first place and appears once; names come in the order they
        // were added.
        EXPECT_EQ(archive->names(), (std::vector<std::string>{"levels/level_1.xml", "big.txt", "bin.dat"}));
        EXPECT_EQ(archive->read("levels/level_1.xml"), "<Level id=\"1\"/>");
        EXPECT_EQ(archive->read("big.txt"), big);
        EXPECT_EQ(archive->read("bin.dat"), binary);
        EXPECT_FALSE(archive->read("missing.xml").has_value());
        EXPECT_TRUE(archive->contains("bin.dat"));
        EXPECT_FALSE(archive->contains("bin"));
    }

    // The folder "x" does not exist yet; extraction creates it and the "levels" folder inside.
    const auto result = fromMemory->extractTo((dir / "x").string());
    EXPECT_EQ(result.extracted, 3);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(slurp(dir / "x/levels/level_1.xml"), "<Level id=\"1\"/>");
    EXPECT_EQ(slurp(dir / "x/bin.dat"), binary);

    // An empty archive is still a valid archive.
    auto empty = ZipArchive::openMemory(ZipWriter().toBytes(&error), &error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->names().empty());
}

TEST(ZipArchive, BadInputGivesAClearError)
{
    std::string error;
    EXPECT_FALSE(ZipArchive::openMemory("not a zip at all", &error));
    // With no path to name, the message says that the archive came from memory.
    EXPECT_NE(error.find("memory"), std::string::npos) << error;
    EXPECT_FALSE(ZipArchive::openFile("/nonexistent/levels.zip", &error));
    EXPECT_NE(error.find("/nonexistent/levels.zip"), std::string::npos) << error;

    // A failed write leaves the old file as it was.
    const fs::path dir = freshFolder("keep");
    ZipWriter writer;
    writer.add("a", "1");
    ASSERT_TRUE(writer.writeFile((dir / "a.zip").string()));
    const std::string before = slurp(dir / "a.zip");
    fs::create_directories(dir / "blocked.zip" / "inner"); // a folder cannot be replaced by a file
    EXPECT_FALSE(writer.writeFile((dir / "blocked.zip").string(), &error));
    EXPECT_EQ(slurp(dir / "a.zip"), before);
}

TEST(ZipArchive, ExtractionRefusesEscapingEntriesAndLinks)
{
    const fs::path dir = freshFolder("evil");
    const fs::path target = dir / "target";
    // An absolute name that points beside the target, inside the build tree.
    const std::string outsidePath = (dir / "outside.txt").string();
    std::vector<std::string> logged;
    auto previous = engine::Log::setSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    // Five entries must be refused: two that climb out with "..", one of which first enters
    // "good", an absolute path, one using backslashes, and a link. "dots..name.txt" is allowed,
    // because its dots are part of a file name and not a path step of their own.
    auto archive = ZipArchive::openMemory(rawArchive({
        {"good/ok.txt", "fine"},
        {"../escape.txt", "x"},
        {"good/../../escape2.txt", "x"},
        {outsidePath, "x"},
        {"..\\windows.txt", "x"},
        {"link", "/etc/passwd", true},
        {"dots..name.txt", "allowed"},
    }));
    ASSERT_TRUE(archive);
    const auto result = archive->extractTo(target.string());
    // The sink writes to the local `logged`, so it must not stay installed after this test.
    // Putting the old one back here also keeps the single-entry calls below out of the count of
    // five.
    engine::Log::setSink(previous);

    // A refused entry does not stop the extraction: the last entry is allowed and is still written
    // after the five refusals. Any refusal makes ok() false.
    EXPECT_EQ(result.extracted, 2);
    EXPECT_EQ(result.refused, 5);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(slurp(target / "good/ok.txt"), "fine");
    // One entry at a time, as an update is unpacked over several frames.
    EXPECT_EQ(archive->extractEntry("good/ok.txt", (dir / "single").string()), ZipArchive::EntryResult::Extracted);
    EXPECT_EQ(archive->extractEntry("../escape.txt", (dir / "single").string()), ZipArchive::EntryResult::Refused);
    // An entry the archive does not have is Failed, which a caller can tell apart from one refused
    // for its name.
    EXPECT_EQ(archive->extractEntry("absent", (dir / "single").string()), ZipArchive::EntryResult::Failed);
    EXPECT_EQ(slurp(dir / "single/good/ok.txt"), "fine");
    EXPECT_FALSE(fs::exists(dir / "escape.txt"));
    EXPECT_EQ(slurp(target / "dots..name.txt"), "allowed");
    EXPECT_FALSE(fs::exists(dir / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir / "escape2.txt"));
    EXPECT_FALSE(fs::exists(outsidePath));
    EXPECT_FALSE(fs::exists(target / "link"));
    // exists() follows a link to its target, while is_symlink() looks at the entry itself and so
    // would also find a link that leads nowhere.
    EXPECT_FALSE(fs::is_symlink(target / "link"));
    // One line for each refusal, in archive order: index 0 is "../escape.txt", 2 the absolute path
    // and 4 the link.
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_NE(logged[0].find("\"../escape.txt\""), std::string::npos) << logged[0];
    EXPECT_NE(logged[2].find("absolute"), std::string::npos) << logged[2];
    EXPECT_NE(logged[4].find("link"), std::string::npos) << logged[4];
}
