#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

// The device's social-network client, as the mobile bridge drives it. Every answer comes
// back as one notification on the game's thread; answers to graph requests carry the id
// that the request was given, so the bridge can tell them apart.
struct SocialNotification {
    static constexpr const char* DIALOG_CANCELED = "dialogCanceled";
    static constexpr const char* DIALOG_FAILED = "dialogFailed";
    static constexpr const char* DIALOG_FINISHED = "dialogFinished";
    static constexpr const char* LOGGED_IN = "loggedIn";
    static constexpr const char* LOGGED_OUT = "loggedOut";
    static constexpr const char* LOGIN_CANCELED = "loginCanceled";
    static constexpr const char* LOGIN_FAILED = "loginFailed";
    static constexpr const char* REQUEST_FAILED = "requestFailed";
    static constexpr const char* REQUEST_RESPONSE = "requestResponse";

    // The network's answer saying that the token is no good (bad, expired or revoked), as
    // opposed to a network that could not be reached or did not answer in time.
    static bool RefusesToken(const nlohmann::json& answer)
    {
        if (!answer.is_object() || !answer.contains("error") || !answer["error"].is_object())
            return false;
        return answer["error"].value("code", nlohmann::json()) == TOKEN_ERROR;
    }
    static constexpr int TOKEN_ERROR = 190;

    std::string type;
    std::string text;
    nlohmann::json data;
    std::uint64_t request = 0;
};

class SocialExtension {
public:
    using Listener = std::function<void(const SocialNotification&)>;

    virtual ~SocialExtension() = default;
    virtual bool supported() const = 0;
    virtual void init(const std::string& appId, const std::string& urlSchemeSuffix) = 0;
    virtual void subscribe(Listener listener) = 0;
    virtual bool authenticated() const = 0;
    virtual void authenticate(const std::string& permissions) = 0;
    virtual std::string accessToken() const = 0;
    virtual void logOut() = 0;
    // The id that the answer's notification will carry.
    virtual std::uint64_t graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params) = 0;
    virtual void feedDialog(const std::string& name, const std::string& caption, const std::string& message,
        const std::string& description, const std::string& link, const std::string& picture) = 0;
    virtual void requestDialog(const std::string& message, const std::string& title, const std::string& data,
        const std::string& filters, const std::string& to) = 0;
};
