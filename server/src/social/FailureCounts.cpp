/*
 * Keeps a count of failures per key that fades with time, and refuses a key whose count would pass
 * mAllowed. Reserve counts an attempt in advance and Release takes it back, while Add counts
 * without asking. These three take mMutex; the other methods expect it held, as locking it twice
 * would deadlock.
 */
#include "social/FailureCounts.h"

#include <algorithm>
#include <vector>

namespace socialnet {

double FailureCounts::Outstanding(Entry& entry, std::chrono::steady_clock::time_point now) const
{
    const double seconds = std::chrono::duration<double>(now - entry.at).count();
    entry.failures = std::max(0.0, entry.failures - seconds * mForgivenPerSecond);
    // Moving the time along keeps the same seconds from being forgiven twice. At 0.1 a second, 5
    // failures are 3 after 20 seconds.
    entry.at = now;
    return entry.failures;
}

void FailureCounts::Add(const std::string& key)
{
    std::lock_guard<std::mutex> lock(mMutex);
    AddLocked(key, std::chrono::steady_clock::now());
}

bool FailureCounts::Reserve(const std::string& key)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const auto now = std::chrono::steady_clock::now();
    const auto found = mEntries.find(key);
    // Test and count share one lock, so two callers cannot both take the last place. A refusal
    // adds nothing.
    if (found != mEntries.end() && Outstanding(found->second, now) + 1 > mAllowed)
        return false;
    AddLocked(key, now);
    return true;
}

void FailureCounts::Release(const std::string& key)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const auto found = mEntries.find(key);
    if (found == mEntries.end())
        return;
    // Dropping the entry keeps the count from going below zero.
    if (Outstanding(found->second, std::chrono::steady_clock::now()) <= 1)
        mEntries.erase(found);
    else
        found->second.failures -= 1;
}

void FailureCounts::AddLocked(const std::string& key, std::chrono::steady_clock::time_point now)
{
    if (mEntries.size() >= mMaxKeys && !mEntries.count(key))
        MakeRoom(now);
    auto [entry, fresh] = mEntries.try_emplace(key, Entry{0, now});
    entry->second.failures = Outstanding(entry->second, now) + 1;
}

void FailureCounts::MakeRoom(std::chrono::steady_clock::time_point now)
{
    std::vector<std::pair<double, std::map<std::string, Entry>::iterator>> byFailures;
    byFailures.reserve(mEntries.size());
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
        byFailures.emplace_back(Outstanding(it->second, now), it);
    // A quarter goes at once, so that room is made seldom.
    const std::size_t drop = std::max<std::size_t>(1, byFailures.size() / 4);
    // Puts the entries with the fewest failures in front without a full sort; of 1000 keys, 250
    // go.
    std::nth_element(byFailures.begin(), byFailures.begin() + static_cast<std::ptrdiff_t>(drop - 1), byFailures.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < drop; ++i)
        mEntries.erase(byFailures[i].second);
}

} // namespace socialnet
