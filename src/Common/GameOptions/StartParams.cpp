/*
 * Fills the game's static start settings, from page parameters on the web or from fixed values on
 * mobile. Init picks one path, and both assign the same fields, so nothing from an earlier call
 * remains. On the web the protocol, asset host, game server and social address are each checked; a
 * refused value is logged and replaced by the built-in one, or by empty text for the social
 * address. The asset addresses are joined last, because they need the protocol, host, prefix,
 * audience tag and versions already stored.
 */
#include "Common/GameOptions/StartParams.h"

#include <cstdlib>

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/GameConstantsValue.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/bridge/BridgeError.h"
#include "engine/bridge/PageBridge.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

// Until Init runs, the strings are empty, the numbers 0 and the flags false.
bool StartParams::sIsLocalBuild = false;
std::string StartParams::sServerProtocol;
std::string StartParams::sCdn;
std::string StartParams::sAudienceTag;
std::string StartParams::sVersionPrefix;
std::string StartParams::sEnvironment;
std::string StartParams::sRestUrl;
std::string StartParams::sRestXMLSocket;
std::string StartParams::sSocialUrl;
int StartParams::sLocationAutoUnlock = 0;
bool StartParams::sAutoPlayOnLocationWB = false;
bool StartParams::sAutoPlayOnLocationWOB = false;
std::string StartParams::sBonusLocationEndTime;
std::string StartParams::sBonusLocationMapId;
bool StartParams::sIsNewUser = false;
bool StartParams::sShowAlternativeMap = false;
std::map<std::string, std::string> StartParams::sVersions;
std::string StartParams::sBgAssetsURL;
std::string StartParams::sMapAssetsURL;
std::string StartParams::sGamePlayAssetsURL;
std::string StartParams::sSharedAssetsURL;
std::string StartParams::sShopAssetsURL;
std::string StartParams::sSoundsAssetsURL;
std::string StartParams::sTutorialsAssetsURL;
std::string StartParams::sXMLsAssetsURL;

