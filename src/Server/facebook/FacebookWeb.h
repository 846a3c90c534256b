#pragma once

#include "Server/facebook/IFacebook.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PageBridge;
class Timer;
}

// The bridge to the social calls of the page that hosts the web game. Every page call goes
// by function name with typed arguments; the page answers through four registered
// functions, each answer carrying the id of the request it answers.
class FacebookWeb : public IFacebook, public std::enable_shared_from_this<FacebookWeb> {
public:
    static constexpr const char* LOGIN_STATUS = "getFBASLoginStatus";
    static constexpr const char* PROFILE_ANSWER = "getFBAS_fqlMultiQuery";
    static constexpr const char* APP_REQUEST_ANSWER = "getFBAS_appRequestSent";
    static constexpr const char* LIKES_ANSWER = "checkLikeStatusResponse";
    // The error code of a request dialog that the player closed.
    static constexpr int DIALOG_CLOSED_CODE = 4201;

    // The page of this run, and the build's rules: the local identity and whole answers in
    // the trace only where the build allows.
    static std::shared_ptr<FacebookWeb> Create();
    static std::shared_ptr<FacebookWeb> Create(std::shared_ptr<engine::PageBridge> page, bool localBuild, bool developerBuild);
    ~FacebookWeb() override;

    // A guest of the game server (a page without the social script) is not logged in.
    bool isLoggedIn() const override { return !mGuest; }
    // The cookie (and, without cookies, the device record) that keeps this browser's guest id.
    static constexpr const char* GUEST_COOKIE = "zestrelGuestId";
    void init(const std::string& userId, const std::string& accessToken) override;
    void ogAction(const std::string& verb, const std::string& object, const std::string& value) override;

    // Asks the page whether the player likes the game's page.
    static void checkLikeStatus(std::function<void(bool likes)> callback);
    static bool readyToShowLikePopup();

    // The steps the timers and the page drive.
    void onReLoginTimer();
    void checkQueryResponse();
    bool ProfileLoaded() const { return queryResponse; }

protected:
    bool HasRequestDialog() const override { return !mLocalBuild; }
    void ShowRequestDialog(const std::string& recipients, const std::string& message) override;
    void ShowFeedStory(const FeedStory& story) override;
    void OnRequestStarted() override;

private:
    void PollTrace(const char* text);
    FacebookWeb(std::shared_ptr<engine::PageBridge> page, bool localBuild, bool developerBuild);
    void FbInit();
    static std::string WebGuestId();
    void PlayAsGuest();
    void tryQuery();
    void callBackLoginStatus(const nlohmann::json& status);
    void onFbLoadData(const nlohmann::json& answer, std::uint64_t request);
    void appRequestSent(const nlohmann::json& answer, std::uint64_t request);
    void onLikes(const nlohmann::json& answer, std::uint64_t request);
    void SendLikesQuery();
    void Trace(const std::string& text) const;
    // A whole answer (e-mail, friends' names, tokens) goes to the trace in developer builds only.
    void TraceAnswer(const nlohmann::json& answer) const;

    std::shared_ptr<engine::PageBridge> mPage;
    bool mLocalBuild;
    bool mDeveloperBuild;
    bool mGuest = false;
    bool mLoginAsked = false;
    bool queryResponse = false;
    std::shared_ptr<engine::Timer> reLoginTimer;
    // The lines the login poll traced in this tick and the tick before (see PollTrace).
    std::vector<std::string_view> mPollLines, mPollLinesBefore;
    std::shared_ptr<engine::Timer> queryResponseTimer;
    std::uint64_t mNextRequest = 1;
    std::set<std::uint64_t> mProfileRequests;
    std::set<std::uint64_t> mAppRequests;
    std::uint64_t mLikesRequest = 0;
    static std::function<void(bool)> like_callback;
    static std::weak_ptr<FacebookWeb> sActive;
};
