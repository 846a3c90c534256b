/*
 * Keeps an unordered list searched from the front, where an id without an entry counts as zero.
 */
#include "TouchableRequests.h"

#include <algorithm>

int RequesterCounts::Add(RequesterId requester, int delta)
{
    auto found = std::find_if(mEntries.begin(), mEntries.end(), [requester](const Entry& e) { return e.requester == requester; });
    if (found == mEntries.end()) {
        // Storing a zero would make Empty false with nothing requested.
        if (delta == 0) return 0;
        mEntries.push_back({requester, delta});
        return delta;
    }
    const int value = (found->count += delta);
    // The last entry fills the gap, so order is not kept. After -1 and then +1 the entry is gone.
    if (value == 0) {
        *found = mEntries.back();
        mEntries.pop_back();
    }
    return value;
}

int RequesterCounts::CountOf(RequesterId requester) const
{
    const auto found = std::find_if(mEntries.begin(), mEntries.end(), [requester](const Entry& e) { return e.requester == requester; });
    return found == mEntries.end() ? 0 : found->count;
}

TouchableRequests::RequesterId TouchableRequests::NewRequesterId()
{
    static RequesterId next = 0;
    return ++next;
}
