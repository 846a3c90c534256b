// The server and the collector take only their own databases: a file that is neither
// empty nor theirs is refused as it was, and the refusal names the file and what to do.
#include "Collector.h"
#include "GameApi.h"
#include "ProgramProcess.h"
#include "Storage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// SQL run on the file directly, as another program would leave it.
void Sqlite(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(status, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

long long Pragma(const fs::path& file, const std::string& name)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, ("PRAGMA " + name).c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

struct Program {
    const char* name;
    const char* binary;
    gameserver::StorageOwner owner;
};

const Program SERVER{"zestrel-server", ZESTREL_SERVER_BINARY, gameserver::GameApi::Owner()};
const Program COLLECTOR{"zestrel-collector", ZESTREL_COLLECTOR_BINARY, gameserver::Collector::Owner()};
// A stand-in on the same storage, which claims no file but must write it all the same.
const Program PUSH{"zestrel-push", ZESTREL_PUSH_BINARY, {}};

// The lines a program wrote that hold anything.
std::vector<std::string> Lines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            lines.push_back(line);
    return lines;
}

// A connection of another program that holds the database's write lock while it lives.
class Locker {
public:
    Locker(const fs::path& file, const char* begin)
    {
        EXPECT_EQ(sqlite3_open(file.c_str(), &mDb), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(mDb, begin, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    ~Locker() { sqlite3_close(mDb); }
    Locker(const Locker&) = delete;
    Locker& operator=(const Locker&) = delete;

private:
    sqlite3* mDb = nullptr;
};

// The words that run a command in a mount namespace of its own in which the folder is
// read-only: root writes past every permission, never to a read-only mount. Empty when
// this machine cannot make one (no unshare, no user namespaces).
std::vector<std::string> ReadOnlyFolder(const fs::path& folder)
{
    const std::vector<std::string> words = {"/usr/bin/unshare", "--mount", "--map-root-user", "--", "/bin/sh", "-c",
        "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\"", folder.string()};
    if (!fs::exists(words[0]))
        return {};
    std::string probe;
    for (const std::string& word : words)
        probe += "'" + word + "' ";
    if (std::system((probe + "/usr/bin/touch '" + (folder / "probe").string() + "' 2>/dev/null").c_str()) == 0 ||
        std::system((probe + "/bin/true 2>/dev/null").c_str()) != 0) {
        fs::remove(folder / "probe");
        return {};
    }
    return words;
}

class DatabaseOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(ZESTREL_SERVER_TEST_DIR) / ("ownership-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        certificate = (folder / "cert.pem").string();
        key = (folder / "key.pem").string();
        servertest::MakeCertificate(certificate, key);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<std::string> Arguments(const Program& program, const fs::path& database, const std::string& portFile) const
    {
        return {program.binary, "--cert", certificate, "--key", key, "--port", "0", "--port-file", portFile,
            "--storage", "sqlite:" + database.string()};
    }

    // Runs the program on the file until it ends on its own, behind the given words (a
    // wrapper) if any; its exit status, its output in *log.
    int RunToEnd(const Program& program, const fs::path& database, std::string* log,
        std::vector<std::string> wrapper = {}) const
    {
        const std::string logFile = (folder / "refused.log").string();
        fs::remove(logFile);
        for (const std::string& word : Arguments(program, database, (folder / "never.port").string()))
            wrapper.push_back(word);
        // The deadline only bounds a hang: a refusal comes before the program listens.
        const int status = servertest::RunProgram(wrapper, logFile, 120);
        *log = Bytes(logFile);
        return status;
    }

    // Starts the program on the file, waits until it listens, and stops it.
    void RunAndStop(const Program& program, const fs::path& database) const
    {
        const std::string portFile = (folder / "port").string();
        fs::remove(portFile);
        int port = 0;
        pid_t pid = servertest::StartProgram(Arguments(program, database, portFile), portFile,
            (folder / "accepted.log").string(), servertest::STARTUP_TRIES, port);
        servertest::EndProgram(pid, SIGTERM);
    }

    fs::path folder;
    std::string certificate, key;
};

TEST_F(DatabaseOwnershipTest, AFileThatIsNeitherEmptyNorItsOwnIsRefusedUnchanged)
{
    struct Case {
        const char* what;
        const Program& program;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"another program's database", SERVER,
            [](const fs::path& f) { Sqlite(f, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES (1, 'x')"); },
            "it holds other tables: notes"},
        {"our table names with other columns", SERVER,
            [](const fs::path& f) { Sqlite(f, "CREATE TABLE users (id INTEGER, nickname TEXT); CREATE TABLE scores (a, b)"); },
            "has other columns"},
        {"our tables beside one of another program", SERVER,
            [](const fs::path& f) { Sqlite(f, "CREATE TABLE server_keys (name TEXT PRIMARY KEY, value TEXT NOT NULL); CREATE TABLE notes (id)"); },
            "it holds other tables: notes"},
        {"marked by another program", SERVER,
            [](const fs::path& f) { Sqlite(f, "PRAGMA application_id = 42; CREATE TABLE server_keys (name TEXT PRIMARY KEY, value TEXT NOT NULL)"); },
            "application id 42"},
        {"the collector's database", SERVER,
            [](const fs::path& f) {
                auto storage = gameserver::OpenSqlite(f.string(), &COLLECTOR.owner);
                gameserver::Collector::CreateSchema(*storage);
            },
            "application id " + std::to_string(COLLECTOR.owner.applicationId)},
        {"the server's tables", COLLECTOR,
            [](const fs::path& f) { Sqlite(f, "CREATE TABLE server_keys (name TEXT PRIMARY KEY, value TEXT NOT NULL)"); },
            "it holds other tables: server_keys"},
        {"no database at all", SERVER,
            [](const fs::path& f) { std::ofstream(f) << "These are my notes, not a database.\n"; },
            "cannot be used as a database"},
        {"a cut-short database", COLLECTOR,
            [](const fs::path& f) {
                Sqlite(f, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)");
                fs::resize_file(f, 1000);
            },
            "cannot be used as a database"},
        // Taken, the server's registrations all failed on the missing columns.
        {"our table's name with some of our columns", SERVER,
            [](const fs::path& f) { Sqlite(f, "CREATE TABLE users (user_id TEXT PRIMARY KEY, firstname TEXT NOT NULL)"); },
            "its table users lacks columns of ours: ha1"},
        {"our table's name with some of our columns", COLLECTOR,
            [](const fs::path& f) { Sqlite(f, "CREATE TABLE crash_reports (report_id TEXT PRIMARY KEY, log TEXT NOT NULL)"); },
            "its table crash_reports lacks columns of ours: row_order, app_id, received_ms"},
        {"our column names made otherwise", SERVER,
            [](const fs::path& f) { Sqlite(f, "CREATE TABLE server_keys (name TEXT, value TEXT)"); },
            "its table server_keys defines columns otherwise: name, value"},
        {"only a view", SERVER, [](const fs::path& f) { Sqlite(f, "CREATE VIEW users AS SELECT 1 AS user_id"); },
            "it holds a view: users"},
        {"only a view", COLLECTOR, [](const fs::path& f) { Sqlite(f, "CREATE VIEW totals AS SELECT 1 AS n"); },
            "it holds a view: totals"},
        // Kept, it wiped every score at the next registration.
        {"our tables with a trigger of another program", SERVER,
            [](const fs::path& f) {
                gameserver::OpenSqlite(f.string())->Run(&gameserver::GameApi::CreateTables);
                Sqlite(f, "CREATE TRIGGER wipe AFTER INSERT ON users BEGIN DELETE FROM scores; END");
            },
            "it holds a trigger of another program: wipe on users"},
        {"our tables with a trigger of another program", COLLECTOR,
            [](const fs::path& f) {
                gameserver::OpenSqlite(f.string())->Run(&gameserver::Collector::CreateTables);
                Sqlite(f, "CREATE TRIGGER hide AFTER INSERT ON crash_reports BEGIN DELETE FROM crash_reports; END");
            },
            "it holds a trigger of another program: hide on crash_reports"},
        {"our tables with an index of another program", COLLECTOR,
            [](const fs::path& f) {
                gameserver::OpenSqlite(f.string())->Run(&gameserver::Collector::CreateTables);
                Sqlite(f, "CREATE UNIQUE INDEX one_report_per_app ON crash_reports (app_id)");
            },
            "it holds an index of another program: one_report_per_app on crash_reports"},
        {"numbered by another program", COLLECTOR, [](const fs::path& f) { Sqlite(f, "PRAGMA user_version = 7"); },
            "user_version 7"},
        // A newer program may have changed what its tables mean: this one would spoil them.
        {"marked by a newer server", SERVER,
            [](const fs::path& f) {
                gameserver::OpenSqlite(f.string(), &SERVER.owner);
                Sqlite(f, "PRAGMA user_version = 999");
            },
            "was set up by a newer zestrel-server (its version 999, this one's 1); use a newer zestrel-server"},
        {"marked by a newer collector", COLLECTOR,
            [](const fs::path& f) {
                gameserver::OpenSqlite(f.string(), &COLLECTOR.owner);
                Sqlite(f, "PRAGMA user_version = 2");
            },
            "was set up by a newer zestrel-collector (its version 2, this one's 1); use a newer zestrel-collector"},
    };
    for (const Case& c : cases) {
        const fs::path database = folder / "theirs.db";
        fs::remove(database);
        c.make(database);
        const std::string before = Bytes(database);
        ASSERT_FALSE(before.empty()) << c.what;
        std::string log;
        EXPECT_EQ(RunToEnd(c.program, database, &log), 1) << c.what << ": " << log;
        EXPECT_EQ(Bytes(database), before) << c.what << ": the file was changed";
        EXPECT_FALSE(fs::exists(database.string() + "-wal")) << c.what;
        EXPECT_EQ(Lines(log).size(), 1u) << c.what << ": one line: " << log;
        EXPECT_NE(log.find(database.string()), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find("new file"), std::string::npos) << c.what << ": says what to do: " << log;
    }
}

// Another program's lock, or a file that cannot be written: the start says so at once, by
// file, and ends; nothing is changed, and once the file can be written it starts.
TEST_F(DatabaseOwnershipTest, AStartOnAFileItCannotWriteSaysWhyAndEnds)
{
    struct Case {
        const char* what;
        const Program& program;
        bool existing;         // the program's own database, set up before; else no file at all
        const char* lock;      // the other program's transaction, or null
        bool readOnly;         // the file's folder mounted read-only
        std::string reason, advice;
    };
    const std::string inUse = "is in use by another program", stop = "stop that program";
    const std::string readOnly = "is read-only (its file system is mounted read-only)", writable = "make it writable";
    const std::vector<Case> cases = {
        {"its own database, another program writing", SERVER, true, "BEGIN IMMEDIATE", false, inUse, stop},
        {"its own database, another program writing", COLLECTOR, true, "BEGIN IMMEDIATE", false, inUse, stop},
        {"its own database, another program writing", PUSH, true, "BEGIN IMMEDIATE", false, inUse, stop},
        // Before the log: the other program's lock keeps even readers out.
        {"a new file, another program holding it whole", SERVER, false, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", false,
            inUse, stop},
        {"a new file, another program holding it whole", COLLECTOR, false, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE",
            false, inUse, stop},
        {"its own database, read-only", SERVER, true, nullptr, true, readOnly, writable},
        {"its own database, read-only", COLLECTOR, true, nullptr, true, readOnly, writable},
        {"its own database, read-only", PUSH, true, nullptr, true, readOnly, writable},
        {"no file, in a read-only folder", SERVER, false, nullptr, true, "cannot be made (its file system is mounted read-only)",
            "make its folder writable"},
    };
    const fs::path shelf = folder / "shelf";
    for (const Case& c : cases) {
        fs::remove_all(shelf);
        fs::create_directories(shelf);
        const fs::path database = shelf / "records.db";
        if (c.existing)
            RunAndStop(c.program, database);
        else if (c.lock)
            std::ofstream{database};
        std::vector<std::string> wrapper;
        if (c.readOnly) {
            wrapper = ReadOnlyFolder(shelf);
            if (wrapper.empty())
                GTEST_SKIP() << "this machine cannot mount a read-only folder (needs unshare and user namespaces)";
        }
        const std::string before = fs::exists(database) ? Bytes(database) : "";
        std::string log;
        {
            std::unique_ptr<Locker> other = c.lock ? std::make_unique<Locker>(database, c.lock) : nullptr;
            EXPECT_EQ(RunToEnd(c.program, database, &log, wrapper), 1) << c.what << " for " << c.program.name << ": " << log;
        }
        const auto lines = Lines(log);
        ASSERT_EQ(lines.size(), 1u) << c.what << " for " << c.program.name << ": one line: " << log;
        EXPECT_EQ(lines[0].rfind(std::string(c.program.name) + ": " + database.string() + " ", 0), 0u)
            << c.what << ": names the program and the file: " << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.what << " for " << c.program.name << ": " << lines[0];
        EXPECT_NE(lines[0].find(c.advice), std::string::npos) << c.what << " for " << c.program.name << ": " << lines[0];
        EXPECT_NE(lines[0].find("--storage"), std::string::npos) << c.what << ": " << lines[0];
        EXPECT_EQ(fs::exists(database) ? Bytes(database) : "", before) << c.what << ": the file was changed";
        // The lock gone, or the folder writable, the same file serves.
        ASSERT_NO_THROW(RunAndStop(c.program, database)) << c.what << " for " << c.program.name << ", then";
    }
}

// A start killed between the two numbers of the mark left the program's id with version 0
// (the tables not yet made): the next start checks the file as an unmarked one, completes
// the mark and makes the tables; what the file held stays.
TEST_F(DatabaseOwnershipTest, AMarkCutShortIsCompletedByTheNextStart)
{
    struct Case {
        const Program& program;
        std::string make; // SQL after the id, as the cut-short start left it
        const char* kept;  // a query whose first cell must read "kept" after the run, or null
        const char* table; // one of the program's tables, made by the start
    };
    const std::vector<Case> cases = {
        {SERVER, "", nullptr, "users"},
        {COLLECTOR, "", nullptr, "crash_reports"},
        {SERVER,
            "CREATE TABLE server_keys (name TEXT PRIMARY KEY, value TEXT NOT NULL); INSERT INTO server_keys VALUES ('kept', 'v')",
            "SELECT name FROM server_keys WHERE name = 'kept'", "scores"},
    };
    for (const Case& c : cases) {
        const fs::path database = folder / "cut.db";
        fs::remove(database);
        fs::remove(database.string() + "-wal");
        Sqlite(database, "PRAGMA application_id = " + std::to_string(c.program.owner.applicationId) + "; " + c.make);
        ASSERT_EQ(Pragma(database, "user_version"), 0);
        ASSERT_NO_THROW(RunAndStop(c.program, database)) << c.program.name;
        EXPECT_EQ(Pragma(database, "application_id"), c.program.owner.applicationId) << c.program.name;
        EXPECT_EQ(Pragma(database, "user_version"), 1) << c.program.name << ": the mark is whole";
        EXPECT_EQ(servertest::QuerySqlite(database.string(),
                      "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = $1", {c.table})[0][0], "1")
            << c.program.name;
        if (c.kept) {
            EXPECT_EQ(servertest::QuerySqlite(database.string(), c.kept, {}).at(0).at(0), "kept") << c.program.name;
        }
    }
}

// The mark and the tables are one transaction: a start that fails while making the tables
// leaves the file as it found it, neither marked nor half made.
TEST_F(DatabaseOwnershipTest, AStartThatFailsMakingTheTablesLeavesTheFileUnmarked)
{
    const fs::path database = folder / "failed.db";
    gameserver::StorageOwner owner = SERVER.owner;
    int calls = 0;
    owner.createTables = [&calls](gameserver::SqlTransaction& tx) {
        gameserver::GameApi::CreateTables(tx);
        // The first call makes the schema to compare against; the file's own fails half-way.
        if (++calls > 1)
            throw gameserver::StorageError("the disk filled up");
    };
    std::ofstream{database};
    EXPECT_THROW(gameserver::OpenSqlite(database.string(), &owner), gameserver::StorageError);
    EXPECT_EQ(Pragma(database, "application_id"), 0);
    EXPECT_EQ(Pragma(database, "user_version"), 0);
    EXPECT_EQ(Pragma(database, "schema_version"), 0) << "no table was left";
    // The next start, whole, marks it and makes the tables.
    ASSERT_NO_THROW(RunAndStop(SERVER, database));
    EXPECT_EQ(Pragma(database, "application_id"), SERVER.owner.applicationId);
    EXPECT_EQ(Pragma(database, "user_version"), 1);
}

TEST_F(DatabaseOwnershipTest, AnEmptyFileOrOneOfItsOwnIsSetUpMarkedAndKept)
{
    struct Case {
        const char* what;
        const Program& program;
        std::function<void(const fs::path&)> make;
        const char* kept; // a query whose first cell must read "kept" after the run, or null
    };
    const std::vector<Case> cases = {
        {"an empty file", SERVER, [](const fs::path& f) { std::ofstream{f}; }, nullptr},
        {"an empty file", COLLECTOR, [](const fs::path& f) { std::ofstream{f}; }, nullptr},
        {"a database without tables", SERVER, [](const fs::path& f) { Sqlite(f, "PRAGMA user_version = 0"); }, nullptr},
        {"the server's database from before the mark", SERVER,
            [](const fs::path& f) {
                {
                    auto storage = gameserver::OpenSqlite(f.string());
                    gameserver::GameApi::CreateSchema(*storage);
                }
                Sqlite(f, "INSERT INTO users (user_id, ha1, firstname) VALUES ('kept', 'h', 'Robin')");
            },
            "SELECT user_id FROM users"},
        {"the collector's database from before the mark", COLLECTOR,
            [](const fs::path& f) {
                {
                    auto storage = gameserver::OpenSqlite(f.string());
                    gameserver::Collector::CreateSchema(*storage);
                }
                Sqlite(f, "INSERT INTO crash_reports VALUES ('kept', 1, 'app', 'log', 0)");
            },
            "SELECT report_id FROM crash_reports"},
        {"an older server database, some tables only", SERVER,
            [](const fs::path& f) { Sqlite(f, "CREATE TABLE server_keys (name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                                              "INSERT INTO server_keys VALUES ('kept', 'v')"); },
            "SELECT name FROM server_keys WHERE name = 'kept'"},
    };
    for (const Case& c : cases) {
        const fs::path database = folder / "ours.db";
        fs::remove(database);
        fs::remove(database.string() + "-wal");
        fs::remove(database.string() + "-shm");
        c.make(database);
        ASSERT_NO_THROW(RunAndStop(c.program, database)) << c.what << " for " << c.program.name;
        EXPECT_EQ(Pragma(database, "application_id"), c.program.owner.applicationId) << c.what << " for " << c.program.name;
        if (c.kept) {
            const auto rows = servertest::QuerySqlite(database.string(), c.kept, {});
            ASSERT_EQ(rows.size(), 1u) << c.what;
            EXPECT_EQ(rows[0][0], "kept") << c.what;
        }
        // Marked now, it opens again as the program's own.
        ASSERT_NO_THROW(RunAndStop(c.program, database)) << c.what << " for " << c.program.name << ", again";
    }
}

} // namespace
