#pragma once

#include "GameApi.h"
#include "Storage.h"

#include <string>

namespace pushstandin {

// The platforms' push services in one: a device registers with the product's sender id and
// gets the token the game server later registers under. A device keeps its token across
// runs, as a phone's installation does, until it registers with another sender.
class PushRegistry {
public:
    explicit PushRegistry(gameserver::Storage& storage);

    // POST v1/register {platform, sender, installation} -> {token}.
    gameserver::ApiAnswer Handle(const std::string& method, const std::string& path, const std::string& body);

private:
    gameserver::Storage& mStorage;
};

} // namespace pushstandin
