#pragma once

#include "GameApi.h"
#include "RateLimiter.h"
#include "Storage.h"

#include <string>

namespace pushstandin {

// The platforms' push services in one: a device registers with the product's sender id and
// gets the token the game server later registers under. A device keeps its token across
// runs, as a phone's installation does, until it registers with another sender.
class PushRegistry {
public:
    explicit PushRegistry(gameserver::Storage& storage);

    // POST v1/register {platform, sender, installation} -> {token}; remote: the client's address.
    gameserver::ApiAnswer Handle(const std::string& method, const std::string& path, const std::string& body,
        const std::string& remote = {});

    // The devices one address keeps registered: a new one past them drops the one registered longest ago.
    static constexpr int DEVICES_PER_ADDRESS = 32;

private:
    gameserver::Storage& mStorage;
    gameserver::RateLimiter mRegistrationsFromAddress{1, 40};
};

} // namespace pushstandin
