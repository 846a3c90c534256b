#include "CommitQueue.h"
#include "SqliteCheckpointer.h"
#include "SqliteStatements.h"
#include "Storage.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace gameserver {
namespace {

// A failure of SQLite, with its result code, so that a start can tell a lock or a
// read-only file from a damaged one.
struct SqliteFailure : StorageError {
    SqliteFailure(const std::string& what, int code, int osError) : StorageError(what), code(code), osError(osError) {}
    int code;
    int osError;
};

[[noreturn]] void Fail(sqlite3* db, const std::string& what)
{
    throw SqliteFailure(what + ": " + sqlite3_errmsg(db), sqlite3_extended_errcode(db), sqlite3_system_errno(db));
}

class SqliteTransaction : public SqlTransaction {
public:
    SqliteTransaction(sqlite3* db, SqliteStatements& statements) : mDb(db), mStatements(statements) {}

    std::vector<SqlRow> Exec(const std::string& sql, const std::vector<SqlValue>& params) override
    {
        const SqliteStatements::Lease guard = mStatements.Take(mDb, sql);
        if (!guard)
            Fail(mDb, "sqlite prepare");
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
                Fail(mDb, "sqlite step");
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

// What a refusal of the start tells to do: the program to start again, by name when it has one.
std::string StartAgain(const StorageOwner* owner)
{
    return owner ? "start " + owner->program + " with" : std::string("start with");
}

std::string Folder(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

bool FileSystemReadOnly(const std::string& path)
{
    struct statvfs system {};
    return statvfs(Folder(path).c_str(), &system) == 0 && (system.f_flag & ST_RDONLY);
}

bool FolderReadOnly(const std::string& path)
{
    return FileSystemReadOnly(path) || access(Folder(path).c_str(), W_OK) != 0;
}

// Why a file that SQLite opened only for reading, or whose log it could not make, cannot be
// written; root passes every permission check, a read-only file system stops it too.
std::string WhyReadOnly(const std::string& path)
{
    if (FileSystemReadOnly(path))
        return "its file system is mounted read-only";
    if (FolderReadOnly(path))
        return "its folder " + Folder(path) + " cannot be written";
    return "the file cannot be written";
}

// The one line a start that cannot use the file says: which file, what is wrong, what to do.
std::string StartRefusal(const std::string& path, const SqliteFailure& failure, const StorageOwner* owner)
{
    const int primary = failure.code & 0xFF;
    // A file or log that cannot be made: the folder says why, as the error need not.
    const bool unwritable = primary == SQLITE_READONLY ||
        (primary == SQLITE_CANTOPEN && (failure.osError == EACCES || failure.osError == EROFS || FolderReadOnly(path)));
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return path + " is in use by another program, which holds a lock on it; stop that program, or " +
            StartAgain(owner) + " --storage naming another file";
    if (unwritable)
    {
        const bool exists = std::filesystem::exists(path);
        return path + (exists ? " is read-only (" : " cannot be made (") + WhyReadOnly(path) + "); make " +
            (exists ? "it" : "its folder") + " writable, or " + StartAgain(owner) + " --storage naming a file that can be written";
    }
    if (primary == SQLITE_FULL)
        return path + " cannot grow: its disk is full; free some space, or " + StartAgain(owner) +
            " --storage naming a file on another disk";
    return path + " cannot be used as a database (" + failure.what() + "); restore it from a backup, or " +
        StartAgain(owner) + " --storage naming a new file";
}

// One connection serves every request in turn: SQLite writes one transaction at a time anyway.
class SqliteStorage : public Storage {
public:
    SqliteStorage(const std::string& path, const StorageOwner* owner)
    {
        if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                nullptr) != SQLITE_OK) {
            const SqliteFailure failure(mDb ? sqlite3_errmsg(mDb) : "out of memory", mDb ? sqlite3_extended_errcode(mDb) : SQLITE_NOMEM,
                mDb ? sqlite3_system_errno(mDb) : 0);
            sqlite3_close(mDb);
            if (!std::filesystem::is_directory(Folder(path)))
                throw StorageError("cannot open " + path + ": its folder " + Folder(path) + " does not exist; make it, or " +
                    StartAgain(owner) + " --storage naming a file in another folder");
            throw StorageError(StartRefusal(path, failure, owner));
        }
        // A request waits out another writer's commit; a start waits only for a moment, so
        // that a lock another program keeps is told at once.
        sqlite3_busy_timeout(mDb, START_WAIT_MS);
        try {
            // SQLite opens a file it cannot write for reading only, without a word.
            if (sqlite3_db_readonly(mDb, "main") == 1)
                throw SqliteFailure("read-only", SQLITE_READONLY, 0);
            Begin(path, owner);
            Configure(path);
        } catch (const SqliteFailure& failure) {
            Close();
            throw StorageError(StartRefusal(path, failure, owner));
        } catch (const StorageError&) {
            // The owner's refusals name the file and what to do.
            Close();
            throw;
        }
        sqlite3_busy_timeout(mDb, REQUEST_WAIT_MS);
    }
    ~SqliteStorage() override { Close(); }

    void Run(const std::function<void(SqlTransaction&)>& work) override { mCommits.Run(work); }

private:
    static constexpr int START_WAIT_MS = 3000;
    static constexpr int REQUEST_WAIT_MS = 10000;

    // A column as the file defines it: type, not null, default, place in the primary key.
    using Column = std::vector<std::optional<std::string>>;
    struct Entry {
        std::string type;  // table, index, trigger or view
        std::string table; // the table an index or trigger belongs to
        std::string sql;
        std::map<std::string, Column> columns; // of a table
        std::vector<std::string> order;        // its column names as the table lists them
    };
    using Schema = std::map<std::string, Entry>;

    void Close()
    {
        mCheckpointer.reset();
        mStatements.Clear();
        sqlite3_close(mDb);
        mDb = nullptr;
    }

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

    // The start holds the write lock once: a file another program keeps locked, or one that
    // cannot be written, is told before anything else; the mark and the owner's tables are
    // written together or not at all.
    void Begin(const std::string& path, const StorageOwner* owner)
    {
        Plain("BEGIN IMMEDIATE");
        try {
            if (owner)
                Claim(path, *owner);
            Plain("COMMIT");
        } catch (...) {
            sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Refuses a file that is neither empty nor the owner's, marks one that is, and makes
    // the owner's missing tables.
    void Claim(const std::string& path, const StorageOwner& owner)
    {
        const long long id = Rows("PRAGMA application_id").at(0).Int(0);
        const long long version = Rows("PRAGMA user_version").at(0).Int(0);
        const auto refuse = [&](const std::string& why) {
            throw StorageError(path + " is not a " + owner.program + " database (" + why + "); start " + owner.program +
                               " with --storage naming a new file");
        };
        if (id == owner.applicationId && version > SCHEMA_MARK)
            throw StorageError(path + " was set up by a newer " + owner.program + " (its version " + std::to_string(version) +
                ", this one's " + std::to_string(SCHEMA_MARK) + "); use a newer " + owner.program +
                ", or start this one with --storage naming a new file");
        if (id != owner.applicationId && id != 0)
            refuse("another program marked it as its own, application id " + std::to_string(id));
        if (id == 0 && version != 0)
            refuse("another program numbered it, user_version " + std::to_string(version));
        // Unmarked, or marked by a start that was cut short between the two numbers.
        if (id != owner.applicationId || version != SCHEMA_MARK) {
            if (const std::string why = Foreign(Read(), OwnSchema(owner)); !why.empty())
                refuse(why);
            Plain(("PRAGMA application_id=" + std::to_string(owner.applicationId)).c_str());
            Plain(("PRAGMA user_version=" + std::to_string(SCHEMA_MARK)).c_str());
        }
        if (owner.createTables) {
            SqliteTransaction transaction(mDb, mStatements);
            owner.createTables(transaction);
        }
    }

    // What in the file is not of the owner's schema, or nothing: an earlier version of the
    // owner made its files unmarked, and they hold its tables, columns and indexes only.
    static std::string Foreign(const Schema& found, const Schema& ours)
    {
        for (const auto& [name, entry] : found) {
            const auto own = ours.find(name);
            if (entry.type == "view")
                return "it holds a view: " + name;
            if (entry.type == "trigger" && (own == ours.end() || own->second.sql != entry.sql))
                return "it holds a trigger of another program: " + name + " on " + entry.table;
            if (entry.type == "index" && (own == ours.end() || own->second.sql != entry.sql))
                return "it holds an index of another program: " + name + " on " + entry.table;
            if (entry.type != "table")
                continue;
            if (own == ours.end() || own->second.type != "table")
                return "it holds other tables: " + name;
            std::string others, lacking, otherwise;
            for (const std::string& column : entry.order) {
                const auto mine = own->second.columns.find(column);
                if (mine == own->second.columns.end())
                    others += (others.empty() ? "" : ", ") + column;
                else if (mine->second != entry.columns.at(column))
                    otherwise += (otherwise.empty() ? "" : ", ") + column;
            }
            for (const std::string& column : own->second.order)
                if (!entry.columns.count(column))
                    lacking += (lacking.empty() ? "" : ", ") + column;
            if (!others.empty())
                return "its table " + name + " has other columns: " + others;
            if (!lacking.empty())
                return "its table " + name + " lacks columns of ours: " + lacking;
            if (!otherwise.empty())
                return "its table " + name + " defines columns otherwise: " + otherwise;
        }
        return "";
    }

    // The owner's schema, read back from an empty database in memory.
    static Schema OwnSchema(const StorageOwner& owner)
    {
        SqliteStorage memory(":memory:", nullptr);
        if (owner.createTables)
            memory.Run(owner.createTables);
        return memory.Read();
    }

    Schema Read()
    {
        Schema schema;
        for (const SqlRow& row : Rows("SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")) {
            Entry& entry = schema[row.Text(1)];
            entry.type = row.Text(0);
            entry.table = row.Text(2);
            entry.sql = row.Text(3);
            if (entry.type != "table")
                continue;
            for (const SqlRow& column : Rows("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info($1)", {row.Text(1)})) {
                entry.columns[column.Text(0)] = Column(column.cells.begin() + 1, column.cells.end());
                entry.order.push_back(column.Text(0));
            }
        }
        return schema;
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
            throw SqliteFailure(std::string(sql) + ": " + message, sqlite3_extended_errcode(mDb), sqlite3_system_errno(mDb));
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
