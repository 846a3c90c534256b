#include "Server/facebook/IFacebook.h"

#include "Common/Constants/BuildSettings.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/core/Digest.h"
#include "engine/storage/PercentEncoding.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace {

std::string Md5Hex(const std::string& text)
{
    return engine::hexDigest(text, engine::DigestKind::Md5);
}

std::string CanvasPage()
{
    return std::string(ZESTREL_SOCIAL_CANVAS_URL) + GameDates::getInstance()->facebook_app_namespace;
}

std::string NumberText(double value)
{
    if (value == std::floor(value))
        return std::to_string(static_cast<long long>(value));
    return std::to_string(value);
}

} // namespace

void IFacebook::requestFriendBehind(const std::string& friendId)
{
    if (CheckConnection())
        ShowFeedStory(FriendBehindStory(friendId));
}

void IFacebook::shareLevelCompleted(int level, double score)
{
    if (CheckConnection())
        ShowFeedStory(LevelCompletedStory(level, score));
}

void IFacebook::AskAppRequest(const std::vector<std::string>& recipients, const std::string& message, OnSent onSent,
    AppRequestHandlerData data, OnUnsent onUnsent)
{
    mNextUnsent = std::move(onUnsent);
    mNextUnsentSet = true;
    commonAppRequest(recipients, message, std::move(onSent), std::move(data));
    if (!mNextUnsentSet)
        return;
    // A bridge that never took the request sent nothing.
    mNextUnsentSet = false;
    auto unsent = std::move(mNextUnsent);
    mNextUnsent = nullptr;
    if (unsent)
        unsent(false);
}

void IFacebook::commonAppRequest(const std::vector<std::string>& recipients, const std::string& message,
    OnSent onSent, AppRequestHandlerData data)
{
    OnUnsent unsent = std::move(mNextUnsent);
    mNextUnsent = nullptr;
    mNextUnsentSet = false;
    if (!CheckConnection()) {
        if (unsent)
            unsent(false);
        return;
    }
    OnUnsent replaced = std::move(mOnUnsent);
    mOnSent = std::move(onSent);
    mRequestData = std::move(data);
    mOnUnsent = std::move(unsent);
    mDialogsOpen = 0;
    mDialogFailed = false;
    if (replaced)
        replaced(true);
    if (!HasRequestDialog()) {
        OnRequestConfirmed();
        return;
    }
    OnRequestStarted();
    bool failed = false;
    try {
        for (const std::string& batch : RequestBatches(recipients)) {
            ShowRequestDialog(batch, message);
            ++mDialogsOpen;
        }
    } catch (const std::exception&) {
        // A dialog that cannot open ends the request; the later batches are not sent.
        failed = true;
    }
    if (mDialogsOpen == 0 && mOnUnsent) {
        // Nobody was asked: nobody to ask, or the first dialog could not open.
        auto watcher = std::move(mOnUnsent);
        mOnUnsent = nullptr;
        watcher(!failed);
    }
}

void IFacebook::OnRequestConfirmed()
{
    auto callback = std::move(mOnSent);
    mOnSent = nullptr;
    auto data = std::move(mRequestData);
    mRequestData.reset();
    mOnUnsent = nullptr;
    mDialogsOpen = 0;
    if (callback)
        callback(data);
}

void IFacebook::OnRequestUnanswered(bool cancelled)
{
    mDialogFailed = mDialogFailed || !cancelled;
    if (mDialogsOpen > 0)
        --mDialogsOpen;
    if (mDialogsOpen > 0 || !mOnUnsent)
        return;
    auto watcher = std::move(mOnUnsent);
    mOnUnsent = nullptr;
    watcher(!mDialogFailed);
}

std::vector<std::string> IFacebook::RequestBatches(const std::vector<std::string>& recipients)
{
    std::vector<std::string> batches;
    for (size_t i = 0; i < recipients.size(); ++i) {
        if (i % REQUEST_BATCH == 0)
            batches.emplace_back();
        else
            batches.back() += ",";
        batches.back() += recipients[i];
    }
    return batches;
}

void IFacebook::ShowRequestDialog(const std::string& recipients, const std::string& /*message*/)
{
    mShownDialogs.push_back(recipients);
}

void IFacebook::ShowFeedStory(const FeedStory& story) { mShownStories.push_back(story); }

FeedStory IFacebook::LevelCompletedStory(int level, double score)
{
    const auto& model = GameDates::getInstance();
    const std::string name = model->user ? model->user->name : "";
    FeedStory story;
    story.link = CanvasPage() + "?level=" + std::to_string(level);
    story.picture = model->facebook_assets_url + "img/feed/level_completed.png";
    story.name = UtilFunctions::GetTranslatedString("PostToFeedLevelCompleted/feedName", {name, std::to_string(level)});
    story.caption = UtilFunctions::GetTranslatedString(
        "PostToFeedLevelCompleted/feedCaption", {std::to_string(level), NumberText(score)});
    story.description = UtilFunctions::GetTranslatedString("PostToFeedLevelCompleted/feedDescription");
    return story;
}