namespace {

constexpr std::string_view HTTPS = "https://";
// InitWeb asks for versions by these same names. A family left out here would get an empty
// version, because sVersions[family] creates a missing entry.
constexpr std::array<const char*, 8> VERSION_KEYS = {"bgAssets", "mapAssets", "gamePlayAssets", "sharedAssets",
    "shopAssets", "soundsAssets", "tutorialsAssets", "xmlsAssets"};

std::string Lower(std::string_view text)
{
    std::string out(text);
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// An empty result means the key is absent. A key with empty text still has a value, so Text does
// not use its fallback for it.
std::optional<std::string> Value(const StartParams::Params& params, const char* key)
{
    const auto found = params.find(key);
    if (found == params.end())
        return std::nullopt;
    return found->second;
}

std::string Text(const StartParams::Params& params, const char* key, const std::string& fallback)
{
    return Value(params, key).value_or(fallback);
}

// Page flags are true only for the text "1".
bool Flag(const StartParams::Params& params, const char* key, bool fallback)
{
    // The fallback counts only for an absent key: "true" or empty text gives false even where the
    // fallback is true.
    const auto value = Value(params, key);
    return value ? *value == "1" : fallback;
}

// A path after the host must not climb, carry credentials, a query or a fragment.
bool IsPlainPath(std::string_view path)
{
    // Two dots are refused anywhere, so "/a..b" fails just as "/../a" does.
    return path.find("..") == std::string_view::npos && path.find_first_of("@\\?#") == std::string_view::npos;
}

void Reject(const char* key, const std::string& value)
{
    engine::Log::warning(std::string("StartParams: ignoring ") + key + " \"" + value
        + "\" (only HTTPS to an allowed host is accepted); using the built-in value");
}

// The page's protocol piece: only HTTPS.
std::string CheckedProtocol(const StartParams::Params& params)
{
    const auto value = Value(params, "server_protocol");
    if (!value)
        return std::string(HTTPS);
    // Case is ignored for the test, but the page's own spelling is what gets returned.
    const std::string lower = Lower(*value);
    if (lower == HTTPS)
        return *value;
    Reject("server_protocol", *value);
    return std::string(HTTPS);
}

// The asset host, optionally followed by a folder.
std::string CheckedCdn(const StartParams::Params& params)
{
    const std::string fallback(CommonConstants::ASSET_HOST);
    const auto value = Value(params, "cdn");
    if (!value)
        return fallback;
    const std::string_view text = *value;
    // "host/folder" splits into "host" and "/folder". Without a slash, substr takes the whole text
    // as the host, and the empty path passes IsPlainPath.
    const auto slash = text.find('/');
    const std::string_view host = text.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
    if (StartParams::IsAllowedHost(host) && IsPlainPath(path))
        return *value;
    Reject("cdn", *value);
    return fallback;
}

// The local game server of a developer machine (scripts/play), named by the setting
// ZESTREL_SERVER_URL; only HTTPS.
std::optional<std::string> LocalServerUrl()
{
    const char* local = std::getenv("ZESTREL_SERVER_URL");
    if (!local || std::string_view(local).rfind(HTTPS, 0) != 0)
        return std::nullopt;
    const std::string url(local);
    // The prefix test has shown that the text is not empty, so back() has a character to read.
    return url.back() == '/' ? url : url + "/";
}

// "127.0.0.1", "localhost" or "[::1]", with or without a port. Written by hand: the regex
// engine would grow the browser build by a tenth.
bool IsLoopbackHost(std::string_view host)
{
    const std::string lower = Lower(host);
    for (const std::string_view name : {"127.0.0.1", "localhost", "[::1]"}) {
        // substr stops at the end of a shorter host, so the comparison simply fails. None of the
        // names begins another, so the first match settles the answer.
        if (std::string_view(lower).substr(0, name.size()) != name)
            continue;
        const std::string_view port = std::string_view(lower).substr(name.size());
        if (port.empty())
            return true;
        const std::string_view digits = port.substr(1);
        // "localhost:8080" leaves ":8080" and passes. "localhost.example" leaves ".example" and
        // fails for want of a colon; "localhost:" fails for want of digits.
        return port.front() == ':' && !digits.empty() && digits.size() <= 5
            && std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    }
    return false;
}

// Whether the hosting page itself came from this machine (its own address, which no link
// can change, is loopback).
bool IsPageOnLoopback()
{
    const auto page = engine::PageBridge::instance();
    if (!page || !page->available())
        return false;
    try {
        const nlohmann::json host = page->call("ZGame.pageHost");
        // An answer that is not a string counts as no, as do a missing bridge and a BridgeError.
        return host.is_string() && IsLoopbackHost(host.get<std::string>());
    } catch (const engine::BridgeError&) {
        return false;
    }
}

// A link may name any RESThost, and a page from elsewhere must not be sent to the services on
// the player's own machine. So a loopback host counts as allowed only where that machine's
// server is meant: the desktop window whose local authority (ZESTREL_SERVER_CA) is set up
// to trust it, or a page the machine serves itself (scripts/play --browser).
bool IsTrustedLoopback(std::string_view host)
{
    if (!IsLoopbackHost(host))
        return false;
    const char* authority = std::getenv("ZESTREL_SERVER_CA");
    // An empty setting counts as unset. The page is asked only when no authority is named.
    return (authority && *authority) || IsPageOnLoopback();
}

// The game server's base address: an HTTPS address of an allowed host.
std::string CheckedRestUrl(const StartParams::Params& params)
{
    const auto value = Value(params, "RESThost");
    // The developer's local server is considered only when the page names no server; a refused
    // value goes straight to the built-in address.
    if (!value)
        return LocalServerUrl().value_or(StartParams::BuiltInRestUrl());
    const std::string_view text = *value;
    // A value shorter than the prefix is simply compared as it is and fails, so the substr below
    // always has the prefix to skip.
    if (Lower(text.substr(0, HTTPS.size())) == HTTPS) {
        const std::string_view rest = text.substr(HTTPS.size());
        const auto slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        if ((StartParams::IsAllowedHost(host) || IsTrustedLoopback(host)) && IsPlainPath(path))
            return *value;
    }
    Reject("RESThost", *value);
    return StartParams::BuiltInRestUrl();
}

// The page's social network: the page logs in there itself, so any host may be named, but
// only as a plain HTTPS address (no credentials, query or fragment).
std::string CheckedSocialUrl(const StartParams::Params& params)
{
    const auto value = Value(params, "socialUrl");
    if (!value || value->empty())
        return {};
    std::string text = *value;
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    const std::string_view view = text;
    if (Lower(view.substr(0, HTTPS.size())) == HTTPS) {
        const std::string_view rest = view.substr(HTTPS.size());
        const auto slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        if (!host.empty() && host.find_first_of("@\\ ") == std::string_view::npos && IsPlainPath(path))
            return text;
    }
    Reject("socialUrl", *value);
    return {};
}

} // namespace

std::string StartParams::BuiltInRestUrl()
{
    // Ends with a slash, as the result of LocalServerUrl does, so either can stand in for the
    // other.
    return std::string(HTTPS) + std::string(CommonConstants::GAME_SERVER_HOST) + "/";
}

std::string StartParams::BuiltInRestXMLSocket()
{
    return "xmlsocket://" + std::string(CommonConstants::GAME_SERVER_HOST) + ":843";
}

// Compares the whole text with each entry, ignoring case. A subdomain or an added port is
// therefore a different host, and needs an entry of its own.
bool StartParams::IsAllowedHost(std::string_view host)
{
    // In an address, text before an @ is credentials and the real host follows it, so such a value
    // is refused before the list is searched.
    if (host.empty() || host.find_first_of("@\\ ") != std::string_view::npos)
        return false;
    const std::string wanted = Lower(host);
    std::string_view list = CommonConstants::ALLOWED_HOSTS;
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view entry = list.substr(0, comma);
        // For a list such as "a.example, b.example" the second entry arrives with a leading space,
        // which must go before the comparison.
        while (!entry.empty() && entry.front() == ' ')
            entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ')
            entry.remove_suffix(1);
        if (!entry.empty() && Lower(entry) == wanted)
            return true;
        // This was the last entry. Without the break, npos + 1 would wrap to 0, nothing would be
        // removed and the loop would not end.
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

void StartParams::Init(const Params& params)
{
    // No page parameter or stored record can make this a local developer build.
    sIsLocalBuild = false;
    if (ZestrelGame::IsMobile())
        InitMobile();
    else
        InitWeb(params);
}

void StartParams::InitMobile()
{
    // The fields are static, so addresses from an earlier Init would remain if they were not
    // cleared.
    for (std::string* address : {&sBgAssetsURL, &sMapAssetsURL, &sGamePlayAssetsURL, &sSharedAssetsURL,
             &sShopAssetsURL, &sSoundsAssetsURL, &sTutorialsAssetsURL, &sXMLsAssetsURL})
        address->clear();
    sServerProtocol.clear();
    sCdn.clear();
    sAudienceTag.clear();
    sVersionPrefix.clear();
    sEnvironment.clear();
    sVersions.clear();
    sLocationAutoUnlock = 12;
    sAutoPlayOnLocationWB = true;
    sAutoPlayOnLocationWOB = true;
    sIsNewUser = false;
    sShowAlternativeMap = false;
    sBonusLocationEndTime = "1420416000:1";
    sBonusLocationMapId = "1";
    // Page parameters play no part on mobile; only the environment setting can replace the
    // built-in server.
    sRestUrl = LocalServerUrl().value_or(BuiltInRestUrl());
    sRestXMLSocket = BuiltInRestXMLSocket();
    sSocialUrl.clear();
}

void StartParams::InitWeb(const Params& params)
{
    sServerProtocol = CheckedProtocol(params);
    sCdn = CheckedCdn(params);
    sAudienceTag = Text(params, "audienceTag", "a");
    sVersionPrefix = Text(params, "versionPrefix", "v");
    sEnvironment = Text(params, "environment", "production");
    sRestUrl = CheckedRestUrl(params);
    sRestXMLSocket = Text(params, "RESTxmlsocket", BuiltInRestXMLSocket());
    sSocialUrl = CheckedSocialUrl(params);
    const auto autoUnlock = Value(params, "LocationAutoUnlock");
    // The default of 12 is for an absent key; text that is no number gives 0.
    sLocationAutoUnlock = autoUnlock ? GameConstantsValue::ToInt(*autoUnlock) : 12;
    sAutoPlayOnLocationWB = Flag(params, "AutoPlayOnLocationWB", true);
    // The page has spelt the second key both ways.
    sAutoPlayOnLocationWOB = params.count("AutoPlayOnLocationWOB") != 0 ? Flag(params, "AutoPlayOnLocationWOB", true)
                                                                        : Flag(params, "AutoPlayOnLocationW0B", true);
    sBonusLocationEndTime = Text(params, "bonusLocEndTime", "0:0");
    sBonusLocationMapId = Text(params, "mapId", "");
    sIsNewUser = Flag(params, "new_user", false);
    sShowAlternativeMap = Flag(params, "show_alternative_map", false);
    // Must come before the addresses are built, since they look up their versions in sVersions.
    ReadVersions(params);

    // With the defaults for prefix, version and audience, each address is the protocol and host
    // followed by "/v-1/a/".
    const std::string base = sServerProtocol + sCdn + "/" + sVersionPrefix + "-";
    const std::string tail = "/" + sAudienceTag + "/";
    const auto address = [&](const char* family) { return base + sVersions[family] + tail; };
    sBgAssetsURL = address("bgAssets");
    sMapAssetsURL = address("mapAssets");
    sGamePlayAssetsURL = address("gamePlayAssets");
    sSharedAssetsURL = address("sharedAssets");
    sShopAssetsURL = address("shopAssets");
    sSoundsAssetsURL = address("soundsAssets");
    sTutorialsAssetsURL = address("tutorialsAssets");
    sXMLsAssetsURL = address("xmlsAssets");
}

void StartParams::ReadVersions(const Params& params)
{
    sVersions.clear();
    // Every family starts at "1", so the early returns below still leave a complete map.
    for (const char* key : VERSION_KEYS)
        sVersions[key] = "1";
    const auto value = Value(params, "versions");
    if (!value)
        return;
    std::string text = *value;
    // The page may write # for a quotation mark: {#mapAssets#:#7#} becomes {"mapAssets":"7"}.
    std::replace(text.begin(), text.end(), '#', '"');
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
    // ends in the warning.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) {
        engine::Log::warning("StartParams: versions \"" + *value + "\" is not a JSON object; every asset version is 1");
        return;
    }
    for (const char* key : VERSION_KEYS) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null())
            continue;
        // Text is taken without its quotation marks, and other values as JSON text, so "7" and 7
        // both give 7. Keys outside the list are ignored.
        sVersions[key] = found->is_string() ? found->get<std::string>() : found->dump();
    }
}

// Joins two folders, for example "Production/A/". An unknown environment is fatal with the
// caller's message, while an audience that is neither A nor B gets "Def/".
std::string StartParams::AudienceFolder(const std::string& unknownEnvironmentError)
{
    std::string environment;
    if (IsProduction())
        environment = "Production/";
    else if (IsTesting())
        environment = "Testing/";
    else if (IsPreview())
        environment = "Preview/";
    else
        UtilFunctions::FatalError(unknownEnvironmentError);
    return environment + (IsAudienceA() ? "A/" : IsAudienceB() ? "B/" : "Def/");
}
