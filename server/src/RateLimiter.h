#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace gameserver {

// A bucket of tokens per key (a client address, a login) that fills at a steady rate up to
// its burst: what a key may do at once, and how often after that. Safe from any thread.
// Past a bound of keys it forgets the keys that have refilled, then those nearest to full;
// a key with no token left is never forgotten, so filling the limiter with new keys
// resets nobody.
class RateLimiter {
public:
    static constexpr std::size_t MOST_KEYS = 10000;

    RateLimiter(double perSecond, double burst, std::size_t mostKeys = MOST_KEYS)
        : mPerSecond(perSecond), mBurst(burst), mMostKeys(std::max<std::size_t>(mostKeys, 1)), mNextSweep(mMostKeys)
    {
    }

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
    double TokensAt(const Bucket& bucket, std::chrono::steady_clock::time_point now) const;
    void MakeRoom(std::chrono::steady_clock::time_point now);

    double mPerSecond;
    double mBurst;
    std::size_t mMostKeys;
    std::size_t mNextSweep;
    std::mutex mMutex;
    std::map<std::string, Bucket> mBuckets;
};

} // namespace gameserver
