#include "Server/facebook/FacebookWeb.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/GameOptions/DeviceData.h"
#include "Server/Cookies.h"
#include "Server/GuestLinkageHelper.h"
#include "engine/bridge/PageBridge.h"
#include "engine/timer/Timer.h"

#include <algorithm>
#include <exception>
#include <utility>

using json = nlohmann::json;

std::function<void(bool)> FacebookWeb::like_callback;
std::weak_ptr<FacebookWeb> FacebookWeb::sActive;

namespace {

std::uint64_t RequestIdOf(const json& arguments)
{
    if (arguments.is_array() && arguments.size() > 1 && arguments[1].is_number_unsigned())
        return arguments[1].get<std::uint64_t>();
    if (arguments.is_array() && arguments.size() > 1 && arguments[1].is_number_integer() && arguments[1].get<long long>() > 0)
        return static_cast<std::uint64_t>(arguments[1].get<long long>());
    return 0;
}

json FirstOf(const json& arguments)
{
    return arguments.is_array() && !arguments.empty() ? arguments[0] : json();
}

bool IsError(const json& answer)
{
    return !answer.is_object() || answer.contains("error") || answer.contains("error_code");
}

} // namespace

std::shared_ptr<FacebookWeb> FacebookWeb::Create()
{
    return Create(engine::PageBridge::instance(), StartParams::IsLocalBuild(), CommonConstants::DEVELOPER_BUILD);
}

std::shared_ptr<FacebookWeb> FacebookWeb::Create(std::shared_ptr<engine::PageBridge> page, bool localBuild,
    bool developerBuild)
{
    std::shared_ptr<FacebookWeb> bridge(new FacebookWeb(std::move(page), localBuild, developerBuild));
    sActive = bridge;
    return bridge;
}

FacebookWeb::FacebookWeb(std::shared_ptr<engine::PageBridge> page, bool localBuild, bool developerBuild)
    : mPage(std::move(page))
    , mLocalBuild(localBuild)
    , mDeveloperBuild(developerBuild)
{
}

FacebookWeb::~FacebookWeb()
{
    if (reLoginTimer)
        reLoginTimer->stop();
    if (queryResponseTimer)
        queryResponseTimer->stop();
    if (mPage)
        for (const char* name : {LOGIN_STATUS, PROFILE_ANSWER, APP_REQUEST_ANSWER, LIKES_ANSWER})
            mPage->removeCallback(name);
}

void FacebookWeb::Trace(const std::string& text) const
{
    UtilFunctions::traceOnCanvas(text);
}

void FacebookWeb::TraceAnswer(const json& answer) const
{
    if (!mDeveloperBuild)
        return;
    Trace(answer.is_null() ? std::string("FB: result is null") : "FB: result: " + answer.dump());
}

void FacebookWeb::init(const std::string& userId, const std::string& accessToken)
{
    // Friends' pictures come from the network the page logs in to, as on a device.
    if (!StartParams::SocialUrl().empty())
        GroupAvatarLoader::SetPictureHost(StartParams::SocialUrl());
    if (mLocalBuild) {
        mUserId = userId;
        mAccessToken = accessToken;
        FillDebugIdentity(userId, accessToken, false);
        GameDates::getInstance()->init();
        Trace("FB: local build");
        return;
    }
    // A page whose social library is still loading is polled until it is there; only a
    // page that loads none plays without it.
    bool social = false;
    try {
        social = mPage &&
            (mPage->call("ZGame.social.hasLibrary") == json(true) ||
                mPage->call("ZGame.social.libraryExpected") == json(true));
    } catch (const std::exception&) {
    }
    if (!social) {
        // A page without the social script (the desktop window, a plain page): the identity
        // the page names plays; without one, this browser's guest of the game server.
        const auto& model = GameDates::getInstance();
        if (userId.empty()) {
            PlayAsGuest();
            return;
        }
        mUserId = userId;
        mAccessToken = accessToken;
        SocialProfile profile;
        profile.uid = mUserId;
        model->fb_me = {profile};
        model->access_token = mAccessToken;
        model->init();
        return;
    }
    FbInit();
}

std::string FacebookWeb::WebGuestId()
{
    // The cookie is the browser's own; where there is none (the desktop window) the device
    // records keep the id, so a guest's progress survives a reload or a restart either way.
    std::string id = Cookies::getCookie(GUEST_COOKIE);
    const json record = DeviceData::getObject(GUEST_COOKIE);
    if (id.empty() && record.is_object() && record.value("id", json()).is_string())
        id = record["id"].get<std::string>();
    if (id.size() < 2 || id[0] != '-' || id.find_first_not_of("0123456789", 1) != std::string::npos)
        id = GuestLinkageHelper::NewGuestId();
    Cookies::setCookie(GUEST_COOKIE, id);
    DeviceData::setObject(GUEST_COOKIE, {{"id", id}});
    return id;
}

