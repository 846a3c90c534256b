/*
 * Fetches an update archive, unpacks it and installs it as the override folder that UpdateAssets
 * reads. load picks the entry for the running version, StartDownload fetches it, OnDownloaded
 * checks and opens it, OnTick unpacks a few entries at a time into a staging folder, and Finish
 * swaps that folder in. mState goes from IDLE to DOWNLOADING to UNPACKING and back; StopWork
 * breaks the work off at either stage, and Abandon logs the reason first. Callbacks hold weak
 * pointers, so the object must live in a shared pointer, as Create arranges.
 */
#include "Common/AssetLoader/UpdateDownloader.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "engine/archive/ZipArchive.h"
#include "engine/core/Digest.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/storage/FileStore.h"
#include "engine/timer/Timer.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Names of the archive's entries that are symbolic links.
std::set<std::string> LinkEntries(const std::string& path)
{
    std::set<std::string> links;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return links;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the upper 16 bits of the external attributes hold the file
        // mode, which is where a link shows.
        if (zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16))
            if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0))
                links.insert(name);
    }
    zip_discard(archive);
    return links;
}

engine::FileStore Storage()
{
    return engine::FileStore::applicationStorage();
}

} // namespace

std::shared_ptr<UpdateDownloader> UpdateDownloader::Create()
{
    return std::shared_ptr<UpdateDownloader>(new UpdateDownloader());
}

UpdateDownloader::~UpdateDownloader()
{
    StopWork();
}

// An empty result stands for no installed update, also when the record cannot be read.
std::string UpdateDownloader::InstalledId()
{
    try {
        const auto record = engine::DeviceRecords::forApplication().read(UpdateAssets::UPDATE_ID_RECORD);
        if (!record || !record->is_object())
            return {};
        // An update made for another version is not installed for this one.
        if (record->value("app_version", std::string()) != UpdateAssets::RunningVersion())
            return {};
        return record->value("id", std::string());
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("UpdateDownloader: cannot read the installed update: ") + error.what());
        return {};
    }
}

// Returns an empty string for an accepted entry and puts its path below Assets into relative.
// Empty and dot segments are dropped: Assets//img/./a.png gives img/a.png if unsafeReason lets it
// through, while img/a.png by itself is refused. Assets/ alone is accepted with an empty relative
// path, which UnpackEntry skips.
std::string UpdateDownloader::RefusalReason(const std::string& name, bool isLink, std::string& relative)
{
    relative.clear();
    const std::string unsafe = engine::ZipArchive::unsafeReason(name, isLink);
    if (!unsafe.empty())
        return unsafe;
    if (name.find('\\') != std::string::npos)
        return "its path has a backslash";
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string segment = name.substr(start, end - start);
        if (!segment.empty() && segment != ".")
            segments.push_back(segment);
        start = end + 1;
    }
    if (segments.empty() || segments.front() != UpdateAssets::ASSETS_FOLDER)
        return "it lies outside \"Assets/\"";
    for (std::size_t i = 1; i < segments.size(); ++i)
        relative += (i > 1 ? "/" : "") + segments[i];
    return {};
}

void UpdateDownloader::load(const std::vector<AssetUpdateEntry>& entries)
{
    const std::string version = UpdateAssets::RunningVersion();
    const auto found = std::find_if(entries.begin(), entries.end(),
        [&](const AssetUpdateEntry& entry) { return entry.app_version == version; });
    if (found == entries.end()) {
        StopWork();
        try {
            Storage().deleteDirectory(UpdateAssets::ASSETS_FOLDER);
        } catch (const std::exception& error) {
            engine::Log::warning(std::string("UpdateDownloader: ") + error.what());
        }
        return;
    }
    // While work is going on, the same id lets it run, and another id stops it and starts over.
    if (mState != State::IDLE && found->id == mPendingId)
        return; // already being installed
    if (mState == State::IDLE && found->id == InstalledId())
        return; // already installed
    StopWork();
    mPendingId = found->id;
    mDigest = Lower(found->digest);
    mVersion = version;
    try {
        // The former overrides go before the download, so lookups use packaged files until Finish
        // has swapped in the new folder.
        Storage().deleteDirectory(UpdateAssets::ASSETS_FOLDER);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("UpdateDownloader: ") + error.what());
    }
    StartDownload(*found);
}

void UpdateDownloader::StartDownload(const AssetUpdateEntry& entry)
{
    if (entry.url.rfind("https://", 0) != 0) {
        Abandon("refused to fetch \"" + entry.url + "\": only https addresses are fetched");
        return;
    }
    // State and number are set before the request goes out, because done checks both and mFetch
    // may call it before returning.
    mState = State::DOWNLOADING;
    // StopWork raises the number too: if download 5 is broken off the counter becomes 6 and the
    // next download is 7, so a late answer carrying 5 is dropped.
    const int number = ++mDownloadNumber;
    std::weak_ptr<UpdateDownloader> self = weak_from_this();
    auto done = [self, number](bool ok, std::string bytes) {
        const auto downloader = self.lock();
        if (downloader && downloader->mDownloadNumber == number && downloader->mState == State::DOWNLOADING)
            downloader->OnDownloaded(ok, bytes);
    };
    if (mFetch) {
        mFetch(entry.url, std::move(done));
        return;
    }
    engine::HttpRequest request;
    request.url = entry.url;
    request.timeoutSeconds = 0;
    (mHttp ? mHttp : engine::HttpClient::shared())
        ->send(std::move(request), [done](const engine::HttpResponse& response) { done(response.ok(), response.body); });
}

