#include "RateLimiter.h"

#include <algorithm>

namespace gameserver {

RateLimiter::Bucket& RateLimiter::Fill(const std::string& key)
{
    const auto now = std::chrono::steady_clock::now();
    if (mBuckets.size() > 10000)
        mBuckets.clear();
    auto [entry, fresh] = mBuckets.try_emplace(key, Bucket{mBurst, now});
    Bucket& bucket = entry->second;
    if (!fresh) {
        const double seconds = std::chrono::duration<double>(now - bucket.at).count();
        bucket.tokens = std::min(mBurst, bucket.tokens + seconds * mPerSecond);
        bucket.at = now;
    }
    return bucket;
}

bool RateLimiter::Allow(const std::string& key, double cost)
{
    std::lock_guard<std::mutex> lock(mMutex);
    Bucket& bucket = Fill(key);
    // More than a whole burst is never allowed; at a full bucket it is taken as one burst.
    cost = std::min(cost, mBurst);
    if (bucket.tokens < cost)
        return false;
    bucket.tokens -= cost;
    return true;
}

bool RateLimiter::Has(const std::string& key)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return Fill(key).tokens >= 1;
}

} // namespace gameserver
