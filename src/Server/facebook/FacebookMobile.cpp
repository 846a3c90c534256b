/*
 * Signs the player in through the device's social client, loads his profile into GameDates and
 * posts his game actions one at a time. Control starts in init(), goes on to the client, and comes
 * back through onFacebookEvent(), which sorts notifications into dialog outcomes, login changes
 * and request answers. A login counts only once its profile has arrived. When the network cannot
 * be reached, the profile kept from an earlier answer stands in and is asked for again on a timer.
 * mLoginRequest ties an answer to the profile query still awaited, and mProfileMissing and
 * mFriendsUnreachable record how far the login got.
 */
#include "Server/facebook/FacebookMobile.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "Server/NetStatusMonitor.h"
#include "Server/facebook/FacebookEvent.h"
#include "Server/facebook/SocialExtensionHttps.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/DelayedCall.h"
#include "engine/core/Digest.h"

#include <algorithm>

using json = nlohmann::json;

namespace {

// Cuts a value at its colons and keeps empty parts: "12:3" gives "12" and "3", "12:" gives "12"
// and "", and an empty value gives one empty field.
std::vector<std::string> SplitFields(const std::string& value)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        const auto colon = value.find(':', at);
        // With no colon left, colon - at is a huge unsigned count, which substr() clamps to the
        // end of the string, so the last field needs no case of its own.
        fields.push_back(value.substr(at, colon - at));
        if (colon == std::string::npos)
            break;
        at = colon + 1;
    }
    return fields;
}

// A field the caller left out reads as empty, so ogAction() can ask for any index without checking
// how many there are.
std::string Field(const std::vector<std::string>& fields, std::size_t index)
{
    return index < fields.size() ? fields[index] : std::string();
}

// Ties a kept profile to the login it came with, without keeping the token a second time.
std::string TokenPrint(const std::string& token)
{
    return engine::hexDigest(token, engine::DigestKind::Sha256);
}

} // namespace

// Without a network address a null client is passed on, and the bridge then knows only the debug
// identity or a failed login. The check for an empty address also keeps size() - 1 below from
// wrapping round.
std::shared_ptr<FacebookMobile> FacebookMobile::Create()
{
    const auto settings = SocialExtensionHttps::FromEnvironment();
    if (!settings.url.empty()) {
        // Friends' pictures come from the same network the player signs in to.
        GroupAvatarLoader::SetPictureHost(settings.url.substr(0, settings.url.size() - 1));
        GroupAvatarLoader::SetInvitableFriendUrl(
            [](const std::string& id) { return GameDates::getInstance()->InvitableFriendUrl(id); });
    }
    return Create(settings.url.empty() ? nullptr : SocialExtensionHttps::Create(settings),
        CommonConstants::DEVELOPER_BUILD || StartParams::IsLocalBuild());
}

std::shared_ptr<FacebookMobile> FacebookMobile::Create(std::shared_ptr<SocialExtension> extension, bool debugIdentityAllowed)
{
    // The object must belong to a shared_ptr before Subscribe() runs, because shared_from_this()
    // throws until then; this is why the subscription is not made in the constructor. The
    // constructor is private, which rules out make_shared.
    std::shared_ptr<FacebookMobile> bridge(new FacebookMobile(std::move(extension), debugIdentityAllowed));
    bridge->Subscribe();
    return bridge;
}

// A client that does not support this device is dropped here, so the other methods need to test
// mExtension only for null.
FacebookMobile::FacebookMobile(std::shared_ptr<SocialExtension> extension, bool debugIdentityAllowed)
    : mExtension(extension && extension->supported() ? std::move(extension) : nullptr)
    , mDebugIdentityAllowed(debugIdentityAllowed)
{
}