void UpdateDownloader::OnDownloaded(bool ok, const std::string& bytes)
{
    if (!ok) {
        Abandon("the update archive could not be downloaded");
        return;
    }
    if (!mDigest.empty()) {
        // A digest of 32 characters is compared as MD5, other lengths as SHA-256, so one that is
        // neither 32 nor 64 long cannot match.
        const auto kind = mDigest.size() == 32 ? engine::DigestKind::Md5 : engine::DigestKind::Sha256;
        if (engine::hexDigest(bytes, kind) != mDigest) {
            Abandon("the update archive does not match its digest");
            return;
        }
    }
    try {
        const engine::FileStore storage = Storage();
        storage.writeFile(ARCHIVE_FILE, bytes);
        // Files left in staging by an interrupted run would otherwise be installed with this
        // update.
        storage.deleteDirectory(STAGING_FOLDER);
        storage.createDirectory(STAGING_FOLDER);
        const std::string path = storage.nativePath(ARCHIVE_FILE);
        std::string error;
        mReader = engine::ZipArchive::openFile(path, &error);
        if (!mReader) {
            Abandon("the update archive cannot be opened: " + error);
            return;
        }
        mEntries = mReader->names();
        mLinks = LinkEntries(path);
    } catch (const std::exception& error) {
        Abandon(error.what());
        return;
    }
    mState = State::UNPACKING;
    std::weak_ptr<UpdateDownloader> self = weak_from_this();
    // Unpacking is spread over timer ticks so that a large archive does not hold up the thread in
    // one go.
    mTimer = engine::Timer::every(TICK_SECONDS, [self] {
        if (const auto downloader = self.lock())
            downloader->OnTick();
    });
}

void UpdateDownloader::OnTick()
{
    if (mEntries.empty()) {
        Finish();
        return;
    }
    const std::size_t take = std::min<std::size_t>(ENTRIES_PER_TICK, mEntries.size());
    // Copied out, since UnpackEntry can end in StopWork, which clears mEntries during the loop.
    const std::vector<std::string> taken(mEntries.begin(), mEntries.begin() + static_cast<std::ptrdiff_t>(take));
    mEntries.erase(mEntries.begin(), mEntries.begin() + static_cast<std::ptrdiff_t>(take));
    try {
        for (const std::string& name : taken) {
            UnpackEntry(name);
            // UnpackEntry signals failure by abandoning the update, which leaves mState at IDLE
            // and mReader empty.
            if (mState != State::UNPACKING)
                return;
        }
    } catch (const std::exception& error) {
        Abandon(error.what());
    }
}

// A refused entry is logged and left out while the rest goes on; an entry that cannot be read or
// written abandons the whole update.
void UpdateDownloader::UnpackEntry(const std::string& name)
{
    std::string relative;
    const std::string refusal = RefusalReason(name, mLinks.count(name) > 0, relative);
    if (!refusal.empty()) {
        engine::Log::warning("UpdateDownloader: refused entry \"" + name + "\" of update " + mPendingId + ": " + refusal);
        return;
    }
    if (relative.empty())
        return; // the "Assets/" folder itself
    const engine::FileStore storage = Storage();
    const std::string target = std::string(STAGING_FOLDER) + "/" + relative;
    if (name.back() == '/') {
        storage.createDirectory(target);
        return;
    }
    const auto bytes = mReader->read(name);
    if (!bytes) {
        Abandon("entry \"" + name + "\" cannot be read");
        return;
    }
    storage.writeFile(target, *bytes);
}

void UpdateDownloader::Finish()
{
    if (mTimer)
        mTimer->stop();
    mTimer.reset();
    mReader.reset();
    try {
        const engine::FileStore storage = Storage();
        // A rename onto a folder with files in it fails, so the old one is removed first. The
        // rename switches the whole tree, so lookups do not meet a half-unpacked update.
        storage.deleteDirectory(UpdateAssets::ASSETS_FOLDER);
        std::filesystem::rename(storage.resolve(STAGING_FOLDER), storage.resolve(UpdateAssets::ASSETS_FOLDER));
        // Written after the rename, so a failed rename does not leave a record naming an update
        // that is not there.
        engine::DeviceRecords::forApplication().write(
            UpdateAssets::UPDATE_ID_RECORD, nlohmann::json{{"id", mPendingId}, {"app_version", mVersion}});
        storage.deleteFile(ARCHIVE_FILE);
    } catch (const std::exception& error) {
        Abandon(std::string("the update cannot be switched in: ") + error.what());
        return;
    }
    engine::Log::info("UpdateDownloader: update " + mPendingId + " installed");
    mState = State::IDLE;
}

// Leaves mState at IDLE, so a later load can try the same id again.
void UpdateDownloader::Abandon(const std::string& why)
{
    engine::Log::warning("UpdateDownloader: update " + mPendingId + " not installed: " + why);
    StopWork();
}

// Ends any download or unpacking and removes its working files, leaving the Assets folder alone.
// It is also called when idle, where it changes no files.
void UpdateDownloader::StopWork()
{
    if (mTimer)
        mTimer->stop();
    mTimer.reset();
    mReader.reset();
    mEntries.clear();
    mLinks.clear();
    // Turns away the answer of a request still under way, which is not cancelled here.
    ++mDownloadNumber;
    if (mState == State::IDLE)
        return;
    mState = State::IDLE;
    try {
        const engine::FileStore storage = Storage();
        storage.deleteDirectory(STAGING_FOLDER);
        storage.deleteFile(ARCHIVE_FILE);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("UpdateDownloader: ") + error.what());
    }
}

void UpdateDownloader::Delete()
{
    StopWork();
}
