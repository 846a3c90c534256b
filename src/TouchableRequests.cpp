#include "TouchableRequests.h"

TouchableRequests::RequesterId TouchableRequests::NewRequesterId()
{
    static RequesterId next = 0;
    return ++next;
}

void TouchableRequests::Change(bool touchable, RequesterId requester)
{
    const int value = (mCounters[requester] += touchable ? 1 : -1);
    if (value == 0)
        mCounters.erase(requester);
}

int TouchableRequests::CountOf(RequesterId requester) const
{
    const auto found = mCounters.find(requester);
    return found == mCounters.end() ? 0 : found->second;
}