void FacebookMobile::Subscribe()
{
    if (!mExtension)
        return;
    mExtension->init(FACEBOOK_APP_ID_PROD, "");
    // The bridge owns the client and the client holds this handler; a shared pointer in the
    // handler would close a circle and neither would be freed.
    std::weak_ptr<FacebookMobile> weak = shared_from_this();
    mExtension->subscribe([weak](const SocialNotification& notification) {
        if (const auto self = weak.lock())
            self->onFacebookEvent(notification);
    });
}

// An open login whose profile never came is reported as not logged in, although the client still
// holds its token.
bool FacebookMobile::isLoggedIn() const
{
    if (mExtension)
        return mExtension->authenticated() && !mProfileMissing;
    // The debug flag starts out true, so where the debug identity is allowed this answers true
    // even before init().
    return mDebugIdentityAllowed && CommonConstants::DEBUG ? mIsConnectedDebugOnly : false;
}

// With a client both arguments are ignored: the identity comes from the network's profile, and the
// outcome arrives later through onFacebookEvent(). Without one, the debug identity is filled in
// and the game's load starts before this returns.
void FacebookMobile::init(const std::string& userId, const std::string& accessToken)
{
    if (!mExtension) {
        if (!mDebugIdentityAllowed) {
            // No social client and no debug identity in a release build: the login fails.
            dispatchEventWith(FacebookEvent::LOG_IN_FAILED_EVENT);
            return;
        }
        mUserId = userId;
        mAccessToken = accessToken;
        FillDebugIdentity(userId, accessToken, true);
        mIsConnectedDebugOnly = true;
        GameDates::getInstance()->init();
        return;
    }
    loginFacebook();
}

// Called only with a client present. A login that is not open is asked for, and its LOGGED_IN
// notification starts the profile query. An open login leads to a new query only if its profile is
// missing and no query is under way, so repeated calls do not stack up queries.
void FacebookMobile::loginFacebook()
{
    UtilFunctions::WriteLog("loginFacebook");
    if (!mExtension->authenticated()) {
        UtilFunctions::WriteLog("!auth");
        mExtension->authenticate(PERMISSIONS);
    } else if (mProfileMissing && mLoginRequest == 0) {
        // The kept login is still good as far as anyone knows: only its profile is asked again.
        QueryProfile();
    }
}

// The id returned here is what onFacebookEvent() compares answers with. A later query overwrites
// it, so the answer to an earlier one is no longer taken for the login.
void FacebookMobile::QueryProfile()
{
    const auto& model = GameDates::getInstance();
    model->access_token = mExtension->accessToken();
    mLoginRequest = mExtension->graphRequest("me", "GET",
        {{"fields", PROFILE_FIELDS}, {"method", "GET"}, {"format", "json"}, {"suppress_http_code", "1"},
            {"access_token", model->access_token}});
}

// Clears whatever could bring the ended login back: the awaited query, the retry timer and the
// kept profile. LoginQueryFailed() also comes here when the network refuses the token.
void FacebookMobile::logOut()
{
    // An answer to a login query still under way belongs to the login just ended.
    mLoginRequest = 0;
    mProfileMissing = false;
    mFriendsUnreachable = false;
    if (mProfileRetry)
        mProfileRetry->cancel();
    DeviceData::deleteObject(KEPT_PROFILE_SHARED_OBJECT);
    if (mExtension)
        mExtension->logOut();
    else
        mIsConnectedDebugOnly = false;
}

