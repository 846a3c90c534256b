#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace gameserver {

// Prepared statements kept for the connection's life: the server sends the same few dozen
// texts again and again, and preparing them was most of a short request's time.
class SqliteStatements {
public:
    struct Reset {
        void operator()(sqlite3_stmt* statement) const
        {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    };
    using Lease = std::unique_ptr<sqlite3_stmt, Reset>;

    ~SqliteStatements() { Clear(); }

    // Null when the text does not prepare.
    Lease Take(sqlite3* db, const std::string& sql)
    {
        const auto found = mPrepared.find(sql);
        if (found != mPrepared.end())
            return Lease(found->second);
        // Texts are the server's own, but a bound keeps a mistake from growing without end.
        if (mPrepared.size() >= 512)
            Clear();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return Lease(nullptr);
        }
        mPrepared.emplace(sql, statement);
        return Lease(statement);
    }

    void Clear()
    {
        for (auto& [sql, statement] : mPrepared)
            sqlite3_finalize(statement);
        mPrepared.clear();
    }

private:
    std::unordered_map<std::string, sqlite3_stmt*> mPrepared;
};

} // namespace gameserver
