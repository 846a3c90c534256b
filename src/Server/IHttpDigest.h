#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

// One request to the game server with digest authorisation.
class IHttpDigest {
public:
    virtual ~IHttpDigest() = default;
    virtual void load() = 0;

    std::string url;
    std::string method;
    std::string content_type;
    std::string access_token;
    nlohmann::json data; // the body; null for none
    std::function<void(const nlohmann::json&)> resultHandler;
    std::function<void()> errorHandler;
    bool sync_later = false;
};