void FacebookMobile::onFacebookEvent(const SocialNotification& notification)
{
    // The text may hold a whole answer (e-mail, friends): only local builds keep it.
    UtilFunctions::WriteLog(notification.type + " " + notification.text);
    const std::string& type = notification.type;
    if (type == SocialNotification::DIALOG_FINISHED) {
        if (mCurrentRequest == REQUEST_GIFT_APP)
            OnRequestConfirmed();
    } else if (type == SocialNotification::DIALOG_CANCELED || type == SocialNotification::DIALOG_FAILED) {
        // The stored call-back stays; whoever waits for the request is told it did not go.
        if (mCurrentRequest == REQUEST_GIFT_APP)
            OnRequestUnanswered(type == SocialNotification::DIALOG_CANCELED);
    } else if (type == SocialNotification::LOGGED_IN) {
        // Listeners hear of the login before its profile is asked for, so they cannot count on the
        // player's data yet.
        dispatchEventWith(FacebookEvent::LOGGED_IN_EVENT);
        QueryProfile();
    } else if (type == SocialNotification::LOGGED_OUT) {
        dispatchEventWith(FacebookEvent::LOGGED_OUT_EVENT);
    } else if (type == SocialNotification::LOGIN_CANCELED || type == SocialNotification::LOGIN_FAILED) {
        dispatchEventWith(FacebookEvent::LOG_IN_FAILED_EVENT);
    } else if (type == SocialNotification::REQUEST_FAILED) {
        // A failed answer moves the queue on just as a good one does; otherwise one failed action
        // would hold back those behind it. The failed action is not sent again.
        CheckQueue();
        UtilFunctions::WriteLog("FB_REQUEST_FAILED");
        if (mLoginRequest != 0 && notification.request == mLoginRequest)
            LoginQueryFailed(notification.data);
    } else if (type == SocialNotification::REQUEST_RESPONSE) {
        CheckQueue();
        // The test for 0 matters: with no query awaited, a notification carrying request 0 would
        // otherwise match.
        if (mLoginRequest == 0 || notification.request != mLoginRequest)
            return;
        mLoginRequest = 0;
        // Only a profile is a login: an error answer or one without an id fails it.
        if (!FillFromProfile(notification.data)) {
            LoginQueryFailed(notification.data);
            return;
        }
        mProfileMissing = false;
        // Must follow FillFromProfile(), since KeepProfile() reads the profile back from the
        // model.
        KeepProfile();
        const auto& model = GameDates::getInstance();
        // The ids are compared because the answer may name someone other than the player now in
        // the game; in that case the full init() below runs instead of just adding friends.
        if (mFriendsUnreachable && model->user && model->user->user_id == model->SocialUserId()) {
            // He already plays on his kept profile: only his friends were missing.
            mFriendsUnreachable = false;
            model->SocialFriendsArrived();
            return;
        }
        mFriendsUnreachable = false;
        model->init();
    }
}

// The nested picture/data/url form lets PlayKeptProfile() hand the record to the same
// FillFromProfile() that reads a live answer.
void FacebookMobile::KeepProfile() const
{
    const auto& model = GameDates::getInstance();
    if (model->fb_me.empty())
        return;
    // Kept in the shape of the network's answer, without the friends, who are its to tell.
    const SocialProfile& me = model->fb_me[0];
    DeviceData::setObject(KEPT_PROFILE_SHARED_OBJECT,
        {{"token", TokenPrint(mExtension->accessToken())},
            {"profile", {{"id", me.uid}, {"first_name", me.first_name}, {"last_name", me.last_name},
                            {"currency", me.currency}, {"locale", me.locale}, {"picture", {{"data", {{"url", me.picture}}}}}}}});
}

// Returns true once the game's load has been started from the kept record, and false when there is
// no record, it came with another token, or it cannot be read as a profile.
bool FacebookMobile::PlayKeptProfile()
{
    // The token's digest is compared before FillFromProfile() runs, so a profile from another
    // login does not reach the model.
    const json kept = DeviceData::getObject(KEPT_PROFILE_SHARED_OBJECT);
    // Only the profile that came with this very login is his.
    if (!kept.is_object() || kept.value("token", json()) != TokenPrint(mExtension->accessToken())
        || !FillFromProfile(kept.value("profile", json())))
        return false;
    GameDates::getInstance()->access_token = mExtension->accessToken();
    // Set before init(), so FriendsReachable() already answers false while the game loads.
    mFriendsUnreachable = true;
    RetryProfileLater();
    GameDates::getInstance()->init();
    return true;
}

