/*
 * Turns a selector, ids and options into a REST URL and sends each call as a separate
 * HTTPDigestMobile request. get, put, post and del each call their URL builder and pass the result
 * to Send, but put first checks the connection and may return the URL instead. The format text
 * opens the query, so the builders append it before adding parameters with "&". Empty format,
 * content type and user arguments fall back to defaults through Or. One flag, shared by all Server
 * objects, remembers whether a user-data URL has been built in this run.
 */
#include "Server/Server.h"

#include "Common/GameOptions/StartParams.h"
#include "Model/GameDates.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/NetStatusMonitor.h"
#include "Server/UserSecrets.h"
#include "ZestrelGame.h"
#include "engine/storage/PercentEncoding.h"

namespace {

std::string Or(const std::string& value, const std::string& fallback)
{
    return value.empty() ? fallback : value;
}

} // namespace

// Encodes three bytes as four digits of six bits, with padding. "Man" is 77, 97, 110, which splits
// into 19, 22, 5, 46 and gives "TWFu"; "Ma" gives "TWE=" and "M" gives "TQ==".
std::string Server::Base64(const std::string& text)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size() because size() - 2 would wrap around for texts shorter than two
    // bytes.
    for (; i + 2 < text.size(); i += 3) {
        // The casts keep bytes above 127 from being sign-extended, which would set the higher bits
        // of v.
        const unsigned v = (static_cast<unsigned char>(text[i]) << 16) | (static_cast<unsigned char>(text[i + 1]) << 8) |
            static_cast<unsigned char>(text[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One byte left fills two digits and two left fill three; the missing ones become "=". Empty
    // text or a multiple of three skips both branches.
    if (i + 1 == text.size()) {
        const unsigned v = static_cast<unsigned char>(text[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == text.size()) {
        const unsigned v = (static_cast<unsigned char>(text[i]) << 16) | (static_cast<unsigned char>(text[i + 1]) << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// RestUrl() is joined without a separator, so it has to bring its own trailing slash.
Server::Server(std::string userId, std::string accessToken)
    : SERVER(StartParams::RestUrl() + REST_V + "/"), CROSS_DOMAIN_URL(StartParams::RestUrl() + "crossdomain.xml"),
      USER_ID(std::move(userId)), ACCESS_TOKEN(std::move(accessToken))
{
}

bool& Server::user_data_retrieved_once()
{
    static bool retrieved = false;
    return retrieved;
}

// "." and ".." are refused because they would move the path to another level even though they need
// no encoding. An id of more than 128 bytes also gives an empty result.
std::string Server::PathSegment(const std::string& id)
{
    if (id.empty() || id == "." || id == ".." || id.size() > 128)
        return {};
    return engine::percentEncode(id, ".~");
}

std::string Server::GetUrl(const std::string& selector, const std::string& format, const std::string& userId,
    const Options& options)
{
    const std::string f = Or(format, RESULT_FORMAT_JSON);
    const std::string user = Or(userId, USER_ID);
    // These three belong to no user: the URL is just SERVER and the selector, without a format or
    // any options.
    if (selector == GET_CONFIG || selector == GET_PROMOTIONS || selector == GET_UPDATES)
        return SERVER + selector;
    const auto option = [&options](const char* name) {
        const auto found = options.find(name);
        return found == options.end() ? std::string() : found->second;
    };
    // For user 7 and GET_USER_FRIENDS this ends in "user/7/friends?format=json".
    std::string url = SERVER + "user/" + user + "/" + selector + f;
    const bool products = selector == GET_PRODUCTS_AVAILABLE || selector == GET_PRODUCTS;
    if (products)
        url += "&platform=flash";
    // The level range needs both ends: start 1 and end 20 add "&startLevel=1&endLevel=20", while
    // either one alone is ignored. map_id is independent of them.
    if (selector == GET_HIGH_SCORES) {
        if (options.count("start") && options.count("end"))
            url += "&startLevel=" + option("start") + "&endLevel=" + option("end");
        if (options.count("map_id"))
            url += "&mapId=" + option("map_id");
    }
    // Built anew rather than appended to, because the map id belongs in the path, ahead of the
    // query: "sublocation/3?format=json".
    if (selector == GET_SUB_LOCATION_PROGRESS && options.count("map_id"))
        url = SERVER + "user/" + user + "/" + selector + "/" + option("map_id") + f;
    // Building the URL is what uses up the flag, whether or not it is then sent, so calling GetUrl
    // just to look at the address changes the next one.
    if (selector == GET_USER_DATA && !user_data_retrieved_once()) {
        url += "&newSession=true";
        user_data_retrieved_once() = true;
    }
    if (products) {
        const auto& model = GameDates::getInstance();
        const nlohmann::json currency = model->SocialCurrency();
        // Base64 can contain "+", "/" and "=", which have meanings of their own in a URL, hence
        // the second encoding.
        url += "&currency_info=" + engine::percentEncode(Base64(currency.dump()));
    }
    return url;
}

// Several selectors are only keys here, and the path is worded differently: PUT_LEVEL_LOOSE with
// id 12 and map 3 gives "levels/12/loss/?format=json&mapId=3". A selector without a branch becomes
// the path itself, and pathId is then unused.
std::string Server::PutUrl(const std::string& selector, const std::string& format, const std::string& pathId,
    const std::string& userId, const Options& options) const
{
    const std::string base = SERVER + "user/" + Or(userId, USER_ID) + "/";
    std::string url;
    // Inbox ids come from answers: they go into the path as one encoded segment.
    if (selector == PUT_ENABLE_REQUEST)
        url = base + "requests/" + PathSegment(pathId) + "/enable/";
    else if (selector == PUT_ENABLE_GIFT)
        url = base + "gifts/" + PathSegment(pathId) + "/enable/";
    else if (selector == PUT_LEVEL_WIN)
        url = base + "levels/" + pathId + "/win/";
    else if (selector == PUT_LEVEL_START)
        url = base + "levels/" + pathId + "/start/";
    else if (selector == PUT_LEVEL_LOOSE)
        url = base + "levels/" + pathId + "/loss/";
    else if (selector == PUT_UNLOCK_CHAPTER)
        url = base + "chapters/" + pathId;
    else
        url = base + selector;
    url += Or(format, RESULT_FORMAT_JSON);
    const auto map = options.find("map_id");
    if ((selector == PUT_LEVEL_START || selector == PUT_LEVEL_WIN || selector == PUT_LEVEL_LOOSE) && map != options.end())
        url += "&mapId=" + map->second;
    return url;
}

std::string Server::PostUrl(const std::string& selector, const std::string& format) const
{
    // A registering guest is not addressed by user id, so USER_ID stays out of this path.
    if (selector == POST_GUEST_REGISTER)
        return SERVER + "user/register" + Or(format, RESULT_FORMAT_JSON);
    return SERVER + "user/" + USER_ID + "/" + selector + Or(format, RESULT_FORMAT_JSON);
}

std::string Server::DelUrl(const std::string& selector, const std::string& format, const std::string& pathId) const
{
    std::string url = SERVER + "user/" + USER_ID + "/" + selector;
    // Only these two selectors name a single item; for others pathId has no effect.
    if (selector == DEL_GIFTS || selector == DEL_REQUESTS)
        url += "/" + PathSegment(pathId);
    return url + Or(format, RESULT_FORMAT_JSON);
}

void Server::get(const std::string& selector, ResultHandler onResult, ErrorHandler onError, const std::string& format,
    const std::string& contentType, const std::string& userId, const Options& options)
{
    // The user in the path and the one for the digest are chosen by the same rule, so the secret
    // belongs to the user being addressed.
    Send(METHOD_GET, Or(userId, USER_ID), GetUrl(selector, format, userId, options), contentType, nullptr, false,
        std::move(onResult), std::move(onError));
}

std::string Server::put(const std::string& selector, ResultHandler onResult, ErrorHandler onError,
    const std::string& format, const std::string& contentType, const std::string& pathId, const nlohmann::json& body,
    const std::string& userId, bool syncLater, const Options& options)
{
    const std::string url = PutUrl(selector, format, pathId, userId, options);
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    // Without a monitor the request is sent. When it is not sent, syncLater has no effect either:
    // the returned URL is all the caller has for queueing the write itself.
    if (monitor && !monitor->isConnected())
        return url;
    Send(METHOD_PUT, Or(userId, USER_ID), url, contentType, body, syncLater, std::move(onResult), std::move(onError));
    return {};
}

void Server::post(const std::string& selector, ResultHandler onResult, ErrorHandler onError, const std::string& format,
    const std::string& contentType, const nlohmann::json& body, bool syncLater, BodySigner signer)
{
    Send(METHOD_POST, USER_ID, PostUrl(selector, format), contentType, body, syncLater, std::move(onResult),
        std::move(onError), std::move(signer));
}

void Server::del(const std::string& selector, ResultHandler onResult, ErrorHandler onError, const std::string& format,
    const std::string& contentType, const std::string& pathId, const Options&)
{
    Send(METHOD_DELETE, USER_ID, DelUrl(selector, format, pathId), contentType, nullptr, false, std::move(onResult),
        std::move(onError));
}

void Server::Send(const std::string& method, const std::string& digestUser, const std::string& url,
    const std::string& contentType, const nlohmann::json& body, bool syncLater, ResultHandler onResult,
    ErrorHandler onError, BodySigner signer)
{
    // The secret follows digestUser, which get and put may set to another user, while the access
    // token below is always this object's own.
    auto request = std::make_shared<HTTPDigestMobile>(digestUser, UserSecrets::Get(digestUser));
    request->method = method;
    request->resultHandler = std::move(onResult);
    request->errorHandler = std::move(onError);
    request->sync_later = syncLater;
    request->access_token = ACCESS_TOKEN;
    request->data = body;
    request->url = url;
    request->content_type = Or(contentType, CONTENT_TYPE_JSON);
    request->signBody = std::move(signer);
    // load comes last because it takes no arguments: the request works from the fields filled in
    // above.
    request->load();
}
