// SQLite storage in write-ahead mode: what is written reaches the database file while the
// program runs, and the log beside it does not grow with every write.
#include "Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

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
        // The log starts over with the first write after a whole copy.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        storage->Run([](gameserver::SqlTransaction& tx) { tx.Exec("INSERT INTO rows (id, body) VALUES (-1, '')"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(600));

        const auto log = fs::file_size(path + "-wal");
        EXPECT_LE(log, 4u << 20) << "log of " << log << " bytes";
        // The rows are in the database file itself, not only in the log.
        EXPECT_GT(fs::file_size(path), 8u * 1024);
        std::error_code error;
        fs::copy_file(path, folder / "copy.db", error);
        ASSERT_FALSE(error);
    }
    // The database file alone, without its log, holds the last rows.
    auto copy = gameserver::OpenSqlite((folder / "copy.db").string());
    copy->Run([](gameserver::SqlTransaction& tx) {
        const auto rows = tx.Exec("SELECT MAX(id), COUNT(*) FROM rows");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_GE(rows[0].Int(0), 2990);
    });
    fs::remove_all(folder);
}
