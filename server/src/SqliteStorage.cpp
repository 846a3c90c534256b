#include "CommitQueue.h"
#include "SqliteCheckpointer.h"
#include "SqliteStatements.h"
#include "Storage.h"

#include <sqlite3.h>

#include <charconv>
#include <map>
#include <mutex>
#include <set>

namespace gameserver {
namespace {

class SqliteTransaction : public SqlTransaction {
public:
    SqliteTransaction(sqlite3* db, SqliteStatements& statements) : mDb(db), mStatements(statements) {}

    std::vector<SqlRow> Exec(const std::string& sql, const std::vector<SqlValue>& params) override
    {
        const SqliteStatements::Lease guard = mStatements.Take(mDb, sql);
        if (!guard)
            throw StorageError(std::string("sqlite prepare: ") + sqlite3_errmsg(mDb));
        sqlite3_stmt* statement = guard.get();
        for (std::size_t i = 0; i < params.size(); ++i) {
            // Placeholders are named "$n", so they bind by name whatever order they appear in.
            const std::string name = "$" + std::to_string(i + 1);
            const int index = sqlite3_bind_parameter_index(statement, name.c_str());
            if (index == 0)
                continue;
            const SqlValue& value = params[i];
            if (const auto* whole = std::get_if<long long>(&value))
                sqlite3_bind_int64(statement, index, *whole);
            else if (const auto* real = std::get_if<double>(&value))
                sqlite3_bind_double(statement, index, *real);
            else {
                const auto& text = std::get<std::string>(value);
                sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE)
                break;
            if (step != SQLITE_ROW)
                throw StorageError(std::string("sqlite step: ") + sqlite3_errmsg(mDb));
            SqlRow row;
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                    row.cells.emplace_back();
                    continue;
                }
                if (sqlite3_column_type(statement, c) == SQLITE_FLOAT) {
                    // The shortest text that reads back as the same number, as PostgreSQL writes it.
                    char buffer[64];
                    const auto end = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(statement, c)).ptr;
                    row.cells.emplace_back(std::string(buffer, end));
                    continue;
                }
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.cells.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
            }
            rows.push_back(std::move(row));
        }
        mChanges = sqlite3_changes(mDb);
        return rows;
    }

    long long Changes() const override { return mChanges; }

private:
    sqlite3* mDb;
    SqliteStatements& mStatements;
    long long mChanges = 0;
};

// One connection serves every request in turn: SQLite writes one transaction at a time anyway.
class SqliteStorage : public Storage {
public:
    SqliteStorage(const std::string& path, const StorageOwner* owner)
    {
        if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                nullptr) != SQLITE_OK) {
            const std::string message = mDb ? sqlite3_errmsg(mDb) : "out of memory";
            sqlite3_close(mDb);
            throw StorageError("cannot open " + path + ": " + message);
        }
        sqlite3_busy_timeout(mDb, 10000);
        try {
            // Before anything is written: a file that is not ours stays as it was.
            if (owner)
                Claim(path, *owner);
            Configure(path);
        } catch (const StorageError& error) {
            mCheckpointer.reset();
            mStatements.Clear();
            sqlite3_close(mDb);
            if (std::string(error.what()).rfind(path, 0) == 0)
                throw;
            throw StorageError(path + " cannot be used as a database (" + error.what() + "); restore it from a backup, or start " +
                (owner ? owner->program : std::string("the program")) + " with --storage naming a new file");
        }
    }
    ~SqliteStorage() override
    {
        mCheckpointer.reset();
        mStatements.Clear();
        sqlite3_close(mDb);
    }

    void Run(const std::function<void(SqlTransaction&)>& work) override { mCommits.Run(work); }

