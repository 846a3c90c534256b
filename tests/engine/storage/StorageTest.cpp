/*
 * Exercises the storage layer on real files: records saved as JSON with one previous copy, atomic
 * file writes, the hold on a folder, and path handling inside a root. The StorageTest fixture
 * gives each test its own scratch folder, points the application storage there and gathers the
 * errors and warnings logged meanwhile. Tests that care about the order or failure of system calls
 * install a FileCalls subclass, which stays in force until another is installed or TearDown takes
 * it out. Tests about crashes and rival processes fork real children, which report through their
 * exit status and leave by _exit so that the fixture's clean-up runs in the parent alone.
 */
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/storage/FileCalls.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/StorageDirectories.h"
#include "engine/storage/StorageError.h"
#include "support/RecordDamage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::DeviceRecords;
using engine::FileStore;
using engine::StorageError;

namespace {

// A file's last part, a temporary file's without its random part (".a.json.tmp").
std::string Shown(const fs::path& path)
{
    // The random part is cut at the last dash, so ".a.json.tmp-0123456789ab" becomes ".a.json.tmp"
    // and expected logs can be written out in full. The isTemporary check comes first because a
    // record's own name may hold a dash: "userInfoSharedObject-1" must stay whole.
    const std::string name = path.filename().string();
    return AtomicFile::isTemporary(name) && !name.ends_with(".tmp") ? name.substr(0, name.rfind('-')) : name;
}

// Passes every call on to the system and notes those that make a write durable, naming
// files as Shown; the flush of the file named in failFlush fails, and so does every link
// when failLink holds an error.
struct WatchedCalls : engine::FileCalls {
    std::vector<std::string> log;
    // Maps each open descriptor to its shown name, since write and fsync are given only the
    // number. Entries go in at open and out at close, so an empty map after an operation means
    // that no descriptor was left open.
    std::map<int, std::string> names;
    std::string failFlush;
    int failLink = 0;

