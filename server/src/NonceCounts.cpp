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

bool NonceCounts::Take(SqlTransaction& tx, const std::string& user, const std::string& nonce, const std::string& nc,
    long long now, long long lifetime)
{
    std::uint64_t count = 0;
    if (!ParseCount(nc, count))
        return false;
    // Another process may change the row between the read and the write: the write names
    // what it read, and a miss reads again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const auto rows = tx.Exec("SELECT highest, seen FROM nonce_counts WHERE user_id = $1 AND nonce = $2", {user, nonce});
        if (rows.empty()) {
            tx.Exec("INSERT INTO nonce_counts (user_id, nonce, highest, seen, expires) VALUES ($1, $2, $3, 1, $4)"
                    " ON CONFLICT (user_id, nonce) DO NOTHING",
                {user, nonce, AsStored(count), now + lifetime + 5});
            if (tx.Changes() == 0)
                continue;
            // Spent nonces go: this player's at once, everyone's now and then.
            static std::atomic<unsigned> inserts{0};
            if (++inserts % 1024 == 0)
                tx.Exec("DELETE FROM nonce_counts WHERE expires < $1", {now});
            else
                tx.Exec("DELETE FROM nonce_counts WHERE user_id = $1 AND expires < $2", {user, now});
            return true;
        }
        const auto highest = static_cast<std::uint64_t>(rows[0].Int(0));
        const auto seen = static_cast<std::uint64_t>(rows[0].Int(1));
        std::uint64_t newHighest = highest;
        std::uint64_t newSeen = seen;
        if (count > highest) {
            const std::uint64_t shift = count - highest;
            newSeen = shift >= static_cast<std::uint64_t>(WINDOW) ? 1 : (seen << shift) | 1;
            newHighest = count;
        } else {
            const std::uint64_t below = highest - count;
            if (below >= static_cast<std::uint64_t>(WINDOW) || (seen >> below) & 1)
                return false;
            newSeen = seen | (std::uint64_t{1} << below);
        }
        tx.Exec("UPDATE nonce_counts SET highest = $3, seen = $4 WHERE user_id = $1 AND nonce = $2 AND highest = $5"
                " AND seen = $6",
            {user, nonce, AsStored(newHighest), AsStored(newSeen), AsStored(highest), AsStored(seen)});
        if (tx.Changes() == 1)
            return true;
    }
    return false;
}

} // namespace gameserver
