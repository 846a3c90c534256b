#include "Storage.h"

#include <pqxx/pqxx>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace gameserver {
namespace {

// A connection and the statements prepared on it: every request runs the same few, and
// parsing and planning each one anew cost the database more than running it.
struct Connection {
    explicit Connection(const std::string& uri) : link(uri) {}
    pqxx::connection link;
    std::unordered_map<std::string, std::string> prepared; // SQL -> name
};

class PostgresTransaction : public SqlTransaction {
public:
    PostgresTransaction(pqxx::work& work, Connection& connection) : mWork(work), mConnection(connection) {}

    std::vector<SqlRow> Exec(const std::string& sql, const std::vector<SqlValue>& params) override
    {
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const SqlValue& value : params) {
            if (const auto* whole = std::get_if<long long>(&value))
                texts.push_back(std::to_string(*whole));
            else if (const auto* real = std::get_if<double>(&value)) {
                char buffer[64];
                texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, *real).ptr);
            } else
                texts.push_back(std::get<std::string>(value));
        }
        const pqxx::result result = params.empty() ? mWork.exec(sql)
                                                   : mWork.exec_prepared(Prepared(sql), pqxx::prepare::make_dynamic_params(texts));
        mChanges = result.affected_rows();
        std::vector<SqlRow> rows;
        rows.reserve(result.size());
        for (const auto& record : result) {
            SqlRow row;
            for (const auto& field : record)
                row.cells.push_back(field.is_null() ? std::nullopt : std::optional<std::string>(field.c_str()));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    long long Changes() const override { return mChanges; }

private:
    // Statements with parameters are the requests' own (the rest is schema and savepoints);
    // their texts are a fixed set, bounded anyway.
    const std::string& Prepared(const std::string& sql)
    {
        const auto found = mConnection.prepared.find(sql);
        if (found != mConnection.prepared.end())
            return found->second;
        if (mConnection.prepared.size() >= 512) {
            for (const auto& [text, name] : mConnection.prepared)
                mConnection.link.unprepare(name);
            mConnection.prepared.clear();
        }
        std::string name = "s" + std::to_string(mNextName++);
        mConnection.link.prepare(name, sql);
        return mConnection.prepared.emplace(sql, std::move(name)).first->second;
    }

    pqxx::work& mWork;
    Connection& mConnection;
    long long mChanges = 0;
    static inline std::atomic<unsigned long long> mNextName{0};
};

// A fixed pool of connections; several server processes may share the one database.
class PostgresStorage : public Storage {
public:
    PostgresStorage(const std::string& uri, int connections) : mUri(uri)
    {
        for (int i = 0; i < std::max(1, connections); ++i)
            mIdle.push_back(std::make_unique<Connection>(uri));
    }

    void Run(const std::function<void(SqlTransaction&)>& work) override
    {
        Lease lease(*this);
        std::unique_ptr<Connection>& connection = lease.connection;
        // Concurrent writers of one player may deadlock or clash; such a transaction is rolled
        // back whole by the database and simply runs again.
        for (int attempt = 0;; ++attempt) {
            try {
                if (!connection->link.is_open())
                    connection = std::make_unique<Connection>(mUri);
                pqxx::work transaction(connection->link);
                PostgresTransaction adapter(transaction, *connection);
                work(adapter);
                transaction.commit();
                break;
            } catch (const pqxx::transaction_rollback&) {
                if (attempt >= 8)
                    throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(2 << attempt));
            } catch (const pqxx::unique_violation&) {
                // Two first writes of one key raced; the second sees the first on its retry.
                if (attempt >= 8)
                    throw;
            } catch (const pqxx::broken_connection&) {
                connection = std::make_unique<Connection>(mUri);
                if (attempt >= 2)
                    throw;
            }
        }
    }

private:
    // Connections go to waiting requests in their order of arrival: with hundreds of clients
    // served at once, an unordered wake-up left some waiting for seconds.
    struct Waiter {
        std::condition_variable handed;
        std::unique_ptr<Connection> connection;
    };

    // A connection of the pool for one piece of work, handed back however the work ends,
    // even when opening its replacement failed: the next one to take it opens it again.
    struct Lease {
        explicit Lease(PostgresStorage& pool) : pool(pool), connection(pool.Take()) {}
        ~Lease() { pool.Give(std::move(connection)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PostgresStorage& pool;
        std::unique_ptr<Connection> connection;
    };

    std::unique_ptr<Connection> Take()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (!mIdle.empty() && mWaiters.empty()) {
            auto connection = std::move(mIdle.back());
            mIdle.pop_back();
            return connection;
        }
        Waiter waiter;
        mWaiters.push_back(&waiter);
        waiter.handed.wait(lock, [&waiter] { return waiter.connection != nullptr; });
        return std::move(waiter.connection);
    }

    void Give(std::unique_ptr<Connection> connection)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mWaiters.empty()) {
            mIdle.push_back(std::move(connection));
            return;
        }
        Waiter* next = mWaiters.front();
        mWaiters.pop_front();
        next->connection = std::move(connection);
        next->handed.notify_one();
    }

    std::string mUri;
    std::mutex mMutex;
    std::deque<Waiter*> mWaiters;
    std::vector<std::unique_ptr<Connection>> mIdle;
};

} // namespace

std::unique_ptr<Storage> OpenPostgres(const std::string& uri, int connections)
{
    try {
        return std::make_unique<PostgresStorage>(uri, connections);
    } catch (const std::exception& error) {
        throw StorageError(std::string("cannot connect to PostgreSQL: ") + error.what());
    }
}

} // namespace gameserver
