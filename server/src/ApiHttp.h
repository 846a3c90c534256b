#pragma once

#include "GameApi.h"

#include <httplib.h>

namespace gameserver {

// One HTTP request through cross-origin checks into the game's API, and its answer back.
void ServeApi(GameApi& api, const ApiSettings& settings, const httplib::Request& req, httplib::Response& res);

} // namespace gameserver
