// Answered digest counts, on the storage itself: a count is taken once for the whole life of
// its nonce, whatever the player does with newer nonces meanwhile.
#include "NonceCounts.h"
#include "Storage.h"

#include <gtest/gtest.h>

using gameserver::NonceCounts;

namespace {

TEST(NonceCountsTest, ACapturedCountStaysSpentForTheNoncesWholeLife)
{
    auto storage = gameserver::OpenSqlite(":memory:");
    const long long life = 600;
    storage->Run([&](gameserver::SqlTransaction& tx) {
        tx.Exec("CREATE TABLE users (user_id TEXT PRIMARY KEY, ha1 TEXT NOT NULL)");
        tx.Exec("INSERT INTO users (user_id, ha1) VALUES ('-1', 'h')");
        NonceCounts::CreateSchema(tx);
        const auto take = [&](const char* nonce, const char* nc, long long now) {
            return NonceCounts::Take(tx, "-1", "h", nonce, nc, now, life);
        };
        using Outcome = NonceCounts::Outcome;
        EXPECT_EQ(take("old", "00000001", 1000), Outcome::Taken);
        EXPECT_EQ(take("old", "00000002", 1001), Outcome::Taken);
        EXPECT_EQ(take("old", "00000002", 1002), Outcome::Spent);
        // The player moves on to a fresh nonce; its first count clears only what has expired.
        EXPECT_EQ(take("new", "00000001", 1100), Outcome::Taken);
        EXPECT_EQ(take("old", "00000002", 1200), Outcome::Spent) << "a captured request of the old nonce";
        EXPECT_EQ(take("old", "00000001", 1599), Outcome::Spent);
        // Another key: nothing is recorded for it.
        EXPECT_EQ(NonceCounts::Take(tx, "-1", "other", "old", "00000003", 1300, life), Outcome::KeyChanged);
        // Once the nonce has lived its life, a fresh nonce's first count clears it away.
        EXPECT_EQ(take("newer", "00000001", 1000 + life + 10), Outcome::Taken);
        EXPECT_TRUE(tx.Exec("SELECT 1 FROM nonce_counts WHERE nonce = 'old'").empty());
    });
}

} // namespace