void FacebookWeb::PlayAsGuest()
{
    const auto& model = GameDates::getInstance();
    model->SetGuestProfile();
    mGuest = true;
    mUserId = WebGuestId();
    mAccessToken = model->access_token;
    model->fb_me[0].uid = mUserId;
    model->init(true);
}

void FacebookWeb::FbInit()
{
    Trace("FB: Start FB Login");
    if (!mPage) {
        Trace("FB: Catch Error FBInit JS");
        return;
    }
    std::weak_ptr<FacebookWeb> weak = shared_from_this();
    try {
        mPage->addCallback(LOGIN_STATUS, [weak](const json& arguments) {
            if (const auto self = weak.lock())
                self->callBackLoginStatus(FirstOf(arguments));
            return json();
        });
        mPage->addCallback(PROFILE_ANSWER, [weak](const json& arguments) {
            if (const auto self = weak.lock())
                self->onFbLoadData(FirstOf(arguments), RequestIdOf(arguments));
            return json();
        });
        mPage->addCallback(APP_REQUEST_ANSWER, [weak](const json& arguments) {
            if (const auto self = weak.lock())
                self->appRequestSent(FirstOf(arguments), RequestIdOf(arguments));
            return json();
        });
        mPage->addCallback(LIKES_ANSWER, [weak](const json& arguments) {
            if (const auto self = weak.lock())
                self->onLikes(FirstOf(arguments), RequestIdOf(arguments));
            return json();
        });
    } catch (const std::exception&) {
        Trace("FB: Catch Error FBInit JS");
        return;
    }
    // Each login attempt starts afresh: an earlier decline is no answer to this one.
    mLoginAsked = false;
    if (reLoginTimer)
        reLoginTimer->stop();
    mPollLines.clear();
    mPollLinesBefore.clear();
    reLoginTimer = engine::Timer::every(1.0, [weak] {
        if (const auto self = weak.lock())
            self->onReLoginTimer();
    });
}

void FacebookWeb::PollTrace(const char* text)
{
    mPollLines.push_back(text);
    if (std::find(mPollLinesBefore.begin(), mPollLinesBefore.end(), std::string_view(text)) == mPollLinesBefore.end())
        Trace(text);
}

void FacebookWeb::onReLoginTimer()
{
    // The poll asks every second while a login is open: a line its last tick traced too is
    // not traced again, so the page's console hears of each change, not of every second.
    std::swap(mPollLines, mPollLinesBefore);
    mPollLines.clear();
    PollTrace("FB: onReLoginTimer");
    bool present = false;
    try {
        present = mPage->call("ZGame.social.hasLibrary") == json(true);
    } catch (const std::exception&) {
        PollTrace("FB: FB JS Eval Error");
        return;
    }
    if (!present) {
        PollTrace("FB: FB JS is undefined");
        return;
    }
    try {
        mPage->call("ZGame.social.getLoginStatus");
    } catch (const std::exception&) {
    }
}

void FacebookWeb::callBackLoginStatus(const json& status)
{
    PollTrace("FB: callBackLoginStatus");
    const std::string state = status.is_object() && status.value("status", json()).is_string()
        ? status["status"].get<std::string>()
        : std::string("undefined");
    if (state == "connected" && status.contains("authResponse") && status["authResponse"].is_object() &&
        status["authResponse"].value("accessToken", json()).is_string())
        GameDates::getInstance()->access_token = status["authResponse"]["accessToken"].get<std::string>();
    if (state == "undefined") {
        PollTrace("FB: undefined");
        return;
    }
    // "unknown" once this attempt has asked for the login: the player closed it (the page
    // says "not_authorized" while its login is open). He plays as a guest of the game server
    // rather than waiting at the loading screen, or being asked again and again.
    if (state == "unknown" && mLoginAsked && reLoginTimer && reLoginTimer->running()) {
        reLoginTimer->stop();
        if (!mGuest) {
            Trace("FB: login declined, playing as a guest");
            PlayAsGuest();
            return;
        }
        // A guest who is playing already plays on as he was; the game's wait for the login ends.
        Trace("FB: login declined, playing on as a guest");
        if (auto progress = GameDates::getInstance()->onProgress())
            progress(1);
        return;
    }
    if (state == "not_authorized" || state == "unknown") {
        PollTrace("FB: is not connected");
        mLoginAsked = true;
        try {
            mPage->call("ZGame.fbInit");
        } catch (const std::exception&) {
        }
        return;
    }
    if (!reLoginTimer || !reLoginTimer->running())
        return;
    reLoginTimer->stop();
    std::weak_ptr<FacebookWeb> weak = shared_from_this();
    queryResponseTimer = engine::Timer::every(1.0, [weak] {
        if (const auto self = weak.lock())
            self->checkQueryResponse();
    });
    tryQuery();
}

