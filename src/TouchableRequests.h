#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// The touch-lock counters: one signed count per requester, keyed on an id the requester
// keeps for its lifetime (never on an address, which a later object may reuse). A counter
// back at zero leaves the map.
class TouchableRequests {
public:
    using RequesterId = std::uint64_t;

    // A fresh id, never handed out before in this run.
    static RequesterId NewRequesterId();

    // +1 for touchable, -1 for not touchable.
    void Change(bool touchable, RequesterId requester);
    // Every counter is zero.
    bool AllZero() const { return mCounters.empty(); }
    int CountOf(RequesterId requester) const;
    std::size_t EntryCount() const { return mCounters.size(); }

private:
    std::unordered_map<RequesterId, int> mCounters;
};