private:
    using Schema = std::map<std::string, std::set<std::string>>;

    void Configure(const std::string& path)
    {
        Plain("PRAGMA journal_mode=WAL");
        // In WAL mode a commit is in the log before its answer leaves, so a killed process
        // loses nothing acknowledged; only a power cut may drop the last commits.
        Plain("PRAGMA synchronous=NORMAL");
        mCheckpointer = std::make_unique<SqliteCheckpointer>(path);
        if (mCheckpointer->Running())
            Plain("PRAGMA wal_autocheckpoint=0");
        // When the log starts over after a whole copy, its file shrinks back to this.
        Plain("PRAGMA journal_size_limit=4194304");
    }

    // Refuses a file that is neither empty nor the owner's, and marks one that is.
    void Claim(const std::string& path, const StorageOwner& owner)
    {
        const long long id = Rows("PRAGMA application_id").at(0).Int(0);
        if (id == owner.applicationId)
            return;
        const auto refuse = [&](const std::string& why) {
            throw StorageError(path + " is not a " + owner.program + " database (" + why + "); start " + owner.program +
                               " with --storage naming a new file");
        };
        if (id != 0)
            refuse("another program marked it as its own, application id " + std::to_string(id));
        const Schema found = Tables();
        if (!found.empty()) {
            // An earlier version of the owner made its files unmarked: they hold its tables only.
            const Schema ours = OwnSchema(owner);
            for (const auto& [table, columns] : found) {
                const auto own = ours.find(table);
                if (own == ours.end())
                    refuse("it holds other tables: " + table);
                for (const std::string& column : columns)
                    if (!own->second.count(column))
                        refuse("its table " + table + " has other columns: " + column);
            }
        }
        Plain(("PRAGMA application_id=" + std::to_string(owner.applicationId)).c_str());
        Plain(("PRAGMA user_version=" + std::to_string(SCHEMA_MARK)).c_str());
    }

    // The tables the owner makes, read back from an empty database in memory.
    static Schema OwnSchema(const StorageOwner& owner)
    {
        SqliteStorage memory(":memory:", nullptr);
        if (owner.createSchema)
            owner.createSchema(memory);
        return memory.Tables();
    }

    Schema Tables()
    {
        Schema tables;
        for (const SqlRow& table :
            Rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
            auto& columns = tables[table.Text(0)];
            for (const SqlRow& column : Rows("SELECT name FROM pragma_table_info($1)", {table.Text(0)}))
                columns.insert(column.Text(0));
        }
        return tables;
    }

    std::vector<SqlRow> Rows(const std::string& sql, const std::vector<SqlValue>& params = {})
    {
        SqliteTransaction reader(mDb, mStatements);
        return reader.Exec(sql, params);
    }

    // The user_version of a marked file: the mark's own version, for a later change of it.
    static constexpr int SCHEMA_MARK = 1;
    void Plain(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(mDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw StorageError(std::string(sql) + ": " + message);
        }
    }

    // One transaction for the requests waiting together: a request that fails rolls back to
    // its savepoint alone; a failed commit fails them all.
    void RunTogether(const std::vector<CommitQueue::Job*>& jobs)
    {
        try {
            Plain("BEGIN IMMEDIATE");
        } catch (...) {
            for (CommitQueue::Job* job : jobs)
                job->error = std::current_exception();
            return;
        }
        SqliteTransaction transaction(mDb, mStatements);
        for (CommitQueue::Job* job : jobs) {
            try {
                Plain("SAVEPOINT request");
                (*job->work)(transaction);
                Plain("RELEASE request");
            } catch (...) {
                job->error = std::current_exception();
                if (sqlite3_get_autocommit(mDb) || sqlite3_exec(mDb, "ROLLBACK TO request", nullptr, nullptr, nullptr) != SQLITE_OK ||
                    sqlite3_exec(mDb, "RELEASE request", nullptr, nullptr, nullptr) != SQLITE_OK)
                    return FailAll(jobs, job->error);
            }
        }
        try {
            Plain("COMMIT");
        } catch (...) {
            FailAll(jobs, std::current_exception());
        }
    }

    void FailAll(const std::vector<CommitQueue::Job*>& jobs, std::exception_ptr error)
    {
        if (!sqlite3_get_autocommit(mDb))
            sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        for (CommitQueue::Job* job : jobs)
            job->error = error;
    }

    sqlite3* mDb = nullptr;
    SqliteStatements mStatements;
    std::unique_ptr<SqliteCheckpointer> mCheckpointer;
    CommitQueue mCommits{64, [this](const std::vector<CommitQueue::Job*>& jobs) { RunTogether(jobs); }};
};

} // namespace

std::unique_ptr<Storage> OpenSqlite(const std::string& path, const StorageOwner* owner)
{
    return std::make_unique<SqliteStorage>(path, owner);
}

} // namespace gameserver
