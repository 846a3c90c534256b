#pragma once

#include "Storage.h"

#include <string>

namespace gameserver {

// Per user and nonce, the counts already answered: a count may come once. Counts may
// arrive a little out of order (a client's requests run side by side), so a count below
// the highest is taken while it lies within a window and was not seen; older ones are not.
class NonceCounts {
public:
    static constexpr long long WINDOW = 64;

    enum class Outcome { Taken, Spent, KeyChanged };

    static void CreateSchema(SqlTransaction& tx);
    // Records the count (8 hex digits) in one statement, and only while the user's stored
    // HA1 is still ha1: Spent when the count was used before or is no count, KeyChanged
    // when the user's HA1 is another (or the user is gone) and nothing was recorded.
    static Outcome Take(SqlTransaction& tx, const std::string& user, const std::string& ha1, const std::string& nonce,
        const std::string& nc, long long now, long long lifetime);
};

} // namespace gameserver