// Arms a single wait, replacing an earlier one. A query that fails without the token being refused
// comes back here through LoginQueryFailed(), so the asking goes on, with 20 seconds between a
// failure and the next query, until the network answers. Without a root clock there is no retry.
void FacebookMobile::RetryProfileLater()
{
    const auto clock = ZestrelGame::RootClock();
    if (!clock)
        return;
    if (mProfileRetry)
        mProfileRetry->cancel();
    std::weak_ptr<FacebookMobile> weak = shared_from_this();
    mProfileRetry = clock->delayCall(
        [weak] {
            const auto self = weak.lock();
            // Things may have changed during the wait: the player may have logged out, his friends
            // may have arrived, or another query may be under way. In each case this one is
            // dropped.
            if (self && self->mFriendsUnreachable && self->mLoginRequest == 0 && self->mExtension->authenticated())
                self->QueryProfile();
        },
        PROFILE_RETRY_SECONDS);
}

// Sorts a failed profile query by two questions: did the network refuse the token, and is the
// player already in the game on his kept profile? Someone already playing is not interrupted.
// Someone still loading gets his kept profile if there is one, and the failed login only if there
// is none or the token was refused.
void FacebookMobile::LoginQueryFailed(const json& answer)
{
    UtilFunctions::WriteLog("mIsLoginRequest == true");
    mLoginRequest = 0;
    // Only the network's refusal of the token ends the login. A network out of reach, or too
    // slow to answer, says nothing about it: the login stays kept on the device.
    // A player already on his kept profile plays on: no load waits for this answer.
    const bool playing = mFriendsUnreachable;
    // The playing flag has to be read before this point, because logOut() resets
    // mFriendsUnreachable.
    if (SocialNotification::RefusesToken(answer)) {
        logOut();
        if (playing)
            return;
    } else if (playing) {
        RetryProfileLater();
        return;
    } else if (PlayKeptProfile())
        return;
    else
        mProfileMissing = true;
    auto& progress = GameDates::getInstance()->onProgress();
    UtilFunctions::WriteLog(progress ? "GameDates.getInstance().onProgress != null"
                                     : "GameDates.getInstance().onProgress IS NULL");
    if (progress) {
        // Called through a copy, so the function stays alive even if the call replaces or clears
        // the model's onProgress.
        auto callback = progress;
        callback(1);
    }
    dispatchEventWith(FacebookEvent::LOG_IN_FAILED_EVENT);
}

bool FacebookMobile::HasRequestDialog() const
{
    return mExtension != nullptr;
}

void FacebookMobile::ShowRequestDialog(const std::string& recipients, const std::string& message)
{
    IFacebook::ShowRequestDialog(recipients, message);
    // Set before the dialog opens, since onFacebookEvent() uses this name to decide whether a
    // dialog's outcome belongs to a request.
    mCurrentRequest = REQUEST_GIFT_APP;
    if (mExtension)
        mExtension->requestDialog(message, "Title", "", "", recipients);
}

void FacebookMobile::ShowFeedStory(const FeedStory& story)
{
    IFacebook::ShowFeedStory(story);
    // A different name from the request's, so the end of a story dialog does not confirm or fail a
    // gift request.
    mCurrentRequest = REQUEST_FRIEND_BEHIND;
    if (mExtension)
        mExtension->feedDialog(story.name, story.caption, "", story.description, story.link, story.picture);
}

