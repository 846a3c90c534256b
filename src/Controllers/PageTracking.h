#pragma once

#include <string_view>

// The hosting page's one-time tracking events (web only): each is sent once per browser,
// marked by a cookie; with cookies disabled it is sent every time its moment comes.
class PageTracking {
public:
    PageTracking() = delete;
    // id and cookie key: a pair of HubvaleConstants.
    static void TrackOnce(std::string_view id, std::string_view cookieKey);
};
