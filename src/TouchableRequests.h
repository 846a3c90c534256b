#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Signed counts per requester, keyed on an id the requester keeps for its lifetime (never on
// an address, which a later object may reuse). A count back at zero leaves the list. The few
// requesters of a screen report busy and idle every turn: a flat list with room reserved
// takes them without touching the heap, where a hash map would make a node each time.
class RequesterCounts {
public:
    using RequesterId = std::uint64_t;
    struct Entry {
        RequesterId requester;
        int count;
    };

    RequesterCounts() { mEntries.reserve(32); }

    // Returns the new count.
    int Add(RequesterId requester, int delta);
    int CountOf(RequesterId requester) const;
    bool Empty() const { return mEntries.empty(); }
    std::size_t Size() const { return mEntries.size(); }
    void Clear() { mEntries.clear(); }
    std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
    std::vector<Entry>::const_iterator end() const { return mEntries.end(); }

private:
    std::vector<Entry> mEntries;
};

// The touch-lock counters: one signed count per requester.
class TouchableRequests {
public:
    using RequesterId = RequesterCounts::RequesterId;

    // A fresh id, never handed out before in this run.
    static RequesterId NewRequesterId();

    // +1 for touchable, -1 for not touchable.
    void Change(bool touchable, RequesterId requester) { mCounters.Add(requester, touchable ? 1 : -1); }
    // Every counter is zero.
    bool AllZero() const { return mCounters.Empty(); }
    int CountOf(RequesterId requester) const { return mCounters.CountOf(requester); }
    std::size_t EntryCount() const { return mCounters.Size(); }

private:
    RequesterCounts mCounters;
};
