#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace gameserver {

// A bound parameter: every value reaches the database as a parameter, never as SQL text.
using SqlValue = std::variant<long long, double, std::string>;

struct SqlRow {
    std::vector<std::optional<std::string>> cells;
    std::string Text(std::size_t i) const { return cells.at(i).value_or(""); }
    long long Int(std::size_t i) const;
    double Real(std::size_t i) const;
};

// One transaction. SQL uses $1, $2 ... placeholders and the dialect both backends share.
class SqlTransaction {
public:
    virtual ~SqlTransaction() = default;
    virtual std::vector<SqlRow> Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Rows changed by the last Exec.
    virtual long long Changes() const = 0;
};

class Storage;

// The program a database belongs to. It marks the SQLite files it sets up with its
// application id and the mark's version, in the transaction that makes its tables, and
// opens no other: a file that is neither empty nor marked as its own is refused unchanged,
// unless everything it holds is of the program's own schema (a file of an earlier version
// of it, from before the mark, or one whose mark was cut short), which is marked then. A
// file marked by a later version of the mark is refused too.
struct StorageOwner {
    std::string program;                               // named in refusals: "zestrel-server"
    std::int32_t applicationId = 0;                    // SQLite's application_id of its files
    std::function<void(SqlTransaction&)> createTables; // makes the program's missing tables
};

// The server's whole storage: every request runs as one transaction, committed only when
// the function returns normally.
class Storage {
public:
    virtual ~Storage() = default;
    virtual void Run(const std::function<void(SqlTransaction&)>& work) = 0;

    // "sqlite:PATH" or a PostgreSQL connection URI ("postgresql://...").
    static std::unique_ptr<Storage> Open(const std::string& location, int connections);
    // The same, for the owner's own databases only (see StorageOwner).
    static std::unique_ptr<Storage> Open(const std::string& location, int connections, const StorageOwner& owner);
};

std::unique_ptr<Storage> OpenSqlite(const std::string& path, const StorageOwner* owner = nullptr);
std::unique_ptr<Storage> OpenPostgres(const std::string& uri, int connections);

struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace gameserver
