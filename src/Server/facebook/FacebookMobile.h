#pragma once

#include "Common/Constants/BuildSettings.h"
#include "Server/facebook/IFacebook.h"
#include "engine/events/EventDispatcher.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DelayedCall;
}

class SocialExtension;
struct SocialNotification;

// The bridge to the device's social-network client. Where the device has none, developer
// and local builds sign in as the fixed debug identity; a release build reports a failed
// login instead.
class FacebookMobile : public IFacebook, public engine::EventDispatcher, public std::enable_shared_from_this<FacebookMobile> {
public:
    static constexpr const char* FACEBOOK_APP_ID_PROD = ZESTREL_SOCIAL_APP_ID_PROD;
    static constexpr const char* FACEBOOK_APP_ID_STAG = ZESTREL_SOCIAL_APP_ID_STAG;
    static constexpr const char* REQUEST_FRIEND_BEHIND = "requestFriendBehind";
    static constexpr const char* REQUEST_GIFT_APP = "commonAppRequest";
    static constexpr const char* PERMISSIONS = "public_profile, user_friends, email, publish_actions";
    static constexpr const char* PROFILE_FIELDS =
        "id,first_name,last_name,currency,friends,invitable_friends,email,gender,locale,picture";
    // The profile of the kept login, as the network last gave it, for a start without it.
    static constexpr const char* KEPT_PROFILE_SHARED_OBJECT = "keptSocialProfileSharedObject";
    // How long a player on his kept profile waits between two asks for the real one.
    static constexpr double PROFILE_RETRY_SECONDS = 20;

    // The client of this platform (from the environment) and the build's rule for the debug identity.
    static std::shared_ptr<FacebookMobile> Create();
    static std::shared_ptr<FacebookMobile> Create(std::shared_ptr<SocialExtension> extension, bool debugIdentityAllowed);

    bool isLoggedIn() const override;
    bool FriendsReachable() const override { return !mFriendsUnreachable; }
    void init(const std::string& userId, const std::string& accessToken) override;
    void ogAction(const std::string& verb, const std::string& object, const std::string& value) override;
    void logOut() override;

    // What the open-graph queue still holds, oldest first.
    struct OgPost {
        std::string graph_url;
        nlohmann::json params;
    };
    const std::vector<OgPost>& QueuedOgActions() const { return queue_og_actions; }
    bool SendingOgAction() const { return sending_og_action; }
    // The device's client, which the developer console also drives.
    const std::shared_ptr<SocialExtension>& Extension() const { return mExtension; }

protected:
    bool HasRequestDialog() const override;
    void ShowRequestDialog(const std::string& recipients, const std::string& message) override;
    void ShowFeedStory(const FeedStory& story) override;
    bool CheckConnection() const override;

private:
    FacebookMobile(std::shared_ptr<SocialExtension> extension, bool debugIdentityAllowed);
    void Subscribe();
    void onFacebookEvent(const SocialNotification& notification);
    void loginFacebook();
    void CheckQueue();
    void SendOgPost(const OgPost& post);
    void QueryProfile();
    void LoginQueryFailed(const nlohmann::json& answer);
    void KeepProfile() const;
    bool PlayKeptProfile();
    void RetryProfileLater();
    bool CheckConnection(bool showPopup) const;

    std::shared_ptr<SocialExtension> mExtension;
    bool mDebugIdentityAllowed;
    std::string mCurrentRequest;
    bool mIsConnectedDebugOnly = true;
    // The login query's id while its answer is awaited; 0 otherwise.
    std::uint64_t mLoginRequest = 0;
    // The login is open but its profile never came (the network was out of reach or too
    // slow): not logged in for this run, yet kept for the next start or a Connect.
    bool mProfileMissing = false;
    // The player plays on his kept profile: the network has not answered for his friends yet.
    bool mFriendsUnreachable = false;
    std::shared_ptr<engine::DelayedCall> mProfileRetry;
    bool sending_og_action = false;
    std::vector<OgPost> queue_og_actions;
};
