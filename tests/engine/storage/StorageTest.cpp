#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/storage/FileCalls.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/StorageDirectories.h"
#include "engine/storage/StorageError.h"
#include "support/RecordDamage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::DeviceRecords;
using engine::FileStore;
using engine::StorageError;

namespace {

// Passes every call on to the system and notes those that make a write durable, naming
// files by their last part; the flush of the file named in failFlush fails.
struct WatchedCalls : engine::FileCalls {
    std::vector<std::string> log;
    std::map<int, std::string> names;
    std::string failFlush;

    int open(const char* path, int flags, mode_t mode) override
    {
        const int fd = FileCalls::open(path, flags, mode);
        if (fd >= 0)
            names[fd] = ((flags & O_DIRECTORY) ? "folder " : "") + fs::path(path).filename().string();
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override
    {
        if (log.empty() || log.back() != "write " + names[fd])
            log.push_back("write " + names[fd]);
        return FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override
    {
        log.push_back("flush " + names[fd]);
        if (names[fd] == failFlush) {
            errno = EIO;
            return -1;
        }
        return FileCalls::fsync(fd);
    }
    int close(int fd) override
    {
        names.erase(fd);
        return FileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override
    {
        log.push_back("rename " + fs::path(from).filename().string() + " " + fs::path(to).filename().string());
        return FileCalls::rename(from, to);
    }
    int unlink(const char* path) override
    {
        log.push_back("unlink " + fs::path(path).filename().string());
        return FileCalls::unlink(path);
    }
};

// A fresh scratch folder per test, standing in for the application storage, and the log
// lines written meanwhile.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test inside the build tree: ctest runs them side by side.
        scratch_ = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "storage" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        engine::StorageDirectories::setApplicationStorageDirectory(scratch_ / "storage");
        previousSink_ = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Error)
                errors_.push_back(line);
            if (level == engine::Log::Level::Warning)
                warnings_.push_back(line);
        });
    }
    void TearDown() override
    {
        engine::FileCalls::install(nullptr);
        engine::Log::setSink(previousSink_);
        engine::StorageDirectories::setApplicationStorageDirectory({});
        fs::remove_all(scratch_);
    }
    static std::string slurp(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Every file below a folder, relative to it.
    static std::vector<std::string> listing(const fs::path& root)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            names.push_back(fs::relative(entry.path(), root).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path scratch_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    engine::Log::Sink previousSink_;
};

} // namespace

