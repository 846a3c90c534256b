/*
 * Reads and writes the hosting page's cookies through the PageBridge. Without a bridge, or when
 * the page throws, callers get false or "" instead of an exception, except that setCookie logs a
 * failed write and still returns true. Names and values are percent-encoded on writing and
 * unescaped on reading, so the two must stay a matching pair.
 */
#include "Server/Cookies.h"

#include "engine/bridge/PageBridge.h"
#include "engine/core/Log.h"
#include "engine/storage/PercentEncoding.h"

#include <chrono>
#include <ctime>

namespace {

std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%41" becomes "A"; a % too near the end, as in "100%", or one before "zz" stays as it
        // is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex = text.substr(i + 1, 2);
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string Trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string GmtDate(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    // The _r form writes into parts instead of a buffer shared by the whole process.
    gmtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return text;
}

} // namespace

bool Cookies::cookiesActive()
{
    const auto bridge = engine::PageBridge::instance();
    if (!bridge)
        return false;
    try {
        return bridge->cookiesEnabled();
    } catch (const std::exception&) {
        return false;
    }
}

std::string Cookies::getCookie(const std::string& name)
{
    const auto bridge = engine::PageBridge::instance();
    if (!bridge)
        return {};
    std::string cookies;
    try {
        cookies = bridge->documentCookie();
    } catch (const std::exception&) {
        return {};
    }
    std::size_t start = 0;
    while (start <= cookies.size()) {
        const auto end = cookies.find(';', start);
        const std::string pair = Trim(cookies.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Split at the first "=", so a value may hold more of them: with "a=1; b%20c=x=y" the name
        // "b c" gives "x=y".
        const auto equals = pair.find('=');
        if (equals != std::string::npos && Unescape(pair.substr(0, equals)) == name)
            return Unescape(pair.substr(equals + 1));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

bool Cookies::setCookie(const std::string& name, const std::string& value, int minutes)
{
    if (!cookiesActive())
        return false;
    const auto now = std::chrono::system_clock::now();
    // An empty value is dated 24 hours back, whatever minutes says, which makes the browser drop
    // the cookie.
    const auto expires = value.empty() ? now - std::chrono::hours(24) : now + std::chrono::minutes(minutes);
    try {
        engine::PageBridge::instance()->setDocumentCookie(
            engine::percentEncode(name, ".") + "=" + engine::percentEncode(value, ".") + "; expires=" + GmtDate(expires));
    } catch (const std::exception& error) {
        engine::Log::debug(std::string("Cookies::setCookie: ") + error.what());
    }
    return true;
}
