/*
 * Sends a numbered event to the hosting page through the bridge and uses a cookie to avoid sending
 * it again. Without a bridge nothing is sent.
 */
#include "Controllers/PageTracking.h"

#include "Common/GameOptions/GameConstantsValue.h"
#include "Server/Cookies.h"
#include "engine/bridge/PageBridge.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {
void Send(std::string_view id)
{
    const auto bridge = engine::PageBridge::instance();
    if (!bridge)
        return;
    // A failing page call is only logged, so tracking cannot interrupt the level entry or exit
    // that triggered it.
    try {
        // The id goes to the page as a number argument, never as script text.
        bridge->call("liveTracking.trackEvent", nlohmann::json::array({GameConstantsValue::ToInt(id)}));
    } catch (const std::exception& error) {
        engine::Log::debug(std::string("page tracking: ") + error.what());
    }
}
} // namespace

void PageTracking::TrackOnce(std::string_view id, std::string_view cookieKey)
{
    const std::string key(cookieKey);
    if (!Cookies::cookiesActive()) {
        Send(id);
        return;
    }
    // An empty text means the cookie is not there yet.
    if (Cookies::getCookie(key).empty())
        Send(id);
    Cookies::setCookie(key, "sent");
}
