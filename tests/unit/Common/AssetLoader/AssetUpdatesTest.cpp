/*
 * Runs asset updates from list to installed files inside a scratch storage folder. Archives are
 * built in memory and handed over through a fake fetch, so no network is used, and the clock moves
 * only when a test ticks it. The usual order is load, which asks for a download, then Deliver with
 * the archive bytes, then Tick until the downloader is idle. Results are read from the storage
 * folder, the stored id record and the addresses that getAssetUrl returns.
 */
#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/AssetLoader/UpdateDownloader.h"
#include "Controllers/PlatformUtility.h"
#include "engine/archive/ZipWriter.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/timer/TimerScheduler.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

using namespace resourcestest;

namespace {

// Returns the digest as lower-case hex, two digits per byte: a byte of 10 becomes "0a", and the 32
// bytes give 64 characters.
std::string Sha256(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// An archive of the given entries; names in links become symbolic links to their text.
std::string MakeArchive(const std::vector<std::pair<std::string, std::string>>& entries, const std::vector<std::string>& links = {})
{
    // libzip writes no archive when there are no entries, so the end record is built by hand: 4
    // signature bytes and 18 zero bytes make the 22 bytes of an end record without a comment.
    if (entries.empty())
        return std::string("PK\x05\x06", 4) + std::string(18, '\0'); // an archive with nothing in it
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // zip_close gives up the archive's reference to the source. The extra one taken here keeps the
    // buffer alive so that the bytes can be read back, and zip_source_free drops it at the end.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    for (const auto& [name, text] : entries) {
        // A trailing slash makes a folder entry, and its text is ignored. Names must not be empty,
        // since back() needs a character.
        if (name.back() == '/') {
            zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // libzip reads the data only in zip_close, so it needs a copy that lasts until then. The
        // final argument 1 below lets libzip release the copy with free(), hence malloc; the extra
        // byte keeps the request above zero for an empty text.
        char* copy = static_cast<char*>(std::malloc(text.size() + 1));
        std::memcpy(copy, text.data(), text.size());
        zip_source_t* data = zip_source_buffer(archive, copy, text.size(), 1);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        // For entries marked as Unix, the upper 16 bits of the external attributes hold the file
        // mode. S_IFLNK there turns the entry into a symbolic link with its text as the target.
        if (std::find(links.begin(), links.end(), name) != links.end())
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // The entries reach the buffer only here, so reading it back has to come after.
    zip_close(archive);
    zip_source_open(buffer);
    // The offset at the end gives the size; the source is then rewound so that the read starts at
    // the first byte.
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

// Gives each test a downloader with a faked fetch and a clock that starts at 100. UpdateAssets and
// the timer scheduler keep state beyond one test, so both are reset before and after.
class AssetUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZestrelGame::SetIsMobile(true);
        PlatformUtility::SetOSString("Linux");
        storage = ScratchDir("updates-storage");
        engine::StorageDirectories::setApplicationStorageDirectory(storage);
        UpdateAssets::ResetForTests();
        engine::TimerScheduler::instance()->stopAll();
        engine::TimerScheduler::instance()->setTimeSource([this] { return now; });
        downloader = UpdateDownloader::Create();
        // The fetch does not answer by itself: it notes the address and keeps the callback, so the
        // test decides when the download ends and with what result.
        downloader->SetFetch([this](const std::string& url, std::function<void(bool, std::string)> done) {
            fetched.push_back(url);
            pending = std::move(done);
        });
        version = UpdateAssets::RunningVersion();
    }
    void TearDown() override
    {
        downloader->Delete();
        engine::TimerScheduler::instance()->stopAll();
        // The time source set in SetUp captures this fixture, so it must be gone before the
        // fixture is destroyed.
        engine::TimerScheduler::instance()->setTimeSource(nullptr);
        UpdateAssets::ResetForTests();
    }

    // Without forVersion the entry is for the running version; a test names another version to get
    // an entry that does not apply.
    AssetUpdateEntry Entry(const std::string& id, const std::string& forVersion = "") const
    {
        AssetUpdateEntry entry;
        entry.app_version = forVersion.empty() ? version : forVersion;
        entry.id = id;
        entry.url = "https://updates.example/" + id + ".zip";
        return entry;
    }
    // One timer tick later.
    void Tick()
    {
        // The extra millisecond puts the clock clearly past the interval despite rounding, so that
        // one poll finds the timer due.
        now += UpdateDownloader::TICK_SECONDS + 0.001;
        engine::MainThreadPoll::pollAll();
    }
    void Deliver(const std::string& bytes)
    {
        ASSERT_TRUE(pending);
        // The callback is taken out and the member cleared before the call, so that a fetch
        // started from inside it can store a new callback without being overwritten. The explicit
        // null is needed because a moved-from std::function has no specified state.
        auto done = std::move(pending);
        pending = nullptr;
        done(true, bytes);
    }
    // Installs an archive through a list with one entry; returns the ticks it took.
    int Install(const AssetUpdateEntry& entry, const std::string& archive)
    {
        downloader->load({entry});
        Deliver(archive);
        int ticks = 0;
        // The limit of 100 ends the loop if the downloader never becomes idle; the caller's checks
        // then fail instead of the test hanging.
        while (downloader->CurrentState() != UpdateDownloader::State::IDLE && ticks < 100) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
    // Gives an empty string both when there is no record and when the record has no id.
    std::string RecordId() const
    {
        const auto record = engine::DeviceRecords::forApplication().read(UpdateAssets::UPDATE_ID_RECORD);
        return record ? record->value("id", std::string()) : std::string();
    }

    RootState state;
    std::filesystem::path storage;
    std::shared_ptr<UpdateDownloader> downloader;
    std::vector<std::string> fetched;
    std::function<void(bool, std::string)> pending;
    std::string version;
    double now = 100;
};

TEST_F(AssetUpdatesTest, OverridesResolveToStorageAndFallBackToThePackagedPath)
{
    const std::string archive = MakeArchive({{"Assets/Menu/animations.json", "{}"}, {"Assets/Sounds/button_click.mp3", "x"}});
    Install(Entry("u1"), archive);
    EXPECT_EQ(UpdateAssets::getAssetUrl("Menu/animations.json"), "file://" + (storage / "Assets/Menu/animations.json").string());
    EXPECT_EQ(UpdateAssets::LocalPathOf(UpdateAssets::getAssetUrl("Sounds/button_click.mp3")),
        (storage / "Assets/Sounds/button_click.mp3").string());
    // This name is not in the archive, so the path comes back unchanged.
    EXPECT_EQ(UpdateAssets::getAssetUrl("Menu/splashScreen.jpg"), "Menu/splashScreen.jpg");
    // An installed folder of that name is no stored copy of the file.
    ASSERT_TRUE(std::filesystem::is_directory(storage / "Assets/Menu"));
    EXPECT_EQ(UpdateAssets::getAssetUrl("Menu"), "Menu");
    // The web variant keeps no overrides.
    ZestrelGame::SetIsMobile(false);
    // The stored file is still on disk, so the packaged path results from the variant alone. SetUp
    // turns mobile on again for the next test.
    EXPECT_EQ(UpdateAssets::getAssetUrl("Menu/animations.json"), "Menu/animations.json");
}

TEST_F(AssetUpdatesTest, UnpacksThreeEntriesPerTickIntoStagingAndSwitchesInAtTheEnd)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 1; i <= 7; ++i)
        entries.emplace_back("Assets/f" + std::to_string(i) + ".txt", std::to_string(i));
    downloader->load({Entry("seven")});
    ASSERT_EQ(fetched, std::vector<std::string>{"https://updates.example/seven.zip"});
    Deliver(MakeArchive(entries));
    EXPECT_EQ(downloader->EntriesLeft(), 7u);
    // Seven entries at three a tick: 7 - 3 = 4, 4 - 3 = 1, and the third tick takes the last one.
    const std::vector<std::size_t> left = {4, 1, 0};
    for (std::size_t tick = 0; tick < left.size(); ++tick) {
        Tick();
        EXPECT_EQ(downloader->EntriesLeft(), left[tick]) << "tick " << tick + 1;
        // Nothing is in use before the whole archive is written.
        EXPECT_FALSE(std::filesystem::exists(storage / "Assets"));
        EXPECT_EQ(RecordId(), "");
    }
    // f7 is the last entry, so its presence shows that unpacking has reached the end while the
    // files are still in staging.
    EXPECT_TRUE(std::filesystem::exists(storage / "Assets.staging/f7.txt"));
    // The fourth tick has nothing left to unpack and makes the switch: afterwards the files are
    // under Assets, the staging folder and the archive are gone and the record is written.
    Tick();
    EXPECT_EQ(downloader->CurrentState(), UpdateDownloader::State::IDLE);
    EXPECT_EQ(ReadText(storage / "Assets/f7.txt"), "7");
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets.staging"));
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets.zip"));
    const auto record = engine::DeviceRecords::forApplication().read(UpdateAssets::UPDATE_ID_RECORD);
    ASSERT_TRUE(record);
    // Compares the whole object, so an additional field in the record would fail too.
    EXPECT_EQ(*record, nlohmann::json({{"id", "seven"}, {"app_version", version}}));
    // An empty archive takes one tick.
    EXPECT_EQ(Install(Entry("empty"), MakeArchive({})), 1);
    EXPECT_EQ(RecordId(), "empty");
}

TEST_F(AssetUpdatesTest, OnlyEntriesBelowAssetsAreWritten)
{
    // An absolute name that points inside this test's own folder, so that a fault writes nowhere else.
    const std::filesystem::path absolute = storage.parent_path() / "absolute.txt";
    std::filesystem::remove(absolute);
    const std::string archive = MakeArchive({{"Assets/", ""}, {"Assets/Menu/", ""}, {"Assets/Menu/ok.xml", "ok"},
        {"Assets/./Shared/dot.xml", "dot"}, {"Assets/../escape.txt", "x"}, {absolute.string(), "x"},
        {"Levels/Levels_1.0.0_.zip", "x"}, {"updateId.json", "x"}, {"Assets/link.xml", "/etc/passwd"},
        {"Assets\\..\\back.txt", "x"}},
        {"Assets/link.xml"});
    Install(Entry("mixed"), archive);
    // The new record shows that refused entries are skipped one by one and do not stop the rest of
    // the archive from being installed.
    EXPECT_EQ(RecordId(), "mixed");
    EXPECT_EQ(ReadText(storage / "Assets/Menu/ok.xml"), "ok");
    EXPECT_EQ(ReadText(storage / "Assets/Shared/dot.xml"), "dot");
    EXPECT_FALSE(std::filesystem::exists(storage / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(storage / "Levels"));
    EXPECT_FALSE(std::filesystem::exists(storage / "updateId.json"));
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets/link.xml"));
    // On Linux a backslash is an ordinary character in a file name, so the test looks both for a
    // file with that literal name and, below, for one written as if it were a separator.
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets\\..\\back.txt"));
    EXPECT_FALSE(std::filesystem::exists(storage / "back.txt"));
    EXPECT_FALSE(std::filesystem::exists(absolute));
    std::string relative;
    for (const std::string name : {"Assets/../x", "/abs", "Other/x", "Assets\\x", "C:/x"})
        EXPECT_NE(UpdateDownloader::RefusalReason(name, false, relative), "") << name;
    // The name alone would be accepted; the flag is what gets it refused.
    EXPECT_NE(UpdateDownloader::RefusalReason("Assets/x", true, relative), "");
    // An empty reason means accepted. The path below Assets is then returned through the last
    // argument, with empty and "." parts dropped, so "Assets//Menu/./x.png" gives "Menu/x.png".
    EXPECT_EQ(UpdateDownloader::RefusalReason("Assets//Menu/./x.png", false, relative), "");
    EXPECT_EQ(relative, "Menu/x.png");
}

TEST_F(AssetUpdatesTest, PlainAddressesAndWrongDigestsInstallNothing)
{
    auto plain = Entry("plain");
    plain.url = "http://updates.example/plain.zip";
    downloader->load({plain});
    // The address is turned down before any fetch, so there is no callback to deliver to.
    EXPECT_TRUE(fetched.empty());
    EXPECT_EQ(downloader->CurrentState(), UpdateDownloader::State::IDLE);

    const std::string archive = MakeArchive({{"Assets/a.txt", "a"}});
    auto signed_ = Entry("signed");
    // The digest of different bytes, so the archive delivered below cannot match it.
    signed_.digest = Sha256(archive + "tampered");
    downloader->load({signed_});
    Deliver(archive);
    // No tick is needed: the digest is checked within Deliver, which leaves the downloader idle
    // again.
    EXPECT_EQ(downloader->CurrentState(), UpdateDownloader::State::IDLE);
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets.zip"));
    EXPECT_EQ(RecordId(), "");
    // The next list tries again; the right digest, in either case, installs it.
    signed_.digest = Sha256(archive);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : signed_.digest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Install(signed_, archive);
    EXPECT_EQ(RecordId(), "signed");
    EXPECT_EQ(ReadText(storage / "Assets/a.txt"), "a");
}

TEST_F(AssetUpdatesTest, ListsPickTheRunningVersionAndIgnoreWhatIsInstalledOrInstalling)
{
    Install(Entry("one"), MakeArchive({{"Assets/a.txt", "1"}}));
    // Drops the address fetched by Install, so that the counts below cover only the later lists.
    fetched.clear();
    // Installed already: nothing downloaded or deleted.
    downloader->load({Entry("other", "0.0.1"), Entry("one"), Entry("two")});
    EXPECT_TRUE(fetched.empty());
    EXPECT_TRUE(std::filesystem::exists(storage / "Assets/a.txt"));
    // A new id: the old overrides go and the download starts; the same list again while
    // it installs is ignored.
    downloader->load({Entry("two")});
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets"));
    // Four entries need two unpacking ticks. After the first, 4 - 3 = 1 is left, so the repeated
    // list arrives while the downloader is still unpacking.
    Deliver(MakeArchive({{"Assets/b.txt", "2"}, {"Assets/c.txt", "2"}, {"Assets/d.txt", "2"}, {"Assets/e.txt", "2"}}));
    Tick();
    downloader->load({Entry("two")});
    EXPECT_EQ(fetched.size(), 1u);
    EXPECT_EQ(downloader->CurrentState(), UpdateDownloader::State::UNPACKING);
    // The first of these two ticks writes the remaining entry, the second switches the files in
    // and stores the record.
    Tick();
    Tick();
    EXPECT_EQ(RecordId(), "two");
    EXPECT_EQ(ReadText(storage / "Assets/e.txt"), "2");
    // No entry for this version: the overrides go, the record stays.
    downloader->load({Entry("three", "0.0.1")});
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets"));
    EXPECT_EQ(RecordId(), "two");
}

TEST_F(AssetUpdatesTest, AFailedDownloadLeavesTheRecordAndIsTriedAgain)
{
    Install(Entry("one"), MakeArchive({{"Assets/a.txt", "1"}}));
    downloader->load({Entry("two")});
    // Deliver can only report success, so the callback is taken and called directly here.
    auto done = std::move(pending);
    done(false, {});
    EXPECT_EQ(RecordId(), "one");
    // The old overrides went when "two" was accepted, before the download failed. The record still
    // names "one" although its files are gone.
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets"));
    downloader->load({Entry("two")});
    EXPECT_EQ(fetched.back(), "https://updates.example/two.zip");
    // One fetch for "one" and two for "two", the second because the failed try was not remembered
    // as installed.
    EXPECT_EQ(fetched.size(), 3u);
}

TEST_F(AssetUpdatesTest, OverridesOfAnotherVersionAreDeletedAtStart)
{
    // The files and the record are written directly, without the downloader. The version check
    // then runs inside getAssetUrl, which deletes the folder before it answers.
    WriteText(storage / "Assets/Menu/animations.json", "{}");
    engine::DeviceRecords::forApplication().write(UpdateAssets::UPDATE_ID_RECORD, {{"id", "old"}, {"app_version", "0.0.1"}});
    EXPECT_EQ(UpdateAssets::getAssetUrl("Menu/animations.json"), "Menu/animations.json");
    EXPECT_FALSE(std::filesystem::exists(storage / "Assets"));
    // The id "old" was just stored, but a record of another version does not count as installed.
    EXPECT_EQ(UpdateDownloader::InstalledId(), "");

    // A record without a version (made before versions were stored) counts as another version.
    UpdateAssets::ResetForTests();
    WriteText(storage / "Assets/Menu/animations.json", "{}");
    engine::DeviceRecords::forApplication().write(UpdateAssets::UPDATE_ID_RECORD, {{"id", "old"}});
    EXPECT_EQ(UpdateAssets::getAssetUrl("Menu/animations.json"), "Menu/animations.json");

    // Those of this version stay.
    UpdateAssets::ResetForTests();
    WriteText(storage / "Assets/Menu/animations.json", "{}");
    engine::DeviceRecords::forApplication().write(UpdateAssets::UPDATE_ID_RECORD, {{"id", "cur"}, {"app_version", version}});
    // Any answer other than the packaged path means that the stored copy is still in use.
    EXPECT_NE(UpdateAssets::getAssetUrl("Menu/animations.json"), "Menu/animations.json");
    EXPECT_EQ(UpdateDownloader::InstalledId(), "cur");
}

} // namespace
