#pragma once

#include "Server/facebook/SocialExtension.h"

#include "engine/net/HttpClient.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Timer;
}

// The social-network client of this platform: it speaks to the network's service over
// HTTPS. The account it signs in with is the device's (ZESTREL_SOCIAL_LOGIN and
// ZESTREL_SOCIAL_PASSWORD); the service's address and its authority come from
// ZESTREL_SOCIAL_URL and ZESTREL_SOCIAL_CA. Without an address it is not supported.
// Like a phone's social client it keeps its login on the device between runs, until the
// player logs out or the network refuses the token; a kept login opens again by itself.
class SocialExtensionHttps : public SocialExtension, public std::enable_shared_from_this<SocialExtensionHttps> {
public:
    struct Settings {
        std::string url; // ends with "/"
        std::string certificateAuthorities;
        std::string login;
        std::string password;
    };
    // How long a call waits for the service's answer.
    static constexpr double TIME_LIMIT_SECONDS = 10;
    enum class DialogKind { AppRequests, Feed };

    static Settings FromEnvironment();
    static std::shared_ptr<SocialExtensionHttps> Create(Settings settings);

    bool supported() const override { return !mSettings.url.empty(); }
    void init(const std::string& appId, const std::string& urlSchemeSuffix) override;
    void subscribe(Listener listener) override { mListeners.push_back(std::move(listener)); }
    bool authenticated() const override { return !mToken.empty(); }
    void authenticate(const std::string& permissions) override;
    std::string accessToken() const override { return mToken; }
    void logOut() override;
    std::uint64_t graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params) override;
    void feedDialog(const std::string& name, const std::string& caption, const std::string& message,
        const std::string& description, const std::string& link, const std::string& picture) override;
    void requestDialog(const std::string& message, const std::string& title, const std::string& data,
        const std::string& filters, const std::string& to) override;
    // A dialog as the page's library posts it: the given fields and the token (a web
    // request's or story's own fields); the id that its notification will carry.
    std::uint64_t postDialog(DialogKind kind, nlohmann::json fields);
    // The call of that id is dropped: no notification comes for it.
    void cancel(std::uint64_t request);
    // How far this client's requests stretch their time limits; a wait kept beside one
    // stretches the same.
    double timeoutScale() const { return mHttp->timeoutScale(); }

private:
    explicit SocialExtensionHttps(Settings settings);
    engine::HttpRequestHandle Post(const std::string& path, const nlohmann::json& body,
        std::function<void(int status, const nlohmann::json& answer)> onDone);
    void Notify(SocialNotification notification);
    void RestoreSession();
    void KeepSession();
    void DropSession();

    Settings mSettings;
    std::string mAppId;
    std::string mToken;
    std::uint64_t mNextRequest = 1;
    std::vector<Listener> mListeners;
    std::shared_ptr<engine::HttpClient> mHttp;
    std::shared_ptr<engine::Timer> mReopen;
    // The graph requests and dialogs under way, by the id their notification carries.
    std::map<std::uint64_t, engine::HttpRequestHandle> mCalls;
};
