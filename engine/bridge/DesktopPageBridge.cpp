/*
 * Answers page calls from memory, with no browser involved. A call is checked, logged in calls_
 * and then settled by the first match among the set failures, handlers and results. Callbacks run
 * the other way: addCallback() registers what invokeCallback() later runs. Cookies are kept as a
 * list with expiry times, and expired ones are dropped at each read and write while cookies are
 * enabled.
 */
#include "engine/bridge/DesktopPageBridge.h"

#include "engine/bridge/BridgeError.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {

namespace {

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The date form of a cookie's expires attribute, "Thu, 01 Jan 1970 00:00:00 GMT".
bool parseCookieDate(const std::string& text, std::int64_t& milliseconds)
{
    // Zeroed first, because strptime sets only the fields that its format names.
    std::tm parts{};
    const char* end = ::strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    // The whole text has to match; anything left after GMT refuses the date.
    if (!end || *end != '\0')
        return false;
    // timegm reads the fields as UTC, where mktime would apply the local time zone. Ten seconds
    // past the start of 1970 gives 10000.
    milliseconds = static_cast<std::int64_t>(::timegm(&parts)) * 1000;
    return true;
}

} // namespace

nlohmann::json DesktopPageBridge::call(const std::string& function, const nlohmann::json& arguments)
{
    if (!isFunctionName(function))
        throw BridgeError("Page call refused: \"" + function + "\" is not a function name");
    if (!arguments.is_null() && !arguments.is_array())
        throw BridgeError("Page call " + function + ": the arguments must be a JSON array");
    // Logged before the lookups, so a call that is set to fail is recorded too, while one refused
    // above is not. Null arguments are recorded as an empty array.
    calls_.push_back({function, arguments.is_null() ? nlohmann::json::array() : arguments});
    if (auto failure = failures_.find(function); failure != failures_.end())
        throw BridgeError("Page call " + function + " failed: " + failure->second);
    if (auto handler = handlers_.find(function); handler != handlers_.end()) {
        // Running a copy lets the handler replace or remove its own entry in handlers_ while it
        // executes.
        Function run = handler->second;
        return run(calls_.back().arguments);
    }
    auto result = results_.find(function);
    // A function with nothing set for it answers null rather than failing.
    return result == results_.end() ? nlohmann::json() : result->second;
}

void DesktopPageBridge::setHandler(const std::string& function, Function handler)
{
    if (handler)
        handlers_[function] = std::move(handler);
    else
        handlers_.erase(function);
}

void DesktopPageBridge::addCallback(const std::string& name, Function function)
{
    if (!isFunctionName(name))
        throw BridgeError("Page callback refused: \"" + name + "\" is not a function name");
    if (!function)
        throw BridgeError("Page callback " + name + ": no function");
    callbacks_[name] = std::move(function);
}

void DesktopPageBridge::removeCallback(const std::string& name) { callbacks_.erase(name); }

bool DesktopPageBridge::hasCallback(const std::string& name) const { return callbacks_.count(name) != 0; }

nlohmann::json DesktopPageBridge::invokeCallback(const std::string& name, const nlohmann::json& arguments)
{
    auto found = callbacks_.find(name);
    if (found == callbacks_.end())
        throw BridgeError("The page called " + name + ", which is not registered");
    // A copy runs, so that the callback may remove or replace itself.
    Function function = found->second;
    return function(arguments.is_null() ? nlohmann::json::array() : arguments);
}

void DesktopPageBridge::setResult(const std::string& function, nlohmann::json result)
{
    results_[function] = std::move(result);
}

void DesktopPageBridge::setFailure(const std::string& function, const std::string& message)
{
    // Takes precedence over a handler or result for the same function, which apply again after
    // clearFailure().
    failures_[function] = message;
}

void DesktopPageBridge::clearFailure(const std::string& function) { failures_.erase(function); }

bool DesktopPageBridge::cookiesEnabled()
{
    calls_.push_back({"navigator.cookieEnabled", nlohmann::json::array()});
    return cookiesEnabled_;
}

std::string DesktopPageBridge::documentCookie()
{
    calls_.push_back({"document.cookie", nlohmann::json::array()});
    if (!cookiesEnabled_)
        return {};
    // A cookie may have run out since the last write, so the list is cleaned before it is read.
    dropExpired();
    std::string text;
    for (const auto& cookie : cookies_) {
        if (!text.empty())
            text += "; ";
        text += cookie.name + "=" + cookie.value;
    }
    return text;
}

void DesktopPageBridge::setDocumentCookie(const std::string& cookieText)
{
    calls_.push_back({"document.cookie=", nlohmann::json::array({cookieText})});
    if (!cookiesEnabled_)
        return; // the browser ignores it
    // "name=value" and then attributes, separated by ";". Only expires matters here.
    const auto pairEnd = cookieText.find(';');
    // Without a ";" pairEnd is npos, and substr then takes the whole text.
    const std::string pair = cookieText.substr(0, pairEnd);
    const auto equals = pair.find('=');
    Cookie cookie;
    // Text without "=" becomes the value of a cookie with an empty name.
    cookie.name = trim(equals == std::string::npos ? std::string() : pair.substr(0, equals));
    cookie.value = trim(equals == std::string::npos ? pair : pair.substr(equals + 1));
    size_t start = pairEnd;
    // start is the ";" before the attribute being read. In "a=1; path=/; secure" it goes from 3 to
    // 11 and then to npos, which ends the loop after the last attribute.
    while (start != std::string::npos) {
        const auto end = cookieText.find(';', start + 1);
        const std::string attribute = trim(cookieText.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
        start = end;
        const auto attributeEquals = attribute.find('=');
        std::string key = trim(attribute.substr(0, attributeEquals));
        // Lower case, so that "Expires" matches as well.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::int64_t expires = 0;
        // A date that does not parse is ignored, and among several valid ones the last wins.
        if (key == "expires" && attributeEquals != std::string::npos
            && parseCookieDate(trim(attribute.substr(attributeEquals + 1)), expires))
            cookie.expires = expires;
    }
    // A cookie of the same name is replaced whole, expiry included, and keeps its place in the
    // list.
    auto existing = std::find_if(cookies_.begin(), cookies_.end(), [&](const Cookie& c) { return c.name == cookie.name; });
    if (existing != cookies_.end())
        *existing = cookie;
    else
        cookies_.push_back(cookie);
    // This is how a page deletes a cookie: an expires date in the past replaces the old entry
    // above, and the new one is removed here at once.
    dropExpired();
}

std::int64_t DesktopPageBridge::now() const
{
    if (clock_)
        return clock_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void DesktopPageBridge::dropExpired()
{
    const std::int64_t current = now();
    // A negative expires means no expiry date. Zero is a real date, the start of 1970, and counts
    // as expired.
    std::erase_if(cookies_, [current](const Cookie& c) { return c.expires >= 0 && c.expires <= current; });
}

} // namespace engine
