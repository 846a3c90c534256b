#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The record a caller of an app request gets back, the very same object, in its call-back.
using AppRequestHandlerData = std::shared_ptr<nlohmann::json>;

// One feed story as the bridge shows it.
struct FeedStory {
    std::string link;
    std::string picture;
    std::string name;
    std::string caption;
    std::string description;
};

// The game's one way to the social network.
class IFacebook {
public:
    static constexpr size_t REQUEST_BATCH = 50;
    using OnSent = std::function<void(const AppRequestHandlerData&)>;
    // Told once that a request will not be confirmed: true when nothing went wrong (the
    // player closed its dialog, there was nobody to ask, a later request took its place),
    // false when it failed or could not be sent.
    using OnUnsent = std::function<void(bool cancelled)>;

    virtual ~IFacebook() = default;
    virtual void init(const std::string& userId, const std::string& accessToken) = 0;
    virtual void requestFriendBehind(const std::string& friendId);
    virtual void shareLevelCompleted(int level, double score);
    virtual void commonAppRequest(const std::vector<std::string>& recipients, const std::string& message,
        OnSent onSent, AppRequestHandlerData data);
    // As commonAppRequest, and told when the request will not be confirmed.
    void AskAppRequest(const std::vector<std::string>& recipients, const std::string& message, OnSent onSent,
        AppRequestHandlerData data, OnUnsent onUnsent);
    virtual void ogAction(const std::string& verb, const std::string& object, const std::string& value) = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void logOut() {}
    // Whether the network answers for the player's friends; where it does not, the parts
    // that need them show the player offline.
    virtual bool FriendsReachable() const { return true; }

    // A request dialog confirmed: the pending call-back runs once.
    void OnRequestConfirmed();
    // A request dialog answered without a confirmation: once every dialog of the request has
    // been so answered, the request is told it will not be confirmed. The call-back stays
    // stored, as a confirmation may still come where answers cannot be told apart.
    void OnRequestUnanswered(bool cancelled);

    // The two stories, as both bridges build them.
    static FeedStory LevelCompletedStory(int level, double score);
    static FeedStory FriendBehindStory(const std::string& friendId);
    // Fills the player's profile and both friend lists from the answer of the login query;
    // false, changing nothing, when the answer is no profile (an error, or no id).
    static bool FillFromProfile(const nlohmann::json& answer);
    // The fixed identity of developer and local builds: the given id and token, 85 friends
    // to invite and 14 who play.
    static void FillDebugIdentity(const std::string& userId, const std::string& accessToken, bool fullProfile);
    static constexpr int DEBUG_INVITABLE_FRIENDS = 85;
    static constexpr int DEBUG_IN_GAME_FRIENDS = 14;
    // Recipients cut into batches of 50, each as one text with "," between the ids.
    static std::vector<std::string> RequestBatches(const std::vector<std::string>& recipients);

    const std::string& AccessToken() const { return mAccessToken; }
    const std::string& UserId() const { return mUserId; }
    const std::vector<FeedStory>& ShownStories() const { return mShownStories; }
    const std::vector<std::string>& ShownRequestDialogs() const { return mShownDialogs; }

protected:
    // Whether a real request dialog exists; without one a request counts as confirmed at once.
    virtual bool HasRequestDialog() const { return false; }
    virtual void ShowRequestDialog(const std::string& recipients, const std::string& message);
    virtual void ShowFeedStory(const FeedStory& story);
    // Offline on mobile the stories and requests show the no-connection popup instead.
    virtual bool CheckConnection() const { return true; }
    // A new request's dialogs are about to open: answers to an earlier one's are not its.
    virtual void OnRequestStarted() {}

    std::string mAccessToken;
    std::string mUserId;

private:
    OnSent mOnSent;
    AppRequestHandlerData mRequestData;
    OnUnsent mOnUnsent;
    // The watcher handed to AskAppRequest, until commonAppRequest takes it.
    OnUnsent mNextUnsent;
    bool mNextUnsentSet = false;
    // Dialogs of the pending request not answered yet, and whether one of them failed.
    int mDialogsOpen = 0;
    bool mDialogFailed = false;
    std::vector<FeedStory> mShownStories;
    std::vector<std::string> mShownDialogs;
};
