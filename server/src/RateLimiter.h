#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace gameserver {

// A bucket of tokens per key (a client address, a login) that fills at a steady rate up to
// its burst: what a key may do at once, and how often after that. Safe from any thread;
// past a bound of keys it starts over rather than grow.
class RateLimiter {
public:
    RateLimiter(double perSecond, double burst) : mPerSecond(perSecond), mBurst(burst) {}

    // Takes cost tokens; false, taking none, when the key has fewer left.
    bool Allow(const std::string& key, double cost = 1);
    // Whether the key has a token, taking none.
    bool Has(const std::string& key);

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point at;
    };
    Bucket& Fill(const std::string& key);

    double mPerSecond;
    double mBurst;
    std::mutex mMutex;
    std::map<std::string, Bucket> mBuckets;
};

} // namespace gameserver
