#pragma once

#include "Common/Constants/CommonConstants.h"
#include "ZestrelConsole/commands/ConsoleAlertFunction.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IFacebook;
class SocialExtension;

// The graph tests: raw graph requests through the device's social-network client, and the
// friend-behind story and app requests of the social bridge. While it exists, every
// notification of the client shows as an alert.
class OpenGraphCommands {
public:
    static constexpr std::array<const char*, 3> METHODS = {"GET", "POST", "DELETE"};
    static constexpr const char* CONNECT_ALERT = "Please connect to facebook to use this action ";
    static constexpr const char* NO_FRIENDS_ALERT = "You have no friends in this app";
    static constexpr const char* ONLY_MOBILE_ALERT = "Only mobile version supported";
    static constexpr const char* GRAPH_ERROR_ALERT = "Graph request error";
    static constexpr const char* APP_REQUEST_MESSAGE = "Message";

    struct FriendItem {
        std::string text;
        std::string id;
    };
    struct GraphRequest {
        std::string path;
        std::string method;
        nlohmann::json params; // an object, empty when the text names no field
    };

    // The root's bridge, and on mobile its client.
    explicit OpenGraphCommands(ConsoleAlertFunction alert);
    // The access token rides along only in developer builds.
    OpenGraphCommands(std::shared_ptr<IFacebook> facebook, std::shared_ptr<SocialExtension> extension, bool mobile,
        ConsoleAlertFunction alert, bool tokenAllowed = CommonConstants::DEVELOPER_BUILD);
    ~OpenGraphCommands();
    OpenGraphCommands(const OpenGraphCommands&) = delete;
    OpenGraphCommands& operator=(const OpenGraphCommands&) = delete;

    // The request a typed text makes: "path?field=value" passes one field (the value is all
    // the text after the first "="), anything else is a bare path.
    static GraphRequest ParseRequest(const std::string& text, const std::string& method, const std::string& token);
    // The text as an alert shows it: tokens in it are masked.
    static std::string ShownJson(const nlohmann::json& data);

    void customOpenGraphRequest(const std::string& graphPath, const std::string& method);
    void requestFriendBehind(const std::string& userId);
    void commonAppRequest(const std::vector<std::string>& userIds);
    // None while the player model has no friend list yet.
    std::optional<std::vector<FriendItem>> getFriendList() const;
    void dispose();

    // Whether the client's notifications still reach this object.
    bool Listening() const { return mSink != nullptr; }

private:
    std::shared_ptr<IFacebook> mFacebook;
    std::shared_ptr<SocialExtension> mExtension;
    bool mMobile;
    bool mTokenAllowed;
    ConsoleAlertFunction mAlert;
    // The client keeps its listeners for its whole life; they hold this weakly.
    std::shared_ptr<ConsoleAlertFunction> mSink;
};