TEST_F(StorageTest, RecordsRoundTripAndStaySeparate)
{
    auto records = DeviceRecords::forApplication();
    EXPECT_EQ(records.directory(), scratch_ / "storage" / "records");
    EXPECT_FALSE(records.read("inviteShownOn").has_value());

    const nlohmann::json value = {{"ids", {{{"fb_id", "17"}, {"registered", true}}}}, {"ts", 1.5e12}, {"name", "Zoë"}};
    records.write("inviteShownOn", value);
    records.write("inviteShownOn42", {{"a", 1}});
    EXPECT_EQ(records.read("inviteShownOn"), value);
    EXPECT_EQ(records.read("inviteShownOn42"), (nlohmann::json{{"a", 1}}));

    // A new value replaces the old one; deleting makes the record absent again.
    records.write("inviteShownOn", nlohmann::json::array({1, 2}));
    EXPECT_EQ(records.read("inviteShownOn"), nlohmann::json::array({1, 2}));
    EXPECT_TRUE(records.remove("inviteShownOn"));
    EXPECT_FALSE(records.read("inviteShownOn").has_value());
    EXPECT_FALSE(records.remove("inviteShownOn"));
    EXPECT_TRUE(records.read("inviteShownOn42").has_value());

    // Another instance over the same folder (the next run) reads what was stored.
    EXPECT_EQ(DeviceRecords(scratch_ / "storage" / "records").read("inviteShownOn42"), (nlohmann::json{{"a", 1}}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StorageTest, RecordNamesNeverLeaveTheRecordsFolder)
{
    auto records = DeviceRecords::forApplication();
    const std::vector<std::string> names = {"../x", "..", ".", "a/b", "/etc/passwd", "a\\b", std::string("nul\0x", 5), "~x"};
    for (const auto& name : names) {
        records.write(name, {{"name", name}});
        EXPECT_EQ(records.fileFor(name).parent_path(), records.directory()) << name;
        EXPECT_EQ(records.read(name), (nlohmann::json{{"name", name}})) << name;
    }
    // Nothing but the records' own files exists, all directly in the records folder.
    const auto files = listing(scratch_);
    EXPECT_EQ(files.size(), 2 + names.size()) << "storage, storage/records and one file per record";
    for (const auto& file : files)
        EXPECT_TRUE(file == "storage" || file.rfind("storage/records", 0) == 0) << file;
    EXPECT_EQ(DeviceRecords::encodeName("../x"), "%2E%2E%2Fx");
    EXPECT_EQ(DeviceRecords::encodeName("user_registered_12-a"), "user_registered_12-a");

    EXPECT_THROW(records.write("", 1), StorageError);
    EXPECT_THROW(records.write(std::string(300, 'a'), 1), StorageError);
}

TEST_F(StorageTest, CrashBeforeTheRenameLeavesTheOldRecordReadable)
{
    auto records = DeviceRecords::forApplication();
    records.write("userInfoSharedObject7", {{"level", 12}});
    const fs::path file = records.fileFor("userInfoSharedObject7");

    // What a crash between writing the temporary file and renaming it leaves behind.
    const fs::path temporary = AtomicFile::temporaryPath(file);
    EXPECT_EQ(temporary.parent_path(), file.parent_path()) << "the temporary file sits in the same folder";
    std::ofstream(temporary, std::ios::binary) << "{\"level\": 1";
    ASSERT_TRUE(fs::exists(temporary));

    EXPECT_EQ(records.read("userInfoSharedObject7"), (nlohmann::json{{"level", 12}}));
    // The next write replaces the leftover and leaves no temporary file behind.
    records.write("userInfoSharedObject7", {{"level", 13}});
    EXPECT_EQ(records.read("userInfoSharedObject7"), (nlohmann::json{{"level", 13}}));
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StorageTest, FailedWriteKeepsTheOldValue)
{
    auto records = DeviceRecords::forApplication();
    records.write("configSharedObject", {{"v", 1}});
    // A folder where the temporary file should go makes the write fail before the rename.
    fs::create_directory(AtomicFile::temporaryPath(records.fileFor("configSharedObject")));
    EXPECT_THROW(records.write("configSharedObject", {{"v", 2}}), StorageError);
    EXPECT_EQ(records.read("configSharedObject"), (nlohmann::json{{"v", 1}}));
    // Text that is not UTF-8 cannot become a record: refused, and the old value stays.
    fs::remove(AtomicFile::temporaryPath(records.fileFor("configSharedObject")));
    EXPECT_THROW(records.write("configSharedObject", {{"v", std::string("\xff\xfe")}}), StorageError);
    EXPECT_EQ(records.read("configSharedObject"), (nlohmann::json{{"v", 1}}));
}

TEST_F(StorageTest, AWriteFlushesTheFileBeforeTheRenameAndTheFolderAfterIt)
{
    const fs::path file = scratch_ / "data" / "a.json";
    fs::create_directories(file.parent_path());
    const auto calls = std::make_shared<WatchedCalls>();
    engine::FileCalls::install(calls);

    AtomicFile::write(file, std::string(1 << 16, 'x'));
    EXPECT_EQ(calls->log, (std::vector<std::string>{"write .a.json.tmp", "flush .a.json.tmp",
                              "rename .a.json.tmp a.json", "flush folder data"}));
    EXPECT_EQ(slurp(file).size(), 1u << 16);
    EXPECT_TRUE(calls->names.empty()) << "every descriptor is closed";

    calls->log.clear();
    EXPECT_TRUE(AtomicFile::remove(file));
    EXPECT_EQ(calls->log, (std::vector<std::string>{"unlink a.json", "flush folder data"}));
}

TEST_F(StorageTest, AFailedFlushIsReportedAndKeepsTheOldFile)
{
    const fs::path file = scratch_ / "a.json";
    AtomicFile::write(file, "old");
    const auto calls = std::make_shared<WatchedCalls>();
    calls->failFlush = ".a.json.tmp";
    engine::FileCalls::install(calls);

    EXPECT_THROW(AtomicFile::write(file, "new"), StorageError);
    EXPECT_EQ(slurp(file), "old");
    EXPECT_FALSE(fs::exists(AtomicFile::temporaryPath(file)));
    EXPECT_EQ(std::count(calls->log.begin(), calls->log.end(), "rename .a.json.tmp a.json"), 0);
}

// What the records' reader asks for.
static bool IsProgress(const nlohmann::json& value) { return value.is_object() && value.value("level", nlohmann::json()).is_number(); }

TEST_F(StorageTest, ADamagedRecordIsKeptAsideAndReadsAsItsPreviousCopy)
{
    const nlohmann::json earlier = {{"level", 6}, {"gold", 40}};
    const nlohmann::json latest = {{"level", 7}, {"gold", 42}};
    auto damages = testsupport::RecordDamages(latest.dump());
    damages.push_back({"a wrong-typed field", R"({"level":"seven","gold":42})"});
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        auto records = DeviceRecords::forApplication();
        const std::string name = "userInfoSharedObject-1";
        records.write(name, earlier);
        records.write(name, latest);
        const fs::path file = records.fileFor(name);
        ASSERT_EQ(slurp(records.previousFileFor(name)), earlier.dump()) << "a write keeps the good value it replaces";
        warnings_.clear();
        {
            const testsupport::DamagedFile damaged(damage, file);
            const DeviceRecords::Reading reading = records.load(name, IsProgress);
            EXPECT_EQ(reading.value, earlier) << "the previous copy stands in";
            if (damage.Unreadable()) {
                EXPECT_EQ(reading.state, DeviceRecords::Reading::State::Unreadable);
                // Never written over, and said so once however often it is read.
                EXPECT_THROW(records.write(name, {{"level", 8}}), StorageError);
                EXPECT_EQ(records.load(name, IsProgress).value, earlier);
                ASSERT_EQ(warnings_.size(), 2u) << "one for the record, one for its stand-in";
                EXPECT_NE(warnings_[0].find(file.string()), std::string::npos) << warnings_[0];
            } else {
                EXPECT_EQ(reading.state, DeviceRecords::Reading::State::Damaged);
                ASSERT_FALSE(warnings_.empty());
                EXPECT_NE(warnings_[0].find(testsupport::DamagedFile::KeptAside(file).string()), std::string::npos)
                    << warnings_[0];
                // The previous copy is the record again: later reads agree and say nothing more.
                warnings_.clear();
                EXPECT_EQ(records.load(name, IsProgress).state, DeviceRecords::Reading::State::Present);
                EXPECT_EQ(records.read(name, IsProgress), earlier);
                EXPECT_TRUE(warnings_.empty());
            }
            EXPECT_TRUE(damaged.Kept());
        }
        fs::remove_all(testsupport::DamagedFile::KeptAside(file));
        EXPECT_TRUE(records.remove(name));
        EXPECT_FALSE(fs::exists(records.previousFileFor(name)));
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StorageTest, ADamagedRecordWithoutACopyReadsAsAbsentAndEveryDamagedFileIsKept)
{
    auto records = DeviceRecords::forApplication();
    const std::string name = "offlineDataSharedObject3";
    records.write(name, {{"queue", {1, 2, 3}}});
    const fs::path file = records.fileFor(name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"queue\": [1, 2";

    const auto reading = records.load(name);
    EXPECT_EQ(reading.state, DeviceRecords::Reading::State::Damaged);
    EXPECT_FALSE(reading.value.has_value());
    EXPECT_FALSE(fs::exists(file)) << "moved out of the way of the next write";
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("offlineDataSharedObject3"), std::string::npos) << warnings_[0];

    // A second damage of the same record does not replace the first damaged copy; a write
    // over a damaged file that nobody read first keeps it aside as well.
    records.write(name, {{"queue", nlohmann::json::array()}});
    records.write(name, {{"queue", {4}}});
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "second";
    EXPECT_EQ(records.read(name), (nlohmann::json{{"queue", nlohmann::json::array()}})) << "its previous copy";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "third";
    records.write(name, {{"queue", {5}}});
    EXPECT_EQ(slurp(fs::path(file) += ".damaged"), "{\"queue\": [1, 2");
    EXPECT_EQ(slurp(fs::path(file) += ".damaged-2"), "second");
    EXPECT_EQ(slurp(fs::path(file) += ".damaged-3"), "third");
    EXPECT_EQ(records.read(name), (nlohmann::json{{"queue", {5}}}));
    EXPECT_EQ(records.names(), std::vector<std::string>{name}) << "kept and previous copies are no records";
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StorageTest, ASecretsPreviousCopyStaysTheOwnersOnlyWhenItTakesTheRecordsPlace)
{
    auto records = DeviceRecords::forApplication();
    records.write("socialClientSession", {{"access_token", "a"}}, true);
    records.write("socialClientSession", {{"access_token", "b"}}, true);
    std::ofstream(records.fileFor("socialClientSession"), std::ios::trunc) << "{\"access";
    EXPECT_EQ(records.read("socialClientSession"), (nlohmann::json{{"access_token", "a"}}));
    for (const fs::path& file : {records.fileFor("socialClientSession"), records.previousFileFor("socialClientSession")})
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << file;
}

TEST_F(StorageTest, FilesAndFolders)
{
    auto store = FileStore::applicationStorage();
    EXPECT_FALSE(store.exists("Levels/Levels_1.4.0_.zip"));
    EXPECT_FALSE(store.readFile("Levels/Levels_1.4.0_.zip").has_value());

    const std::vector<std::uint8_t> bytes = {0x50, 0x4b, 0x00, 0xff};
    store.writeFile("Levels/Levels_1.4.0_.zip", bytes); // the folder is made on the way
    EXPECT_TRUE(store.isDirectory("Levels"));
    EXPECT_EQ(store.readFile("Levels/Levels_1.4.0_.zip"), bytes);
    store.writeFile("Assets/Menu/deep/./animations.json", "{}");
    EXPECT_EQ(store.readText("Assets/Menu/deep/animations.json"), "{}");

    EXPECT_EQ(store.nativePath("Assets/Menu/deep/animations.json"),
              (scratch_ / "storage" / "Assets/Menu/deep/animations.json").string());
    EXPECT_EQ(store.fileUrl("a b%.txt"), "file://" + (scratch_ / "storage").string() + "/a%20b%25.txt");

    store.createDirectory("Empty/Inner");
    EXPECT_TRUE(store.isDirectory("Empty/Inner"));
    EXPECT_TRUE(store.deleteDirectory("Assets"));
    EXPECT_FALSE(store.exists("Assets/Menu/deep/animations.json"));
    EXPECT_FALSE(store.deleteDirectory("Assets"));
    EXPECT_TRUE(store.exists("Levels/Levels_1.4.0_.zip"));

    EXPECT_TRUE(store.deleteFile("Levels/Levels_1.4.0_.zip"));
    EXPECT_FALSE(store.deleteFile("Levels/Levels_1.4.0_.zip"));
    EXPECT_THROW(store.deleteDirectory("Empty/../Empty"), StorageError);
    EXPECT_THROW(store.deleteDirectory(""), StorageError) << "the root itself";
    EXPECT_THROW(store.deleteDirectory("./"), StorageError) << "the root itself";
    EXPECT_THROW(store.readFile("Empty"), StorageError) << "a folder is not a file";
}

TEST_F(StorageTest, PathsThatWouldLeaveTheRootAreRefused)
{
    auto store = FileStore(scratch_ / "root");
    fs::create_directories(scratch_ / "root");
    std::ofstream(scratch_ / "outside.txt") << "secret";

    const std::vector<std::string> bad
        = {"../outside.txt", "a/../../outside.txt", "..", "/etc/passwd", std::string("a\0b", 3), "a/..", "x/../y"};
    for (const auto& path : bad) {
        try {
            store.readFile(path);
            ADD_FAILURE() << "accepted " << path;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find("Refused"), std::string::npos) << e.what();
        }
        EXPECT_THROW(store.writeFile(path, "x"), StorageError) << path;
        EXPECT_THROW(store.deleteFile(path), StorageError) << path;
        EXPECT_THROW(store.deleteDirectory(path), StorageError) << path;
        EXPECT_THROW(store.nativePath(path), StorageError) << path;
    }
    EXPECT_EQ(slurp(scratch_ / "outside.txt"), "secret");
    EXPECT_EQ(listing(scratch_ / "root"), std::vector<std::string>{});
    // Names that only look odd are fine.
    store.writeFile("..hidden/a..b", "ok");
    EXPECT_EQ(store.readText("..hidden/a..b"), "ok");
}

TEST_F(StorageTest, DirectoriesDefaultsAndOverrides)
{
    engine::StorageDirectories::setApplicationStorageDirectory({});
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::unsetenv("ZESTREL_STORAGE_DIR");
    ::setenv("XDG_DATA_HOME", (scratch_ / "xdg").c_str(), 1);
    EXPECT_EQ(engine::StorageDirectories::applicationStorageDirectory(), scratch_ / "xdg" / "zestrel");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(engine::StorageDirectories::applicationStorageDirectory(),
                  fs::path(home) / ".local" / "share" / "zestrel");
    }
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(engine::StorageDirectories::applicationDirectory(), fs::path(ZESTREL_ASSET_DIR));
    engine::StorageDirectories::setApplicationDirectory(scratch_ / "assets");
    EXPECT_EQ(FileStore::application().root(), scratch_ / "assets");
    engine::StorageDirectories::setApplicationDirectory({});
    EXPECT_EQ(FileStore::application().root(), fs::path(ZESTREL_ASSET_DIR));
}
