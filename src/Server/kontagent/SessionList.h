#pragma once

#include <string>

// Whether an access event is met for the first time: on mobile a device record
// {"sessions": [user ids]}, on the web a browser cookie set to "returning".
class SessionList {
public:
    SessionList() = delete;
    // True for a first meeting. record: the device record's name; cookie: the cookie's name.
    static bool FirstTime(const std::string& record, const std::string& userId, const std::string& cookie);
    // EventConstants' "FirstTime" or "Returning".
    static std::string AccessType(const std::string& record, const std::string& userId, const std::string& cookie);
};
