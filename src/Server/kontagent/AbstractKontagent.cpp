/*
 * Writes the build, frame rate and current map into an event's data in place, overwriting keys of
 * the same name set by the caller.
 */
#include "Server/kontagent/AbstractKontagent.h"

#include "Common/GameOptions/MenuParameters.h"
#include "FpsMeter.h"

void AbstractKontagent::AddCommonKeys(nlohmann::json& data, const std::string& buildNumber)
{
    if (!data.is_object())
        data = nlohmann::json::object();
    data["build_number"] = buildNumber;
    data["build_date"] = BUILD_DATE;
    data["average_fps"] = FpsMeter::avg_fps;
    data["map"] = MenuParameters::current_location_index;
}
