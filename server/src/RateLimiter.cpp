#include "RateLimiter.h"

#include <algorithm>
#include <vector>

namespace gameserver {

double RateLimiter::TokensAt(const Bucket& bucket, std::chrono::steady_clock::time_point now) const
{
    const double seconds = std::chrono::duration<double>(now - bucket.at).count();
    return std::min(mBurst, bucket.tokens + seconds * mPerSecond);
}

void RateLimiter::MakeRoom(std::chrono::steady_clock::time_point now)
{
    // A full bucket is what a new key gets anyway: dropping it forgives nothing.
    std::vector<std::pair<double, std::map<std::string, Bucket>::iterator>> partial;
    for (auto entry = mBuckets.begin(); entry != mBuckets.end();) {
        const double tokens = TokensAt(entry->second, now);
        if (tokens >= mBurst) {
            entry = mBuckets.erase(entry);
            continue;
        }
        // A key with less than one token left is held to it, however many keys come.
        if (tokens >= 1)
            partial.emplace_back(tokens, entry);
        ++entry;
    }
    // Then the keys nearest to full, down to a little under the bound, so that the next
    // sweep is a while off.
    const std::size_t target = mMostKeys - mMostKeys / 10;
    if (mBuckets.size() > target) {
        const std::size_t drop = std::min(partial.size(), mBuckets.size() - target);
        std::nth_element(partial.begin(), partial.begin() + static_cast<std::ptrdiff_t>(drop), partial.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < drop; ++i)
            mBuckets.erase(partial[i].second);
    }
    // Only held keys are left past the bound; they are swept again once as many more came.
    mNextSweep = std::max(mMostKeys, mBuckets.size() + mMostKeys / 10);
}

RateLimiter::Bucket& RateLimiter::Fill(const std::string& key)
{
    const auto now = std::chrono::steady_clock::now();
    auto found = mBuckets.find(key);
    if (found == mBuckets.end()) {
        if (mBuckets.size() >= mNextSweep)
            MakeRoom(now);
        return mBuckets.emplace(key, Bucket{mBurst, now}).first->second;
    }
    Bucket& bucket = found->second;
    bucket.tokens = TokensAt(bucket, now);
    bucket.at = now;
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
