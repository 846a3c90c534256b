#include "NonceCounts.h"

#include <atomic>
#include <cstdint>

namespace gameserver {
namespace {

bool ParseCount(const std::string& nc, std::uint64_t& count)
{
    if (nc.empty() || nc.size() > 8)
        return false;
    count = 0;
    for (const char c : nc) {
        const int digit = c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'             ? c - 'a' + 10
            : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                               : -1;
        if (digit < 0)
            return false;
        count = count * 16 + static_cast<std::uint64_t>(digit);
    }
    return count > 0;
}

long long AsStored(std::uint64_t bits)
{
    return static_cast<long long>(bits);
}

} // namespace

void NonceCounts::CreateSchema(SqlTransaction& tx)
{
    // seen: bit i stands for the count highest - i.
    tx.Exec("CREATE TABLE IF NOT EXISTS nonce_counts (user_id TEXT NOT NULL, nonce TEXT NOT NULL, highest BIGINT NOT"
            " NULL, seen BIGINT NOT NULL, expires BIGINT NOT NULL, PRIMARY KEY (user_id, nonce))");
    tx.Exec("CREATE INDEX IF NOT EXISTS nonce_counts_expires ON nonce_counts (expires)");
}

NonceCounts::Outcome NonceCounts::Take(SqlTransaction& tx, const std::string& user, const std::string& ha1,
    const std::string& nonce, const std::string& nc, long long now, long long lifetime)
{
    static_assert(WINDOW == 64, "the counts seen are the bits of one BIGINT");
    std::uint64_t count = 0;
    if (!ParseCount(nc, count))
        return Outcome::Spent;
    // One round trip: the row is read, judged and written under its lock, so two processes
    // answering the same count cannot both take it. The CASEs keep the shifts within 0..63
    // (and their evaluation in that order). No RETURNING: SQLite builds a scratch table for
    // it on every run, which halved the server's throughput; the changed-row count says
    // the same.
    tx.Exec("INSERT INTO nonce_counts AS n (user_id, nonce, highest, seen, expires)"
            " SELECT $1, $2, CAST($3 AS BIGINT), 1, CAST($4 AS BIGINT) FROM users WHERE user_id = $1 AND ha1 = $5"
            " ON CONFLICT (user_id, nonce) DO UPDATE SET"
            " highest = CASE WHEN excluded.highest > n.highest THEN excluded.highest ELSE n.highest END,"
            " seen = CASE WHEN excluded.highest > n.highest THEN"
            "   CASE WHEN excluded.highest - n.highest >= 64 THEN 1"
            "   ELSE (n.seen << CAST(excluded.highest - n.highest AS INTEGER)) | 1 END"
            " ELSE n.seen | (CAST(1 AS BIGINT) << CAST(n.highest - excluded.highest AS INTEGER)) END"
            " WHERE CASE WHEN excluded.highest > n.highest THEN 1 WHEN n.highest - excluded.highest >= 64 THEN 0"
            "   WHEN ((n.seen >> CAST(n.highest - excluded.highest AS INTEGER)) & 1) = 0 THEN 1 ELSE 0 END = 1",
        {user, nonce, AsStored(count), now + lifetime + 5, ha1});
    if (tx.Changes() == 0) {
        const auto stored = tx.Exec("SELECT ha1 FROM users WHERE user_id = $1", {user});
        return !stored.empty() && stored[0].Text(0) == ha1 ? Outcome::Spent : Outcome::KeyChanged;
    }
    // A client counts a fresh nonce from 1: spent nonces go then, this player's at once,
    // everyone's now and then.
    if (count == 1) {
        static std::atomic<unsigned> firsts{0};
        if (++firsts % 1024 == 0)
            tx.Exec("DELETE FROM nonce_counts WHERE expires < $1", {now});
        else
            tx.Exec("DELETE FROM nonce_counts WHERE user_id = $1 AND expires < $2", {user, now});
    }
    return Outcome::Taken;
}

} // namespace gameserver
