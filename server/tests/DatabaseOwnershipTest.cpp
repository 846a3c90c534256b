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

#include <filesystem>
#include <fstream>
#include <functional>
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

    // Runs the program on the file until it ends on its own; its exit status, its output in *log.
    int RunToEnd(const Program& program, const fs::path& database, std::string* log) const
    {
        const std::string logFile = (folder / "refused.log").string();
        fs::remove(logFile);
        // The deadline only bounds a hang: a refusal comes before the program listens.
        const int status =
            servertest::RunProgram(Arguments(program, database, (folder / "never.port").string()), logFile, 60);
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
        EXPECT_NE(log.find(database.string()), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find("new file"), std::string::npos) << c.what << ": says what to do: " << log;
    }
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