void FacebookWeb::tryQuery()
{
    Trace("FB: tryQuery");
    const std::uint64_t id = mNextRequest++;
    mProfileRequests.insert(id);
    try {
        mPage->call("ZGame.social.profile", json::array({id}));
    } catch (const std::exception&) {
        mProfileRequests.erase(id);
        Trace("FB: Catch Error: tryQuery");
    }
}

void FacebookWeb::checkQueryResponse()
{
    if (!queryResponse) {
        tryQuery();
        return;
    }
    if (queryResponseTimer)
        queryResponseTimer->stop();
}

void FacebookWeb::onFbLoadData(const json& answer, std::uint64_t request)
{
    if (queryResponse)
        return;
    // Only an answer to a profile query of ours may count as the login.
    if (mProfileRequests.count(request) == 0) {
        Trace("FB: Invalid query result");
        return;
    }
    mProfileRequests.erase(request);
    if (IsError(answer) || !FillFromProfile(answer)) {
        Trace("FB: Invalid query result");
        TraceAnswer(answer);
        return;
    }
    Trace("FB: FB Query done");
    TraceAnswer(answer);
    queryResponse = true;
    mGuest = false;
    mProfileRequests.clear();
    if (queryResponseTimer)
        queryResponseTimer->stop();
    Trace("FB: data loaded");
    checkLikeStatus(nullptr);
    Trace("FB: try init loading");
    GameDates::getInstance()->init();
    Trace("FB: loading in progress");
}

void FacebookWeb::checkLikeStatus(std::function<void(bool)> callback)
{
    like_callback = std::move(callback);
    if (const auto self = sActive.lock())
        self->SendLikesQuery();
}

void FacebookWeb::SendLikesQuery()
{
    if (mLocalBuild || !mPage)
        return;
    mLikesRequest = mNextRequest++;
    try {
        mPage->call("ZGame.social.likes", json::array({mLikesRequest}));
    } catch (const std::exception&) {
    }
}

void FacebookWeb::onLikes(const json& answer, std::uint64_t request)
{
    if (request == 0 || request != mLikesRequest)
        return;
    const bool liked = answer.is_object() && answer.contains("data") && answer["data"].is_array() && !answer["data"].empty();
    if (liked)
        MenuParameters::facebook_like_status = true;
    if (like_callback) {
        auto callback = like_callback;
        callback(liked);
    }
}

bool FacebookWeb::readyToShowLikePopup()
{
    if (!Cookies::cookiesActive())
        return true;
    if (!Cookies::getCookie("facebook_like_proposal").empty())
        return false;
    Cookies::setCookie("facebook_like_proposal", "sent", 60 * 24);
    return true;
}

void FacebookWeb::ShowFeedStory(const FeedStory& story)
{
    IFacebook::ShowFeedStory(story);
    try {
        mPage->call("ZGame.social.feed", json::array({{{"method", "feed"}, {"display", "iframe"}, {"link", story.link},
                                              {"picture", story.picture}, {"name", story.name},
                                              {"caption", story.caption}, {"description", story.description}}}));
    } catch (const std::exception&) {
    }
}

void FacebookWeb::ShowRequestDialog(const std::string& recipients, const std::string& message)
{
    IFacebook::ShowRequestDialog(recipients, message);
    Trace("commonAppRequest");
    const std::uint64_t id = mNextRequest++;
    mAppRequests.insert(id);
    // A page failure ends the loop of batches in the caller.
    mPage->call("ZGame.social.appRequest",
        json::array({id, {{"method", "apprequests"}, {"message", message}, {"to", recipients}}}));
}

void FacebookWeb::appRequestSent(const json& answer, std::uint64_t request)
{
    if (mAppRequests.erase(request) == 0)
        return;
    if (IsError(answer)) {
        // The page's library says a closed dialog with this code; any other error, or no
        // answer at all, is a request that failed.
        const bool closed = answer.is_object() && answer.value("error_code", json()) == json(DIALOG_CLOSED_CODE);
        OnRequestUnanswered(closed);
        return;
    }
    OnRequestConfirmed();
}

void FacebookWeb::OnRequestStarted()
{
    mAppRequests.clear();
}

void FacebookWeb::ogAction(const std::string& verb, const std::string& object, const std::string& value)
{
    const std::string text = verb + "_" + object + ":" + value;
    Trace("ogAction " + text);
    try {
        mPage->call("ZGame.utils.publishAction", json::array({text}));
    } catch (const std::exception&) {
    }
}