// Turns a game action into a post with picture, title and text. The pair of verb and object
// decides how the colon-separated value is read, and an unknown pair posts nothing. Without a
// connection the action is dropped silently, with no popup and no place in the queue.
void FacebookMobile::ogAction(const std::string& verb, const std::string& object, const std::string& value)
{
    if (!CheckConnection(false) || !mExtension)
        return;
    const auto& model = GameDates::getInstance();
    const std::vector<std::string> fields = SplitFields(value);
    const std::string pair = verb + "_" + object;
    const bool explicitly = std::find(MenuParameters::og_actions_explicit.begin(),
                                MenuParameters::og_actions_explicit.end(), pair) != MenuParameters::og_actions_explicit.end();
    const std::string images = model->facebook_assets_url + "img/og/";
    std::string image, title, description;
    json data = json::object();
    if (pair == "complete_level") {
        // The second field is a folder, left out when it is "0": "12:3" gives level/3/12.png, and
        // "12:0" gives level/12.png.
        image = images + "level/" + (Field(fields, 1) == "0" ? "" : Field(fields, 1) + "/") + Field(fields, 0) + ".png";
        data = {{"level", Field(fields, 0)}};
        title = UtilFunctions::GetTranslatedString("OgAction/completeLevelTitle", {Field(fields, 0)});
        description = UtilFunctions::GetTranslatedString("OgAction/completeLevelDescription", {Field(fields, 0)});
    } else if (pair == "help_life") {
        image = images + "life/1.png";
        title = UtilFunctions::GetTranslatedString("OgAction/helpLifeTitle", {Field(fields, 0)});
        description = UtilFunctions::GetTranslatedString("OgAction/helpLifeDescription", {Field(fields, 0)});
    } else if (pair == "get_high_score") {
        // Here the fields are level and score: "7:5000" uses high_score/7.png and sends level 7
        // with score 5000.
        image = images + "high_score/" + Field(fields, 0) + ".png";
        data = {{"level", Field(fields, 0)}, {"score", Field(fields, 1)}};
        title = UtilFunctions::GetTranslatedString("OgAction/getHighScoreTitle", {Field(fields, 0), Field(fields, 1)});
        description =
            UtilFunctions::GetTranslatedString("OgAction/getHighScoreDescription", {Field(fields, 0), Field(fields, 1)});
    } else
        return;
    const std::string canvas = std::string(ZESTREL_SOCIAL_CANVAS_URL) + model->facebook_app_namespace;
    json params = {{"fb:explicitly_shared", explicitly},
        {object, {{"url", canvas}, {"title", title}, {"description", description},
                     {"locale", model->user ? model->user->real_locale : std::string()}, {"image", image}, {"data", data}}}};
    // For user "100", namespace "ns" and verb "complete" the path is "100/ns:complete".
    OgPost post{(model->user ? model->user->user_id : std::string()) + "/" + model->facebook_app_namespace + ":" + verb,
        std::move(params)};
    // Only one post is started at a time; the flag stays set until CheckQueue() finds the queue
    // empty.
    if (!sending_og_action) {
        sending_og_action = true;
        SendOgPost(post);
    } else
        queue_og_actions.push_back(std::move(post));
}

// The request id is not kept, so the queue moves on with any request's answer, the profile query's
// included.
void FacebookMobile::SendOgPost(const OgPost& post)
{
    mExtension->graphRequest(post.graph_url, "POST", post.params);
}

// With actions A, B and C in quick succession, A goes out at once and B and C wait. The first
// answer sends B, the second sends C, and the third finds the queue empty and clears the flag, so
// the next action goes out directly again.
void FacebookMobile::CheckQueue()
{
    if (!sending_og_action)
        return;
    if (queue_og_actions.empty()) {
        sending_og_action = false;
        return;
    }
    // Oldest first, so the actions reach the network in the order they happened.
    const OgPost next = queue_og_actions.front();
    // The post was copied out first because erasing shifts the later ones forward; a reference to
    // the front would then name the wrong post or none.
    queue_og_actions.erase(queue_og_actions.begin());
    SendOgPost(next);
}

// The base class's form of the check, which tells the player when he is offline; ogAction() uses
// the silent one.
bool FacebookMobile::CheckConnection() const
{
    return CheckConnection(true);
}

// Without a monitor the connection counts as present, so nothing is held back just because its
// state is unknown.
bool FacebookMobile::CheckConnection(bool showPopup) const
{
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    if (!monitor || monitor->isConnected())
        return true;
    if (showPopup)
        if (const auto popups = ZestrelGame::PopupsManagerInstance())
            popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
    return false;
}
