#pragma once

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

// The server's whole storage: every request runs as one transaction, committed only when
// the function returns normally.
class Storage {
public:
    virtual ~Storage() = default;
    virtual void Run(const std::function<void(SqlTransaction&)>& work) = 0;

    // "sqlite:PATH" or a PostgreSQL connection URI ("postgresql://...").
    static std::unique_ptr<Storage> Open(const std::string& location, int connections);
};

std::unique_ptr<Storage> OpenSqlite(const std::string& path);
std::unique_ptr<Storage> OpenPostgres(const std::string& uri, int connections);

struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace gameserver
