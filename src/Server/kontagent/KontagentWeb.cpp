/*
 * Sends each event to the hosting page as one message whose data is packed as Base64. The event is
 * traced on the canvas and in the log first, so it can be seen there even when there is no page to
 * receive it. A failed page call is logged and goes no further.
 */
#include "Server/kontagent/KontagentWeb.h"

#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "Server/kontagent/Base64.h"
#include "engine/bridge/PageBridge.h"
#include "engine/core/Log.h"

KontagentWeb::KontagentWeb(bool testMode)
    : mIsTest(testMode)
{
}

std::string KontagentWeb::PackData(const nlohmann::json& data)
{
    // Escaped to ASCII, the text reads the same as UTF-8 or as one byte a character, so
    // names in any script survive whichever way the page decodes it.
    return Base64::encode(data.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
}

void KontagentWeb::customEvent(const std::string& name, const std::string& st1, const std::string& st2,
    const std::string& st3, const std::string& l, const std::string& v, nlohmann::json data)
{
    AddCommonKeys(data, WEB_BUILD_NUMBER);
    const auto& model = GameDates::getInstance();
    // Without a model the user is empty, and "s" is still sent.
    const std::string user = model ? model->current_user_id : std::string();
    UtilFunctions::traceOnCanvas("----- sending Kontagent event -----");
    UtilFunctions::traceOnCanvas("s: " + user);
    UtilFunctions::traceOnCanvas("n: " + name);
    UtilFunctions::traceOnCanvas("st1: " + st1);
    UtilFunctions::traceOnCanvas("st2: " + st2);
    UtilFunctions::traceOnCanvas("st3: " + st3);
    UtilFunctions::traceOnCanvas("l: " + l);
    UtilFunctions::traceOnCanvas("v: " + v);
    UtilFunctions::traceOnCanvas(std::string("Build VERSION: ") + WEB_BUILD_NUMBER);
    UtilFunctions::traceOnCanvas(std::string("Build DATE: ") + BUILD_DATE);
    // The data is logged here in readable form, before PackData encodes it.
    engine::Log::debug("analytics data: " + data.dump());
    const nlohmann::json message = {{"s", user}, {"n", name}, {"st1", st1}, {"st2", st2}, {"st3", st3}, {"l", l},
        {"v", v}, {"data", PackData(data)}};
    const auto bridge = engine::PageBridge::instance();
    // With no bridge the event ends here and is not counted.
    if (!bridge)
        return;
    try {
        // The array is the argument list, so the page function gets the message as its single
        // argument. DesktopPageMetrics reads it back as arguments[0].
        bridge->call(PAGE_FUNCTION, nlohmann::json::array({message}));
        // Reached only if the call did not throw, so a failed call is not counted.
        ++mSent;
    } catch (const std::exception& error) {
        engine::Log::debug(std::string("analytics page call: ") + error.what());
    }
}
