/*
 * Turns console actions into graph requests on the social client or calls on the social bridge,
 * and exceptions into alerts. A typed request is checked for platform and client, split by
 * ParseRequest, logged with its tokens masked, then handed on. What the client notifies arrives
 * separately, through the listener the constructor subscribes, and ends in the same alert
 * callback.
 */
#include "ZestrelConsole/commands/OpenGraphCommands.h"

#include "Model/GameDates.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/facebook/IFacebook.h"
#include "Server/facebook/SocialExtension.h"
#include "Server/push/PushSources.h"
#include "ZestrelConsole/Console.h"
#include "ZestrelGame.h"

#include <stdexcept>

using nlohmann::json;

namespace {

// Gives null both for a null bridge and for one that is not a FacebookMobile, since the cast
// yields null in either case.
std::shared_ptr<SocialExtension> ExtensionOf(const std::shared_ptr<IFacebook>& facebook)
{
    const auto mobile = std::dynamic_pointer_cast<FacebookMobile>(facebook);
    return mobile ? mobile->Extension() : nullptr;
}

// Walks the tree in place, so a token is found at any depth: in {"a":[{"token":"x"}]} the object,
// the array and the inner object are visited in turn. A value under a token key that is not a
// string is walked into instead.
void MaskTokens(json& data)
{
    if (data.is_object()) {
        for (auto& [key, value] : data.items()) {
            if ((key == "access_token" || key == "token") && value.is_string())
                value = MaskedToken(value.get<std::string>());
            else
                MaskTokens(value);
        }
    } else if (data.is_array()) {
        for (auto& value : data)
            MaskTokens(value);
    }
}

} // namespace

OpenGraphCommands::OpenGraphCommands(ConsoleAlertFunction alert)
    : OpenGraphCommands(ZestrelGame::FacebookInstance(), ExtensionOf(ZestrelGame::FacebookInstance()),
          ZestrelGame::IsMobile(), std::move(alert))
{
}

OpenGraphCommands::OpenGraphCommands(std::shared_ptr<IFacebook> facebook, std::shared_ptr<SocialExtension> extension,
    bool mobile, ConsoleAlertFunction alert, bool tokenAllowed)
    : mFacebook(std::move(facebook)), mExtension(std::move(extension)), mMobile(mobile), mTokenAllowed(tokenAllowed),
      mAlert(std::move(alert))
{
    // Without a subscription mSink stays null, so Listening() is false from the start.
    if (!mMobile || !mExtension)
        return;
    mSink = std::make_shared<ConsoleAlertFunction>(mAlert);
    std::weak_ptr<ConsoleAlertFunction> weak = mSink;
    mExtension->subscribe([weak](const SocialNotification& notification) {
        const auto sink = weak.lock();
        if (!sink)
            return;
        // A request's response is shown as its JSON alone; any other notification starts with its
        // type, followed by its text if it has one.
        if (notification.type == SocialNotification::REQUEST_RESPONSE) {
            (*sink)(ShownJson(notification.data));
            return;
        }
        std::string message = notification.type;
        if (!notification.text.empty()) {
            // With exceptions switched off, text that is not JSON comes back as a discarded value
            // and is shown as it is.
            const json parsed = json::parse(notification.text, nullptr, false);
            message += "\n" + (parsed.is_discarded() ? notification.text : ShownJson(parsed));
        }
        (*sink)(message);
    });
}

OpenGraphCommands::~OpenGraphCommands() { dispose(); }

// Drops the one lasting reference, after which the listener's lock fails and notifications end
// there. One being delivered holds its own reference, so the alert may call this. Calling it twice
// is harmless.
void OpenGraphCommands::dispose() { mSink.reset(); }

OpenGraphCommands::GraphRequest OpenGraphCommands::ParseRequest(
    const std::string& text, const std::string& method, const std::string& token)
{
    const auto question = text.find('?');
    const auto equals = text.find('=');
    // An "=" before the "?" names no field of the query: the text stays a bare path.
    if (question == std::string::npos || equals == std::string::npos || equals < question)
        return {text, method, json::object()};
    // For "me/feed?limit=5" the path is "me/feed" and limit "5" joins these fixed fields. A bare
    // path gets none of them.
    json params = {{"method", method}, {"format", "json"}, {"suppress_http_code", "1"}};
    if (!token.empty())
        params["access_token"] = token;
    // Assigned last, so a typed field replaces a fixed one of the same name: "me?format=xml" sends
    // format as "xml".
    params[text.substr(question + 1, equals - question - 1)] = text.substr(equals + 1);
    return {text.substr(0, question), method, params};
}

std::string OpenGraphCommands::ShownJson(const json& data)
{
    // Masking works on a copy, because the caller still sends the original after logging it.
    json shown = data;
    MaskTokens(shown);
    // A plain string is shown without the quotes and escapes dump() would add.
    return shown.is_string() ? shown.get<std::string>() : shown.dump();
}

void OpenGraphCommands::customOpenGraphRequest(const std::string& graphPath, const std::string& method)
{
    if (!mMobile) {
        mAlert(ONLY_MOBILE_ALERT);
        return;
    }
    try {
        // Thrown rather than alerted here, so a missing client is logged and reported just as a
        // failing request is.
        if (!mExtension || !mExtension->supported())
            throw std::runtime_error("no social-network client on this device (ZESTREL_SOCIAL_URL is not set)");
        const std::string token = mTokenAllowed ? mExtension->accessToken() : std::string();
        const GraphRequest request = ParseRequest(graphPath, method, token);
        // Logged before the call, so a request that throws still leaves its line in the log.
        Console::log("graph " + request.method + " \"" + request.path + "\" " + ShownJson(request.params));
        mExtension->graphRequest(request.path, request.method, request.params);
    } catch (const std::exception& error) {
        Console::log(std::string("graph request error: ") + error.what());
        mAlert(std::string(GRAPH_ERROR_ALERT) + "\n" + error.what());
    }
}

void OpenGraphCommands::requestFriendBehind(const std::string& userId)
{
    // A missing bridge and a throwing one end in the same alert; the error's own text is dropped.
    try {
        if (!mFacebook)
            throw std::runtime_error("no social bridge");
        mFacebook->requestFriendBehind(userId);
    } catch (const std::exception&) {
        mAlert(CONNECT_ALERT);
    }
}

void OpenGraphCommands::commonAppRequest(const std::vector<std::string>& userIds)
{
    try {
        if (!mFacebook)
            throw std::runtime_error("no social bridge");
        mFacebook->commonAppRequest(userIds, APP_REQUEST_MESSAGE, nullptr, nullptr);
    } catch (const std::exception&) {
        mAlert(CONNECT_ALERT);
    }
}

std::optional<std::vector<OpenGraphCommands::FriendItem>> OpenGraphCommands::getFriendList() const
{
    const auto& model = *GameDates::getInstance();
    // A loaded but empty list returns an empty vector, not nullopt, which lets a caller tell "no
    // friends" from "not known yet".
    if (!model.friends_loaded)
        return std::nullopt;
    std::vector<FriendItem> items;
    for (const auto& friendRecord : model.friends)
        items.push_back({friendRecord.name, friendRecord.user_id});
    return items;
}
