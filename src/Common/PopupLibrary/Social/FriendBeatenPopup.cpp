/*
 * Shows the player above the friends whose scores he beat, and turns Share into a request to those
 * friends followed by a gift. Build lays down the fixed parts; ReInitPopup reads the record kept
 * in MenuParameters, fills the texts and asks the base class to load the pictures, which PlaceFor
 * then positions. The first friend in the record gets the large place and the rest go to the
 * strip. mSmall and mSmallFrames belong to one showing and are cleared in OnHided.
 */
#include "Common/PopupLibrary/Social/FriendBeatenPopup.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <cmath>

namespace {

constexpr float WIDTH = 270;
constexpr float HEIGHT = 330;
constexpr float PLAYER_X = 180, PLAYER_Y = 112;
constexpr float FRIEND_X = 88, FRIEND_Y = 176;
constexpr float STRIP_Y = 244;

std::string Points(double value)
{
    // Rounds to the nearest whole number, halves away from zero: 1234.5 becomes 1235.
    return std::to_string(static_cast<long long>(std::llround(value)));
}

} // namespace

FriendBeatenPopup::FriendBeatenPopup()
    : FriendPopupBase(PopupId::FRIEND_BEATEN_POPUP, WIDTH, HEIGHT, "FriendBeatenPopup")
{
}

void FriendBeatenPopup::Build()
{
    FriendPopupBase::Build();
    mMessage = AddText(WIDTH / 2, 44, 230, 20, 17, 0x774113, 0xEEA74B);
    AddImage("wooden_friend_beaten_crown", PLAYER_X, PLAYER_Y - 25);
    AddFallbackPicture(PLAYER_X, PLAYER_Y, 30);
    AddImage("wooden_avatar_frame", PLAYER_X, PLAYER_Y);
    AddImage("wooden_friend_beaten_arrow_up", PLAYER_X + 40, PLAYER_Y + 4);
    auto first = AddText(PLAYER_X, PLAYER_Y - 46, 44, 18, 16, 0xFFFFFF, 0xB07300);
    first->setText("#1");
    mUserName = AddText(PLAYER_X, PLAYER_Y + 26, 44, 14, 12, 0x774113, 0xEEA74B);
    mUserScoreText = AddText(PLAYER_X, PLAYER_Y + 40, 44, 14, 12, 0xFFFFFF, 0x2E8A14);
    AddImage("wooden_friend_beaten_arrow_down", FRIEND_X, FRIEND_Y - 36);
    AddFallbackPicture(FRIEND_X, FRIEND_Y, 30);
    AddImage("wooden_avatar_frame", FRIEND_X, FRIEND_Y);
    mFriendName = AddText(FRIEND_X, FRIEND_Y + 26, 44, 14, 12, 0x774113, 0xEEA74B);
    mFriendScore = AddText(FRIEND_X, FRIEND_Y + 40, 44, 14, 12, 0xFFFFFF, 0xA8201A);
    auto second = AddText(FRIEND_X, FRIEND_Y + 56, 44, 18, 16, 0xFFFFFF, 0x6E3F17);
    second->setText("#2");
    const auto stripSkin = std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3,
        PopupRoutines::Texture("wooden_friend_beaten_friends_bg"));
    auto strip = std::make_shared<Scale9Image>(stripSkin);
    strip->setWidth(172);
    strip->setHeight(35);
    // Centred: (270 - 172) / 2 = 49, so the strip runs from 49 to 221. The small pictures start at
    // 55, just inside it.
    strip->setX((WIDTH - 172) / 2);
    strip->setY(STRIP_Y);
    addChild(strip);
}

void FriendBeatenPopup::ReInitPopup(const PopupArgs& args)
{
    (void)args;
    const auto menu = ZestrelGame::MenuParametersInstance();
    // Without a record the popup still opens, with no friends, score 0 and level 0. The arguments
    // are not used.
    const auto record = menu ? menu->FriendBeatenParams() : nullptr;
    mFriends = record ? record->friends : std::vector<FriendBeatenParams::Entry>{};
    mUserScore = record ? record->user_score : 0;
    const int level = record ? record->level_number : 0;
    mTitle->setText(UtilFunctions::GetTranslatedString("FriendBeatenPopup/title", {std::to_string(level)}));
    const auto& model = GameDates::getInstance();
    mUserName->setText(model->user ? model->user->name : std::string());
    mUserScoreText->setText(Points(mUserScore));
    const std::string firstName = mFriends.empty() ? std::string() : mFriends[0].name;
    mFriendName->setText(firstName);
    mFriendScore->setText(mFriends.empty() ? std::string() : Points(mFriends[0].points));
    mMessage->setText(UtilFunctions::GetTranslatedString("FriendBeatenPopup/message", {firstName}));
    std::vector<std::string> ids;
    for (const auto& entry : mFriends)
        ids.push_back(entry.user_id);
    if (model->user)
        ids.push_back(model->user->user_id);
    // Has to be zero before LoadPictures, because PlaceFor counts the strip's places from it.
    mSmall = 0;
    for (std::size_t k = 1; k < mFriends.size() && k <= 5; ++k)
        mSmallFrames.push_back(AddFallbackPicture(55 + 26.0f * static_cast<float>(k - 1) + 12, STRIP_Y + 17.5f, 24));
    LoadPictures(ids);
}

// Not a plain lookup: for a strip friend it also adds a frame and takes the next place, so a
// second call for the same id would use up two places.
bool FriendBeatenPopup::PlaceFor(const std::string& userId, float& x, float& y, float& side)
{
    const auto& model = GameDates::getInstance();
    side = 30;
    if (model->user && userId == model->user->user_id) {
        x = PLAYER_X;
        y = PLAYER_Y;
        return true;
    }
    if (!mFriends.empty() && userId == mFriends[0].user_id) {
        x = FRIEND_X;
        y = FRIEND_Y;
        return true;
    }
    // The others fill the strip left to right in the order their pictures arrive.
    side = 24;
    // With one picture already in the strip, left is 55 + 26 = 81 and the centre 93.
    const float left = 55 + 26.0f * static_cast<float>(mSmall);
    x = left + 12;
    y = STRIP_Y + 17.5f;
    auto frame = AddImage("wooden_avatar_frame", x - 2, y - 2);
    frame->setScale(0.8f);
    mSmallFrames.push_back(frame);
    ++mSmall;
    return true;
}

void FriendBeatenPopup::OnHided()
{
    FriendPopupBase::OnHided();
    for (const auto& frame : mSmallFrames)
        frame->removeFromParent();
    mSmallFrames.clear();
    mSmall = 0;
}

void FriendBeatenPopup::OnShareButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::FRIEND_BEATEN_POPUP);
    // mFriends can still be read after the hide, since OnHided leaves it alone.
    std::vector<std::string> ids;
    for (const auto& entry : mFriends)
        ids.push_back(entry.user_id);
    if (const auto social = ZestrelGame::FacebookInstance())
        social->commonAppRequest(ids, UtilFunctions::GetTranslatedString("FriendBeatenPopup/appRequestText"),
            &FriendBeatenPopup::coinsGiftSent, std::make_shared<nlohmann::json>(nlohmann::json{{"user_ids", ids}}));
}

void FriendBeatenPopup::coinsGiftSent(const std::shared_ptr<nlohmann::json>& data)
{
    // The key is tested first because operator[] on a non-const json object would insert a missing
    // one.
    if (!data || !data->contains("user_ids") || !(*data)["user_ids"].is_array())
        return;
    GameDates::getInstance()->sendGift((*data)["user_ids"].get<std::vector<std::string>>(), GameDates::GIFT_COINS, "200");
}
