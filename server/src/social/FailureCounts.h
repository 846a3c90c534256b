#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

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

    // Whether the key has used up its allowed failures.
    bool Exceeded(const std::string& key);
    void Add(const std::string& key);

private:
    struct Entry {
        double failures;
        std::chrono::steady_clock::time_point at;
    };
    // The entry's failures after what has been forgiven since it was last touched.
    double Outstanding(Entry& entry, std::chrono::steady_clock::time_point now) const;
    void MakeRoom(std::chrono::steady_clock::time_point now);

    double mForgivenPerSecond;
    double mAllowed;
    std::size_t mMaxKeys;
    std::mutex mMutex;
    std::map<std::string, Entry> mEntries;
};

} // namespace socialnet
