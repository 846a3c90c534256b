/*
 * Reads the server's JSON answers without trusting their shape, and builds the same shape for
 * sending. List and Record unwrap the "properties" layer, then Number and Text pick members out of
 * the record. Whole and Count build on Number, passing NaN as its fallback to tell a missing or
 * unreadable member from a real value.
 */
#include "Server/ServerEnvelope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using json = nlohmann::json;

const json& ServerEnvelope::List(const json& answer)
{
    // Static, so the reference returned for a malformed answer stays valid. Otherwise the result
    // points into the argument, which must outlive it.
    static const json empty = json::array();
    if (!answer.is_object() || !answer.contains("properties") || !answer["properties"].is_array())
        return empty;
    return answer["properties"];
}

const json& ServerEnvelope::Record(const json& element)
{
    static const json empty = json::object();
    if (!element.is_object() || !element.contains("properties") || !element["properties"].is_object())
        return empty;
    return element["properties"];
}

double ServerEnvelope::Number(const json& object, const char* name, double fallback)
{
    if (!object.is_object())
        return fallback;
    const auto found = object.find(name);
    if (found == object.end())
        return fallback;
    if (found->is_number())
        return found->get<double>();
    // strtod reads the leading number and leaves end at the start when there is none: "12abc"
    // gives 12, while "abc" gives the fallback.
    if (found->is_string()) {
        const std::string& text = found->get_ref<const std::string&>();
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        return end == text.c_str() ? fallback : value;
    }
    return fallback;
}

int ServerEnvelope::Whole(const json& object, const char* name, int fallback)
{
    const double value = Number(object, name, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value))
        return fallback;
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined: "3e9" ends as 2147483647, and -2.7 as -2.
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int>::min()),
        static_cast<double>(std::numeric_limits<int>::max())));
}

double ServerEnvelope::Count(const json& object, const char* name, double fallback)
{
    const double value = Number(object, name, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value))
        return fallback;
    // 7.9 gives 7, -3 gives 0 and 12000 gives 10000; a fallback is returned above without this
    // clamp.
    return std::clamp(std::trunc(value), 0.0, MAX_COUNT);
}

std::string ServerEnvelope::Text(const json& object, const char* name)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return {};
    // Other types come back as their JSON text, so the number 7 reads as "7" and true as "true".
    return found->is_string() ? found->get<std::string>() : found->dump();
}

json ServerEnvelope::Elements(const std::vector<json>& records)
{
    json list = json::array();
    for (const json& record : records)
        list.push_back({{"properties", record}});
    return {{"properties", list}};
}
