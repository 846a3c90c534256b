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

    static void CreateSchema(SqlTransaction& tx);
    // Records the count (8 hex digits); false when it was used before or is no count.
    static bool Take(SqlTransaction& tx, const std::string& user, const std::string& nonce, const std::string& nc,
        long long now, long long lifetime);
};

} // namespace gameserver
