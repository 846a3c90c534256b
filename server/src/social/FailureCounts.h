#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace socialnet {

// Failures per key (an address, a login at an address, a login), each forgiven at a steady
// rate. Only a failure makes an entry: asking about a key leaves nothing behind, so callers
// who are refused cannot push anyone's count out. Past the bound the entries that hold the
// fewest failures go first, so those that refuse stay.
class FailureCounts {
public:
    FailureCounts(double forgivenPerSecond, double allowed, std::size_t maxKeys = 20000)
        : mForgivenPerSecond(forgivenPerSecond), mAllowed(allowed), mMaxKeys(maxKeys)
    {
    }

    void Add(const std::string& key);
    // Counts a failure before the attempt is checked, so that attempts side by side can't all
    // pass a count read before any of them failed; false, counting nothing, when the key has
    // used up its allowed failures.
    bool Reserve(const std::string& key);
    // Takes back a reserved failure: the attempt succeeded or was never checked. An entry
    // left with nothing goes, as if never asked about.
    void Release(const std::string& key);

private:
    struct Entry {
        double failures;
        std::chrono::steady_clock::time_point at;
    };
    // The entry's failures after what has been forgiven since it was last touched.
    double Outstanding(Entry& entry, std::chrono::steady_clock::time_point now) const;
    void AddLocked(const std::string& key, std::chrono::steady_clock::time_point now);
    void MakeRoom(std::chrono::steady_clock::time_point now);

    double mForgivenPerSecond;
    double mAllowed;
    std::size_t mMaxKeys;
    std::mutex mMutex;
    std::map<std::string, Entry> mEntries;
};

// The failures one attempt has reserved, given back when it leaves scope unless it failed,
// however it ends.
class ReservedFailures {
public:
    ReservedFailures() = default;
    ReservedFailures(const ReservedFailures&) = delete;
    ReservedFailures& operator=(const ReservedFailures&) = delete;
    ~ReservedFailures()
    {
        if (!mFailed)
            for (auto& [counts, key] : mTaken)
                counts.get().Release(key);
    }

    // Whether the key had a failure left to reserve.
    bool Take(FailureCounts& counts, const std::string& key)
    {
        if (!counts.Reserve(key))
            return false;
        mTaken.emplace_back(counts, key);
        return true;
    }
    // The attempt failed: what it reserved stays counted.
    void Failed() { mFailed = true; }

private:
    std::vector<std::pair<std::reference_wrapper<FailureCounts>, std::string>> mTaken;
    bool mFailed = false;
};

} // namespace socialnet
