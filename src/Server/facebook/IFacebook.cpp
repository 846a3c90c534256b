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

void IFacebook::commonAppRequest(const std::vector<std::string>& recipients, const std::string& message,
    OnSent onSent, AppRequestHandlerData data)
{
    if (!CheckConnection())
        return;
    mOnSent = std::move(onSent);
    mRequestData = std::move(data);
    if (!HasRequestDialog()) {
        OnRequestConfirmed();
        return;
    }
    for (const std::string& batch : RequestBatches(recipients))
        ShowRequestDialog(batch, message);
}

void IFacebook::OnRequestConfirmed()
{
    auto callback = std::move(mOnSent);
    mOnSent = nullptr;
    auto data = std::move(mRequestData);
    mRequestData.reset();
    if (callback)
        callback(data);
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
