#pragma once

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace gameserver {

// Copies the write-ahead log back into the database file from a connection and a thread of
// its own. Done by the committing connection, as SQLite does by default, the copy and its
// fsyncs stalled every waiting request, for up to a second on a busy disk.
class SqliteCheckpointer {
public:
    // A log past this size is copied back whole and emptied, even if that holds the writer
    // up for a moment; below it the copy never waits for anyone.
    static constexpr std::uintmax_t LOG_BOUND = 64u << 20;

    explicit SqliteCheckpointer(const std::string& path) : mLog(path + "-wal")
    {
        if (path.empty() || path == ":memory:")
            return;
        if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close(mDb);
            mDb = nullptr;
            return;
        }
        sqlite3_busy_timeout(mDb, 1000);
        mThread = std::thread([this] { Serve(); });
    }
    ~SqliteCheckpointer()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStopping = true;
        }
        mWake.notify_one();
        if (mThread.joinable())
            mThread.join();
        sqlite3_close(mDb);
    }
    // Whether it runs; without it the committing connection must checkpoint itself.
    bool Running() const { return mDb != nullptr; }

private:
    void Serve()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        while (!mWake.wait_for(lock, std::chrono::milliseconds(200), [this] { return mStopping; })) {
            lock.unlock();
            // A connection that has read nothing has not opened the log yet, and its
            // checkpoint would do nothing at all.
            if (!mOpened)
                mOpened = sqlite3_exec(mDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(mLog, error);
            // Passive never waits for the writer, which goes on appending meanwhile.
            sqlite3_wal_checkpoint_v2(mDb, nullptr,
                !error && size > LOG_BOUND ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    std::string mLog;
    sqlite3* mDb = nullptr;
    bool mOpened = false;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace gameserver