    int open(const char* path, int flags, mode_t mode) override
    {
        const int fd = FileCalls::open(path, flags, mode);
        // A failed open gives -1, which names no file. The "folder " prefix tells the flush of a
        // directory from that of a file, as in "flush folder data".
        if (fd >= 0)
            names[fd] = ((flags & O_DIRECTORY) ? "folder " : "") + Shown(path);
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override
    {
        // Repeated writes to one file in a row are logged once, so the expected log does not
        // depend on how many pieces the content is written in.
        if (log.empty() || log.back() != "write " + names[fd])
            log.push_back("write " + names[fd]);
        return FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override
    {
        log.push_back("flush " + names[fd]);
        // Compared with the shown name, so the random part of a temporary file does not matter.
        // The real fsync is skipped, and errno is set because the caller learns the cause from it,
        // as after a real failure.
        if (names[fd] == failFlush) {
            errno = EIO;
            return -1;
        }
        return FileCalls::fsync(fd);
    }
    int close(int fd) override
    {
        // Forgotten before the real close, because the system hands the same number out again for
        // a later file.
        names.erase(fd);
        return FileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override
    {
        log.push_back("rename " + Shown(from) + " " + Shown(to));
        return FileCalls::rename(from, to);
    }
    int link(const char* from, const char* to) override
    {
        log.push_back("link " + Shown(from) + " " + Shown(to));
        // The attempt is logged before it fails, so the log holds refused links as well as those
        // that were made.
        if (failLink) {
            errno = failLink;
            return -1;
        }
        return FileCalls::link(from, to);
    }
    int unlink(const char* path) override
    {
        log.push_back("unlink " + Shown(path));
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
        // A run that was killed never reached TearDown, so its files may still be here and would
        // upset tests that list the folder.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        engine::StorageDirectories::setApplicationStorageDirectory(scratch_ / "storage");
        // The sink captures this fixture, so it must not outlive it; the one it replaces is kept
        // and put back in TearDown.
        previousSink_ = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Error)
                errors_.push_back(line);
            if (level == engine::Log::Level::Warning)
                warnings_.push_back(line);
        });
    }
    void TearDown() override
    {
        // Runs even when an ASSERT ended the test early, so a failing or counting set of calls
        // never reaches the next test in this process.
        engine::FileCalls::install(nullptr);
        engine::Log::setSink(previousSink_);
        engine::StorageDirectories::setApplicationStorageDirectory({});
        fs::remove_all(scratch_);
    }
    static std::string slurp(const fs::path& path)
    {
        // A file that is missing or cannot be opened reads as an empty string, so a comparison
        // with expected content fails instead of throwing.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Every file below a folder, relative to it.
    static std::vector<std::string> listing(const fs::path& root)
    {
        // Folders are listed as well as files, and links to folders are not entered. The names are
        // sorted because the order of directory iteration is unspecified.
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

    // Covers nesting, a boolean, a number too large for 32 bits and text outside ASCII, each of
    // which must come back equal.
    const nlohmann::json value = {{"ids", {{{"fb_id", "17"}, {"registered", true}}}}, {"ts", 1.5e12}, {"name", "Zoë"}};
    records.write("inviteShownOn", value);
    // This name begins with the whole of the other one, so a removal or lookup that matched by
    // prefix would touch both records; below, removing the shorter must leave this one.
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
    // The length is given for the name with a zero byte, since a plain literal would end at "nul".
    // Each name must map to a file of its own: they are all written before the listing, and two
    // that shared a file would lower the count.
    const std::vector<std::string> names = {"../x", "..", ".", "a/b", "/etc/passwd", "a\\b", std::string("nul\0x", 5), "~x"};
    for (const auto& name : names) {
        records.write(name, {{"name", name}});
        EXPECT_EQ(records.fileFor(name).parent_path(), records.directory()) << name;
        EXPECT_EQ(records.read(name), (nlohmann::json{{"name", name}})) << name;
    }
    // Nothing but the records' own files exists, all directly in the records folder.
    const auto files = listing(scratch_);
    // Eight names give ten entries: the two folders and eight records. Each record is written just
    // once, so no previous copies add to the count.
    EXPECT_EQ(files.size(), 2 + names.size()) << "storage, storage/records and one file per record";
    for (const auto& file : files)
        EXPECT_TRUE(file == "storage" || file.rfind("storage/records", 0) == 0) << file;
    // A dot becomes %2E and a slash %2F, so "../x" turns into one harmless file name; letters,
    // digits, underscores and dashes pass unchanged.
    EXPECT_EQ(DeviceRecords::encodeName("../x"), "%2E%2E%2Fx");
    EXPECT_EQ(DeviceRecords::encodeName("user_registered_12-a"), "user_registered_12-a");

    // An empty name and one of 300 characters are refused with a StorageError. Common Linux file
    // systems take at most 255 bytes in one name.
    EXPECT_THROW(records.write("", 1), StorageError);
    EXPECT_THROW(records.write(std::string(300, 'a'), 1), StorageError);
}

TEST_F(StorageTest, AStaleTemporaryFileNeverStopsASave)
{
    // What a crash during a write leaves (at the one name earlier versions used, or at one of
    // today's), found as every damage a file can have, a link out of the folder among them.
    auto records = DeviceRecords::forApplication();
    const std::string name = "userInfoSharedObject7";
    const fs::path file = records.fileFor(name);
    // Each round saves level and level + 1 and then moves on by two: 12 and 13, then 14 and 15. No
    // value repeats, so a read that returned something from an earlier round would be noticed.
    int level = 12;
    for (const std::string& leftover : {"." + file.filename().string() + ".tmp", "." + file.filename().string() + ".tmp-0123456789ab"})
        for (const auto& damage : testsupport::RecordDamages("{\"level\": 1}")) {
            SCOPED_TRACE(leftover + ", " + damage.name);
            records.write(name, {{"level", level}});
            const fs::path stale = records.directory() / leftover;
            // The stream is a temporary, so the file is written and closed by the end of this
            // statement, before the damage is applied to it.
            std::ofstream(stale, std::ios::binary) << "{\"level\": 1";
            {
                const testsupport::DamagedFile damaged(damage, stale);
                EXPECT_EQ(records.read(name), (nlohmann::json{{"level", level}}));
                EXPECT_NO_THROW(records.write(name, {{"level", level + 1}}));
                EXPECT_EQ(records.read(name), (nlohmann::json{{"level", level + 1}}));
            }
            // Only the one who holds the folder clears them: the file or link goes, never what
            // a link points at, and a folder stays.
            EXPECT_EQ(records.removeLeftovers(), damage.directory ? 0 : 1);
            // symlink_status looks at the link itself, so a link whose target is gone still counts
            // as existing; fs::exists on the path would follow it and report nothing there.
            EXPECT_EQ(fs::exists(fs::symlink_status(stale)), damage.directory);
            if (damage.link) {
                EXPECT_EQ(slurp(testsupport::DamagedFile::Outside(stale)), damage.bytes);
            }
            // Takes away the folder that removeLeftovers leaves in place, so the next damage finds
            // the path free. A link would be deleted without following it.
            fs::remove_all(stale);
            level += 2;
        }
    // Every write left only the record and its previous copy behind.
    EXPECT_EQ(listing(records.directory()),
        (std::vector<std::string>{file.filename().string(), records.previousFileFor(name).filename().string()}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StorageTest, TwoWritersNeverTearARecord)
{
    // Two processes saving the same records side by side, as two copies of the game on one
    // folder would without the hold on it; the flushes are left out to keep it short.
    struct Unflushed : engine::FileCalls {
        // Reports success without touching the disk. Tearing between two live processes depends on
        // the writes and renames, not on what has reached the disk.
        int fsync(int) override { return 0; }
    };
    auto records = DeviceRecords::forApplication();
    const std::vector<std::string> names = {"userInfoSharedObject-1", "userScoresSharedObject-1", "idsLinkSharedObject"};
    std::vector<pid_t> writers;
    // Both start when the pipe closes, so that their writes overlap.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            // A read from a pipe gives 0 only once every write end is closed. That is why each
            // child closes its own copy first and the parent closes its copy after both forks; one
            // left open would keep the children waiting forever.
            char ignored = 0;
            if (::read(start[0], &ignored, 1) != 0)
                ::_exit(101);
            engine::FileCalls::install(std::make_shared<Unflushed>());
            // Failures are counted here and passed on as the exit status, because a failed
            // expectation in a child would not reach the parent's result. The status carries only
            // eight bits, so 256 failures would read as 0; the count is capped at 100, which also
            // leaves 101 free to mean that the start signal went wrong.
            int failed = 0;
            for (int i = 0; i < 500; ++i) {
                try {
                    // Lengths that differ, so that a torn file shows.
                    records.write(names[i % names.size()],
                        {{"writer", writer}, {"i", i}, {"pad", std::string(static_cast<size_t>(i % 97), 'x')}});
                } catch (const std::exception&) {
                    ++failed;
                }
            }
            ::_exit(std::min(failed, 100));
        }
        writers.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed writes: " << WEXITSTATUS(status);
    }
    for (const auto& name : names)
        for (const fs::path& file : {records.fileFor(name), records.previousFileFor(name)}) {
            // With exceptions turned off, text that does not parse gives a discarded value, which
            // is not an object, so a torn file fails the next check with its content in the
            // message.
            const auto value = nlohmann::json::parse(slurp(file), nullptr, false);
            EXPECT_TRUE(value.is_object() && value.contains("writer")) << file << ": " << slurp(file);
        }
}

TEST_F(StorageTest, OneProcessAtATimeHoldsTheRecordsFolder)
{
    const fs::path folder = DeviceRecords::forApplication().directory();
    // What a second process finds: 0 when it got the folder, 1 when told the holder, 2 else.
    const auto secondProcess = [&folder](pid_t expectedHolder) {
        // A fork is needed because the question is what another process sees. The lock taken by a
        // successful child goes when that child exits, so asking does not leave the folder held.
        // The result is -1 if a signal ended the child.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const auto attempt = engine::FolderLock::tryHold(folder);
            ::_exit(attempt.lock ? 0 : attempt.holder == expectedHolder ? 1 : 2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        auto held = engine::FolderLock::tryHold(folder);
        ASSERT_TRUE(held.lock) << held.error;
        // getpid is evaluated in the parent before the fork, so the child compares the reported
        // holder with the test's own process.
        EXPECT_EQ(secondProcess(::getpid()), 1);
        EXPECT_FALSE(engine::FolderLock::tryHold(folder).lock) << "nor twice in one process";
    }
    EXPECT_EQ(secondProcess(0), 0) << "free once the lock goes";

    // A holder killed outright frees the folder.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    // The child sends its byte after its attempt, and the parent waits for that byte, so the
    // parent never tries the folder before the child has it. The child then sleeps in pause until
    // it is killed, giving it no chance to release the lock itself.
    if (holder == 0) {
        const auto attempt = engine::FolderLock::tryHold(folder);
        const char held = attempt.lock ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1)
            ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(engine::FolderLock::tryHold(folder).lock);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // Tried only after waitpid, when the killed process is certain to be gone; right after kill it
    // might still be ending. The lock won here is a temporary and goes at the end of the
    // statement.
    EXPECT_TRUE(engine::FolderLock::tryHold(folder).lock);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(StorageTest, ASaveOverAGoodRecordKeepsTheOldFileAsItsPreviousCopyAndCostsOneWrite)
{
    auto records = DeviceRecords::forApplication();
    const std::string name = "userInfoSharedObject-1";
    records.write(name, {{"level", 6}});
    const fs::path file = records.fileFor(name);
    // Taken before the second save, because the inode number is what later shows that the previous
    // copy is the old file and not a rewritten one.
    struct stat old {};
    ASSERT_EQ(::stat(file.c_str(), &old), 0);
    const auto calls = std::make_shared<WatchedCalls>();
    engine::FileCalls::install(calls);

    records.write(name, {{"level", 7}});
    const std::string f = file.filename().string();
    // link cannot replace an existing name, so the old file is linked under a temporary name and
    // then renamed over any earlier copy. The record keeps its own name throughout, up to the
    // rename that replaces it. The link needs no write or flush since it shares the old file's
    // content, and the single folder flush at the end follows both renames.
    EXPECT_EQ(calls->log, (std::vector<std::string>{"link " + f + " ." + f + ".prev.tmp",
                              "rename ." + f + ".prev.tmp " + f + ".prev", "write ." + f + ".tmp", "flush ." + f + ".tmp",
                              "rename ." + f + ".tmp " + f, "flush folder records"}));
    struct stat previous {};
    ASSERT_EQ(::stat(records.previousFileFor(name).c_str(), &previous), 0);
    EXPECT_EQ(previous.st_ino, old.st_ino) << "the old file itself";
    EXPECT_EQ(records.read(name), (nlohmann::json{{"level", 7}}));
    EXPECT_EQ(slurp(records.previousFileFor(name)), R"({"level":6})");

    // The same value again changes nothing; where the file system has no hard links, the old
    // value is written as the copy.
    calls->log.clear();
    records.write(name, {{"level", 7}});
    // A link made here would turn the previous copy into a second level 7 and lose level 6, the
    // only different value to fall back on.
    EXPECT_EQ(std::count(calls->log.begin(), calls->log.end(), "link " + f + " ." + f + ".prev.tmp"), 0);
    // The EPERM round saves 8 over 7, so the copy must hold 7; the EMLINK round saves 9 over 8, so
    // it must hold 8. Different levels prove that the copy is renewed in each round.
    for (const int error : {EPERM, EMLINK}) {
        calls->failLink = error;
        records.write(name, {{"level", 8 + (error == EMLINK)}});
        EXPECT_EQ(slurp(records.previousFileFor(name)), error == EPERM ? R"({"level":7})" : R"({"level":8})");
    }
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(StorageTest, ACrashAtAnyStepOfASaveLeavesTheRecordAndItsPreviousCopyWhole)
{
    // Counts the calls of a save and, from the one given on, ends the process on the spot,
    // as a kill -9 would: nothing after it runs.
    struct DyingCalls : engine::FileCalls {
        // The count goes up before it is compared, so it is never 0 at the check, and with dieAt
        // left at 0 the same class merely counts.
        int dieAt = 0;
        int calls = 0;
        void step()
        {
            // Ends the process before the call is made: with dieAt at 3, two counted calls have
            // taken effect and the third has not. _exit skips destructors, so no clean-up code can
            // tidy the folder on the way out. Calls to close are not counted.
            if (++calls == dieAt)
                ::_exit(0);
        }
        int open(const char* path, int flags, mode_t mode) override { return step(), FileCalls::open(path, flags, mode); }
        ssize_t write(int fd, const void* data, std::size_t size) override { return step(), FileCalls::write(fd, data, size); }
        int fsync(int fd) override { return step(), FileCalls::fsync(fd); }
        int rename(const char* from, const char* to) override { return step(), FileCalls::rename(from, to); }
        int link(const char* from, const char* to) override { return step(), FileCalls::link(from, to); }
        int unlink(const char* path) override { return step(), FileCalls::unlink(path); }
    };
    const std::string name = "userScoresSharedObject-1";
    const nlohmann::json v0 = {{"stage", 1}}, v1 = {{"stage", 2}, {"score", 900}}, v2 = {{"stage", 3}, {"score", 1500}};
    auto records = DeviceRecords::forApplication();
    // Every round must start from the same state, record v1 with previous copy v0, or the nth call
    // would not be the same step as in the counting run.
    const auto prepare = [&] {
        fs::remove_all(records.directory());
        records.write(name, v0);
        records.write(name, v1);
    };
    prepare();
    // A full save is run once to learn how many calls it makes, so the loop below follows the code
    // when the number of steps changes. The check for more than four keeps the loop from passing
    // with next to nothing to do.
    const auto counting = std::make_shared<DyingCalls>();
    engine::FileCalls::install(counting);
    records.write(name, v2);
    engine::FileCalls::install(nullptr);
    const int steps = counting->calls;
    ASSERT_GT(steps, 4);
    // This covers a process that dies while the system lives on, so calls already made stay
    // visible. What would survive a loss of power rests on the order of flushes, which the tests
    // with WatchedCalls look at.
    for (int dieAt = 1; dieAt <= steps; ++dieAt) {
        SCOPED_TRACE("dies at call " + std::to_string(dieAt) + " of " + std::to_string(steps));
        prepare();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Installed in the child only, so the parent's own saves are unaffected. The child
            // exits with 0 from step and with 1 if the save ran to its end, which tells the parent
            // whether the intended crash took place.
            const auto dying = std::make_shared<DyingCalls>();
            dying->dieAt = dieAt;
            engine::FileCalls::install(dying);
            records.write(name, v2);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save ended before its call";
        const std::string record = slurp(records.fileFor(name));
        const std::string previous = slurp(records.previousFileFor(name));
        // Three states are allowed, as record and previous copy: v1 with v0, v1 with v1, and v2
        // with v1. The pair v2 with v0 is ruled out below, since the old value must have become
        // the previous copy before the new one takes the record's name.
        EXPECT_TRUE(record == v1.dump() || record == v2.dump()) << record;
        EXPECT_TRUE(previous == v0.dump() || previous == v1.dump()) << previous;
        if (record == v2.dump()) {
            EXPECT_EQ(previous, v1.dump());
        }
        // What it left never stops the next save.
        records.write(name, {{"stage", 4}});
        EXPECT_EQ(records.read(name), (nlohmann::json{{"stage", 4}}));
    }
}

TEST_F(StorageTest, FailedWriteKeepsTheOldValue)
{
    auto records = DeviceRecords::forApplication();
    records.write("configSharedObject", {{"v", 1}});
    // A flush that fails makes the write fail before the rename.
    const auto calls = std::make_shared<WatchedCalls>();
    // Only the new content's temporary file fails to flush, so the save gets as far as a complete
    // but unflushed file and must still not rename it over the record.
    calls->failFlush = "." + records.fileFor("configSharedObject").filename().string() + ".tmp";
    engine::FileCalls::install(calls);
    EXPECT_THROW(records.write("configSharedObject", {{"v", 2}}), StorageError);
    EXPECT_EQ(records.read("configSharedObject"), (nlohmann::json{{"v", 1}}));
    // Text that is not UTF-8 cannot become a record: refused, and the old value stays.
    engine::FileCalls::install(nullptr);
    EXPECT_THROW(records.write("configSharedObject", {{"v", std::string("\xff\xfe")}}), StorageError);
    EXPECT_EQ(records.read("configSharedObject"), (nlohmann::json{{"v", 1}}));
}

TEST_F(StorageTest, AWriteFlushesTheFileBeforeTheRenameAndTheFolderAfterIt)
{
    const fs::path file = scratch_ / "data" / "a.json";
    fs::create_directories(file.parent_path());
    const auto calls = std::make_shared<WatchedCalls>();
    engine::FileCalls::install(calls);

    // 65536 bytes, enough that the content may go out in several writes; the log shows one "write"
    // line either way. The file is flushed before the rename so that the final name never points
    // at content that is not on disk.
    AtomicFile::write(file, std::string(1 << 16, 'x'));
    EXPECT_EQ(calls->log, (std::vector<std::string>{"write .a.json.tmp", "flush .a.json.tmp",
                              "rename .a.json.tmp a.json", "flush folder data"}));
    EXPECT_EQ(slurp(file).size(), 1u << 16);
    EXPECT_TRUE(calls->names.empty()) << "every descriptor is closed";

    calls->log.clear();
    EXPECT_TRUE(AtomicFile::remove(file));
    // A removal changes the folder and not the file's content, so flushing the folder is what
    // makes it last.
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
    EXPECT_EQ(listing(scratch_), std::vector<std::string>{"a.json"}) << "no temporary file stays";
    EXPECT_EQ(std::count(calls->log.begin(), calls->log.end(), "rename .a.json.tmp a.json"), 0);
}

// What the records' reader asks for.
static bool IsProgress(const nlohmann::json& value) { return value.is_object() && value.value("level", nlohmann::json()).is_number(); }

TEST_F(StorageTest, ADamagedRecordIsKeptAsideAndReadsAsItsPreviousCopy)
{
    const nlohmann::json earlier = {{"level", 6}, {"gold", 40}};
    const nlohmann::json latest = {{"level", 7}, {"gold", 42}};
    auto damages = testsupport::RecordDamages(latest.dump());
    // Valid JSON, so only IsProgress can turn it down: level is a string here and not a number.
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
            // Stays in scope for all the checks, because Kept has to be asked while the damage is
            // in place.
            const testsupport::DamagedFile damaged(damage, file);
            const DeviceRecords::Reading reading = records.load(name, IsProgress);
            EXPECT_EQ(reading.value, earlier) << "the previous copy stands in";
            // Two outcomes follow. A file that cannot be read may still hold good data, so it
            // stays under its own name, saves are refused and the previous copy only lends its
            // value. A file that was read and found bad is moved aside, and the previous copy
            // takes its place.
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
        // Clears the kept file so that the next damage starts with none. Removing the record must
        // take its previous copy too, or a deleted value could come back through it.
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
    // Written past DeviceRecords, as text cut off halfway. The record was saved only once, so
    // there is no previous copy to fall back on.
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
    // Two saves, so that the record holds 4 and its previous copy the empty queue; the damage
    // written next must therefore read as the empty queue.
    records.write(name, {{"queue", {4}}});
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "second";
    EXPECT_EQ(records.read(name), (nlohmann::json{{"queue", nlohmann::json::array()}})) << "its previous copy";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "third";
    records.write(name, {{"queue", {5}}});
    // The += works on a temporary copy of the path, so file itself stays unchanged for the next
    // lines. The first kept copy has no number and later ones count from 2.
    EXPECT_EQ(slurp(fs::path(file) += ".damaged"), "{\"queue\": [1, 2");
    EXPECT_EQ(slurp(fs::path(file) += ".damaged-2"), "second");
    EXPECT_EQ(slurp(fs::path(file) += ".damaged-3"), "third");
    EXPECT_EQ(records.read(name), (nlohmann::json{{"queue", {5}}}));
    EXPECT_EQ(records.names(), std::vector<std::string>{name}) << "kept and previous copies are no records";
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StorageTest, ADamagedPreviousCopyIsKeptAsideAndOneThatCannotBeOpenedIsNeverWrittenOver)
{
    const nlohmann::json earlier = {{"level", 6}, {"gold", 40}};
    const nlohmann::json latest = {{"level", 7}, {"gold", 42}};
    auto records = DeviceRecords::forApplication();
    const std::string name = "userInfoSharedObject-1";
    const fs::path file = records.fileFor(name);
    const fs::path previous = records.previousFileFor(name);
    for (const auto& damage : testsupport::RecordDamages(earlier.dump())) {
        SCOPED_TRACE(damage.name);
        records.write(name, earlier);
        records.write(name, latest);
        warnings_.clear();
        {
            // This time the previous copy is damaged and the record is good. The first save
            // replaces level 7 while the copy is bad, the second replaces level 8, and both must
            // go through.
            const testsupport::DamagedFile damaged(damage, previous);
            // A save, and the next start's save.
            records.write(name, {{"level", 8}}, false, IsProgress);
            records.write(name, {{"level", 9}}, false, IsProgress);
            EXPECT_EQ(records.read(name, IsProgress), (nlohmann::json{{"level", 9}}));
            if (damage.Unreadable()) {
                ASSERT_EQ(warnings_.size(), 1u) << "said once while it lasts";
                EXPECT_NE(warnings_[0].find(previous.string()), std::string::npos) << warnings_[0];
            } else {
                ASSERT_FALSE(warnings_.empty());
                EXPECT_NE(warnings_[0].find(testsupport::DamagedFile::KeptAside(previous).string()), std::string::npos)
                    << warnings_[0];
            }
            EXPECT_TRUE(damaged.Kept());
        }
        // Later saves keep previous copies again.
        if (!damage.Unreadable()) {
            // Level 9 replaced level 8, so 8 is the copy. With an unreadable copy this is not
            // expected, because that file is left as it is and no new copy is made.
            EXPECT_EQ(slurp(previous), R"({"level":8})");
        }
        fs::remove_all(testsupport::DamagedFile::KeptAside(previous));
        fs::remove_all(previous);

        // With the record damaged too: the reader is told which copy cannot be read, and the
        // saves that follow (the default, then the next) leave it as it is.
        if (!damage.Unreadable())
            continue;
        records.write(name, earlier);
        records.write(name, latest);
        warnings_.clear();
        {
            // Now neither file can supply a value, so the read gives nothing. The warnings come in
            // the order in which the files are tried, the record first and then its copy.
            const testsupport::DamagedFile damaged(damage, previous);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"level\": 7, \"go";
            EXPECT_FALSE(records.read(name, IsProgress).has_value());
            ASSERT_EQ(warnings_.size(), 2u);
            EXPECT_NE(warnings_[1].find(previous.string()), std::string::npos) << warnings_[1];
            // The second of these saves replaces a good value, which would normally become the
            // previous copy; the unreadable file must be left alone all the same.
            records.write(name, {{"level", 0}});
            records.write(name, {{"level", 1}});
            EXPECT_TRUE(damaged.Kept());
        }
        // With the damage out of scope the copy can be read again and still holds the earlier
        // value, so leaving it alone saved data.
        EXPECT_EQ(slurp(previous), earlier.dump());
        fs::remove_all(testsupport::DamagedFile::KeptAside(file));
        records.remove(name);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StorageTest, AValueOfTheWrongShapeNeverBecomesThePreviousCopy)
{
    auto records = DeviceRecords::forApplication();
    const std::string name = "userInfoSharedObject-1";
    records.write(name, {{"level", 7}});
    // The record now holds 8 and its previous copy 7. The text written next destroys the 8, which
    // leaves 7 as the last usable value.
    records.write(name, {{"level", 8}});
    // What the reader cannot use, left by an older run or another program.
    std::ofstream(records.fileFor(name), std::ios::trunc) << R"({"level":null})";
    // The check passed here is applied to the value being replaced: {"level":null} is a proper
    // object but fails IsProgress, so it is kept aside instead of taking the place of the good
    // copy.
    records.write(name, {{"level", 9}}, false, IsProgress);
    EXPECT_EQ(slurp(records.previousFileFor(name)), R"({"level":7})") << "the good copy stays";
    EXPECT_EQ(slurp(testsupport::DamagedFile::KeptAside(records.fileFor(name))), R"({"level":null})");
    EXPECT_EQ(records.read(name, IsProgress), (nlohmann::json{{"level", 9}}));
}

TEST_F(StorageTest, PastAHundredKeptCopiesTheOldestGoesAndTheRecordIsStillSaved)
{
    auto records = DeviceRecords::forApplication();
    const std::string name = "offlineDataSharedObject3";
    records.write(name, {{"chunks", {1}}});
    records.write(name, {{"chunks", {1, 2}}});
    const fs::path file = records.fileFor(name);
    // Follows the naming of kept copies: 1 gives ".damaged" and 2 gives ".damaged-2".
    const auto copy = [&file](int number) {
        fs::path aside = file;
        return aside += number == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(number);
    };
    for (int number = 1; number <= 100; ++number)
        std::ofstream(copy(number)) << "copy " << number;
    const auto keptCopies = [&] {
        return std::count_if(fs::directory_iterator(records.directory()), fs::directory_iterator(), [&](const auto& entry) {
            return entry.path().filename().string().starts_with(file.filename().string() + ".damaged");
        });
    };

    // The folder already holds copies 1 to 100. The new one takes the number after the highest,
    // 101, and copy 1 is deleted, which keeps the total at 100.
    std::ofstream(file, std::ios::trunc) << "{\"chunks\": [1, ";
    EXPECT_EQ(records.read(name), (nlohmann::json{{"chunks", {1}}})) << "its previous copy";
    EXPECT_EQ(slurp(copy(101)), "{\"chunks\": [1, ");
    EXPECT_FALSE(fs::exists(copy(1))) << "the oldest went";
    EXPECT_EQ(slurp(copy(2)), "copy 2");
    EXPECT_EQ(keptCopies(), 100);
    // The record is whole again at the next start, and saved again.
    EXPECT_EQ(records.load(name).state, DeviceRecords::Reading::State::Present);
    records.write(name, {{"chunks", {3}}});
    EXPECT_EQ(records.read(name), (nlohmann::json{{"chunks", {3}}}));
    std::ofstream(file, std::ios::trunc) << "x";
    // The save itself finds the damage, as nobody read the record first. The number goes on to 102
    // although 1 is free again, so a higher number still means a later copy.
    records.write(name, {{"chunks", {4}}});
    EXPECT_EQ(slurp(copy(102)), "x");
    EXPECT_EQ(keptCopies(), 100);
    EXPECT_EQ(records.read(name), (nlohmann::json{{"chunks", {4}}}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StorageTest, ASecretsPreviousCopyStaysTheOwnersOnlyWhenItTakesTheRecordsPlace)
{
    auto records = DeviceRecords::forApplication();
    records.write("socialClientSession", {{"access_token", "a"}}, true);
    // A second save is needed for a previous copy to exist. The third argument asks for a file
    // that only its owner can read and write, and the copy must be as strict, since it holds a
    // token too.
    records.write("socialClientSession", {{"access_token", "b"}}, true);
    // Truncating an existing file keeps its permissions, so only the content is damaged here.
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

    // The zero and 0xff bytes would be lost or changed if the content were handled as text.
    const std::vector<std::uint8_t> bytes = {0x50, 0x4b, 0x00, 0xff};
    store.writeFile("Levels/Levels_1.4.0_.zip", bytes); // the folder is made on the way
    EXPECT_TRUE(store.isDirectory("Levels"));
    EXPECT_EQ(store.readFile("Levels/Levels_1.4.0_.zip"), bytes);
    // A single dot in a path is dropped, so the file is found again under the path without it.
    store.writeFile("Assets/Menu/deep/./animations.json", "{}");
    EXPECT_EQ(store.readText("Assets/Menu/deep/animations.json"), "{}");

    EXPECT_EQ(store.nativePath("Assets/Menu/deep/animations.json"),
              (scratch_ / "storage" / "Assets/Menu/deep/animations.json").string());
    // The space becomes %20 and the percent sign %25, while slashes stay as separators. The file
    // need not exist for its URL to be formed.
    EXPECT_EQ(store.fileUrl("a b%.txt"), "file://" + (scratch_ / "storage").string() + "/a%20b%25.txt");

    store.createDirectory("Empty/Inner");
    EXPECT_TRUE(store.isDirectory("Empty/Inner"));
    EXPECT_TRUE(store.deleteDirectory("Assets"));
    EXPECT_FALSE(store.exists("Assets/Menu/deep/animations.json"));
    EXPECT_FALSE(store.deleteDirectory("Assets"));
    EXPECT_TRUE(store.exists("Levels/Levels_1.4.0_.zip"));

    EXPECT_TRUE(store.deleteFile("Levels/Levels_1.4.0_.zip"));
    EXPECT_FALSE(store.deleteFile("Levels/Levels_1.4.0_.zip"));
    // Refused although it would resolve to a folder inside the root: a path with a ".." part is
    // not resolved first and then judged.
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

    // The last two never leave the root, yet are refused as well, because any ".." part is enough.
    // The length is given for the path with a zero byte, which would otherwise be cut to "a".
    const std::vector<std::string> bad
        = {"../outside.txt", "a/../../outside.txt", "..", "/etc/passwd", std::string("a\0b", 3), "a/..", "x/../y"};
    for (const auto& path : bad) {
        // The message is checked too, so that some other StorageError, such as one about a failed
        // read, does not pass for a refusal.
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
    // An empty root shows that the refusals came before any folder was made, for instance "a" on
    // the way to "a/../../outside.txt".
    EXPECT_EQ(listing(scratch_ / "root"), std::vector<std::string>{});
    // Names that only look odd are fine.
    store.writeFile("..hidden/a..b", "ok");
    // Path parts are compared whole: "..hidden" and "a..b" contain two dots but neither is the
    // part "..".
    EXPECT_EQ(store.readText("..hidden/a..b"), "ok");
}

TEST_F(StorageTest, DirectoriesDefaultsAndOverrides)
{
    // Takes away the folder set by the fixture, which would otherwise hide the defaults read from
    // the environment.
    engine::StorageDirectories::setApplicationStorageDirectory({});
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv changes the variable.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::unsetenv("ZESTREL_STORAGE_DIR");
    ::setenv("XDG_DATA_HOME", (scratch_ / "xdg").c_str(), 1);
    EXPECT_EQ(engine::StorageDirectories::applicationStorageDirectory(), scratch_ / "xdg" / "zestrel");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The relative XDG_DATA_HOME set above is not used, as the XDG base directory rules ask for
    // absolute paths, so the default under the home folder applies. Without a HOME there is no
    // such default to compare with.
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(engine::StorageDirectories::applicationStorageDirectory(),
                  fs::path(home) / ".local" / "share" / "zestrel");
    }
    // The environment belongs to the whole process, so a variable that was unset before is unset
    // again and not left empty.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(engine::StorageDirectories::applicationDirectory(), fs::path(ZESTREL_ASSET_DIR));
    engine::StorageDirectories::setApplicationDirectory(scratch_ / "assets");
    EXPECT_EQ(FileStore::application().root(), scratch_ / "assets");
    // TearDown resets only the storage directory, so this override has to be taken back here.
    engine::StorageDirectories::setApplicationDirectory({});
    EXPECT_EQ(FileStore::application().root(), fs::path(ZESTREL_ASSET_DIR));
}
