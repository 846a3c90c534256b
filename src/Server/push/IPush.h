#pragma once

#include <functional>
#include <string>

// A source of the device's push token.
class IPush {
public:
    using TokenFunction = std::function<void(const std::string&)>;
    virtual ~IPush() = default;
    virtual void init(const std::string& senderId, TokenFunction onToken) = 0;
};
