#pragma once

#include "Common/AssetLoader/AssetUpdateEntry.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
class Timer;
class ZipArchive;
}

// Installs the asset update of the running version. The archive is fetched over HTTPS,
// checked against its digest when the list gives one, and unpacked three entries per
// 30 ms tick into a staging folder; only entries below "Assets/" are taken. The staging
// folder replaces "Assets" once every entry is written, and only then is the update
// recorded as installed, with the version it was made for.
class UpdateDownloader : public std::enable_shared_from_this<UpdateDownloader> {
public:
    static constexpr const char* ARCHIVE_FILE = "Assets.zip";
    static constexpr const char* STAGING_FOLDER = "Assets.staging";
    static constexpr int ENTRIES_PER_TICK = 3;
    static constexpr double TICK_SECONDS = 0.03;

    // Fetches an address as raw bytes; calls back once with success and the bytes.
    using Fetch = std::function<void(const std::string& url, std::function<void(bool ok, std::string bytes)> done)>;

    static std::shared_ptr<UpdateDownloader> Create();
    ~UpdateDownloader();

    void load(const std::vector<AssetUpdateEntry>& entries);
    // Stops any install in progress; nothing is recorded.
    void Delete();

    enum class State { IDLE, DOWNLOADING, UNPACKING };
    State CurrentState() const { return mState; }
    const std::string& PendingId() const { return mPendingId; }
    std::size_t EntriesLeft() const { return mEntries.size(); }
    // Tests fetch from memory, or through a client that trusts a local server.
    void SetFetch(Fetch fetch) { mFetch = std::move(fetch); }
    void SetHttpClient(std::shared_ptr<engine::HttpClient> client) { mHttp = std::move(client); }

    // The id of the installed update when it was made for the running version, else "".
    static std::string InstalledId();
    // Why an archive entry is not taken, or "" when it lies below "Assets/"; relative is set
    // to its path below that folder.
    static std::string RefusalReason(const std::string& name, bool isLink, std::string& relative);

private:
    UpdateDownloader() = default;
    void StartDownload(const AssetUpdateEntry& entry);
    void OnDownloaded(bool ok, const std::string& bytes);
    void OnTick();
    void UnpackEntry(const std::string& name);
    void Finish();
    // Ends the update without recording it.
    void Abandon(const std::string& why);
    void StopWork();

    State mState = State::IDLE;
    std::string mPendingId;
    std::string mDigest;
    std::string mVersion;
    std::vector<std::string> mEntries;
    std::set<std::string> mLinks;
    std::unique_ptr<engine::ZipArchive> mReader;
    std::shared_ptr<engine::Timer> mTimer;
    Fetch mFetch;
    std::shared_ptr<engine::HttpClient> mHttp;
    // Each download's answer carries its number; answers of abandoned downloads are dropped.
    int mDownloadNumber = 0;
};
