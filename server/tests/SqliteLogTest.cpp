// SQLite storage in write-ahead mode: what is written reaches the database file while the
// program runs, and the log beside it does not grow with every write.
#include "Storage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Waits for what the copying thread is to do: on a loaded machine it runs late.
bool Eventually(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The highest id that a copy of the database file alone holds, without its log; -1 when the
// copy, taken while the file is written, cannot be read.
long long HighestInFileAlone(const std::string& path, const fs::path& folder)
{
    const fs::path copy = folder / "copy.db";
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(copy.string() + suffix);
    std::error_code error;
    if (!fs::copy_file(path, copy, error))
        return -1;
    long long highest = -1;
    try {
        gameserver::OpenSqlite(copy.string())->Run([&highest](gameserver::SqlTransaction& tx) {
            highest = tx.Exec("SELECT MAX(id) FROM rows").at(0).Int(0);
        });
    } catch (const std::exception&) {
    }
    return highest;
}

} // namespace

TEST(SqliteLogTest, WritesAreCopiedBackAndTheLogStaysSmall)
{
    const fs::path folder = fs::temp_directory_path() / ("zestrel-wal-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "records.db").string();
    {
        auto storage = gameserver::OpenSqlite(path);
        storage->Run([](gameserver::SqlTransaction& tx) { tx.Exec("CREATE TABLE rows (id BIGINT, body TEXT)"); });
        const std::string body(2000, 'x');
        // One player rewriting his own row again and again, each write its own commit.
        for (long long i = 0; i < 3000; ++i)
            storage->Run([&](gameserver::SqlTransaction& tx) {
                tx.Exec("INSERT INTO rows (id, body) VALUES ($1, $2)", {i, body});
                tx.Exec("DELETE FROM rows WHERE id < $1", {i - 5});
            });
        // The rows reach the database file itself, not only the log.
        EXPECT_TRUE(Eventually([&] { return HighestInFileAlone(path, folder) == 2999; }));
        // The log starts over, cut back, with the first write after a whole copy.
        std::uintmax_t log = 0;
        EXPECT_TRUE(Eventually([&] {
            storage->Run([](gameserver::SqlTransaction& tx) { tx.Exec("INSERT INTO rows (id, body) VALUES (-1, '')"); });
            log = fs::file_size(path + "-wal");
            return log <= 4u << 20;
        })) << "log of " << log << " bytes";
    }
    fs::remove_all(folder);
}