FeedStory IFacebook::FriendBehindStory(const std::string& friendId)
{
    const auto& model = GameDates::getInstance();
    const std::string coins = "200";
    int level = 0;
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        level = parameters->CurrentLevelNum();
    // The salt is a build setting; the redeem side verifies a token of its own minting.
    const std::string salt = ZESTREL_FEED_LINK_SALT;
    const std::string n = std::to_string(static_cast<long long>(std::lround(RandomSource::Next() * 1000)));
    const std::string giftCode = n + "+" + salt + Md5Hex(n);
    const std::string hash = Md5Hex(coins + salt);
    FeedStory story;
    story.link = CanvasPage() + "?sharedBy=" + engine::percentEncode(friendId) + "&coins=" + coins
        + "&level=" + std::to_string(level) + "&giftCode=" + engine::percentEncode(giftCode) + "&hash=" + hash;
    // floor + 1 keeps the picture number within 1 to 4 even for a draw of 0.
    const int picture = 1 + static_cast<int>(std::floor(RandomSource::Next() * 4));
    story.picture = model->facebook_assets_url + "img/feed/friend_behind_" + std::to_string(picture) + ".png";
    story.name = UtilFunctions::GetTranslatedString("FriendPassedPopup/appRequestName");
    story.caption = UtilFunctions::GetTranslatedString("FriendPassedPopup/appRequestCaption");
    story.description = UtilFunctions::GetTranslatedString("FriendPassedPopup/appRequestDescription");
    return story;
}

namespace {

std::string TextOf(const nlohmann::json& object, const char* name)
{
    if (!object.is_object() || !object.contains(name))
        return "";
    const nlohmann::json& value = object[name];
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    return "";
}

std::string PictureOf(const nlohmann::json& entry)
{
    if (!entry.is_object() || !entry.contains("picture") || !entry["picture"].is_object())
        return "";
    const nlohmann::json& picture = entry["picture"];
    return picture.contains("data") ? TextOf(picture["data"], "url") : "";
}

const nlohmann::json& DataList(const nlohmann::json& answer, const char* name)
{
    static const nlohmann::json none = nlohmann::json::array();
    if (!answer.contains(name) || !answer[name].is_object() || !answer[name].contains("data") ||
        !answer[name]["data"].is_array())
        return none;
    return answer[name]["data"];
}

nlohmann::json DollarCurrency()
{
    return {{"user_currency", "USD"}, {"currency_exchange", 10}, {"currency_exchange_inverse", 0.1},
        {"usd_exchange", 1}, {"usd_exchange_inverse", 1}, {"currency_offset", 100}};
}

} // namespace

bool IFacebook::FillFromProfile(const nlohmann::json& answer)
{
    if (!answer.is_object() || answer.contains("error") || answer.contains("error_code") || TextOf(answer, "id").empty())
        return false;
    const auto& model = GameDates::getInstance();
    SocialProfile profile;
    profile.uid = TextOf(answer, "id");
    profile.first_name = TextOf(answer, "first_name");
    profile.last_name = TextOf(answer, "last_name");
    if (answer.contains("currency") && answer["currency"].is_object())
        profile.currency = answer["currency"];
    profile.email = TextOf(answer, "email");
    profile.gender = TextOf(answer, "gender");
    profile.locale = TextOf(answer, "locale");
    profile.picture = PictureOf(answer);
    model->fb_me = {profile};
    model->in_game_friends.clear();
    model->not_in_game_friends.clear();
    for (const nlohmann::json& entry : DataList(answer, "friends"))
        if (!TextOf(entry, "id").empty())
            model->in_game_friends.push_back({TextOf(entry, "id"), TextOf(entry, "name"), PictureOf(entry)});
    for (const nlohmann::json& entry : DataList(answer, "invitable_friends"))
        if (!TextOf(entry, "id").empty())
            model->not_in_game_friends.push_back({TextOf(entry, "id"), TextOf(entry, "name"), PictureOf(entry)});
    return true;
}

void IFacebook::FillDebugIdentity(const std::string& userId, const std::string& accessToken, bool fullProfile)
{
    const auto& model = GameDates::getInstance();
    SocialProfile profile;
    profile.uid = userId;
    profile.currency = DollarCurrency();
    if (fullProfile) {
        profile.email = "debug.player@example.com";
        profile.first_name = "Debug";
        profile.gender = "female";
        profile.locale = "en_GB";
    }
    model->fb_me = {profile};
    model->access_token = accessToken;
    model->not_in_game_friends.clear();
    model->in_game_friends.clear();
    for (int i = 1; i <= DEBUG_INVITABLE_FRIENDS; ++i)
        model->not_in_game_friends.push_back(
            {"invite-token-" + std::to_string(i), "Invitable " + std::to_string(i), ""});
    for (int i = 1; i <= DEBUG_IN_GAME_FRIENDS; ++i)
        model->in_game_friends.push_back({std::to_string(900000 + i), "Player " + std::to_string(i), ""});
}
