// The limiter keeps a bounded number of keys; making room must never forgive a key that has
// spent its tokens, whatever else fills it.
#include "RateLimiter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using gameserver::RateLimiter;

TEST(RateLimiterTest, AFullLimiterNeverForgetsAnExhaustedKey)
{
    // So slow to refill that nothing comes back while the test runs.
    constexpr double RATE = 1e-9;
    constexpr double BURST = 3;
    constexpr std::size_t KEYS = 50;
    const struct {
        const char* what;
        std::function<void(RateLimiter&, const std::string&)> use; // what each filling key does
    } fillers[] = {
        {"new keys", [](RateLimiter& limiter, const std::string& key) { limiter.Has(key); }},
        {"keys with tokens left", [](RateLimiter& limiter, const std::string& key) { limiter.Allow(key); }},
        {"keys with one token left", [](RateLimiter& limiter, const std::string& key) { limiter.Allow(key, BURST - 1); }},
        {"exhausted keys", [](RateLimiter& limiter, const std::string& key) { limiter.Allow(key, BURST); }},
        {"keys that asked more than they had",
            [](RateLimiter& limiter, const std::string& key) {
                limiter.Allow(key, BURST - 0.5);
                limiter.Allow(key);
            }},
    };
    for (const auto& filler : fillers) {
        SCOPED_TRACE(filler.what);
        RateLimiter limiter(RATE, BURST, KEYS);
        for (int i = 0; i < BURST; ++i)
            ASSERT_TRUE(limiter.Allow("victim"));
        ASSERT_FALSE(limiter.Allow("victim"));
        // Nearly a token left: of the keys that have none to spend, the nearest to full.
        ASSERT_TRUE(limiter.Allow("nearly", BURST - 0.9));
        ASSERT_FALSE(limiter.Has("nearly"));
        // Enough keys to make room many times over, the victims asking between them.
        for (std::size_t i = 0; i < KEYS * 20; ++i) {
            filler.use(limiter, "filler-" + std::to_string(i));
            if (i % (KEYS / 2) == 0) {
                EXPECT_FALSE(limiter.Has("victim")) << "after " << i << " keys";
                EXPECT_FALSE(limiter.Has("nearly")) << "after " << i << " keys";
            }
        }
        EXPECT_FALSE(limiter.Allow("victim"));
        EXPECT_FALSE(limiter.Allow("nearly"));
        // Keys are still made room for: a new key has its whole burst.
        EXPECT_TRUE(limiter.Allow("newcomer", BURST));
    }
}
