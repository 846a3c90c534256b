/*
 * Tells the player that he has gone past a friend's level and lets him send that friend a request.
 * Build places the fixed pictures and the message, ReInitPopup takes friend, level and map from
 * the record in MenuParameters, and the base class loads the two pictures into the places PlaceFor
 * gives. mFriend is the link between the steps: it selects the name shown, the picture loaded and
 * the person Share writes to.
 */
#include "Common/PopupLibrary/Social/FriendPassedPopup.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/FriendPassedParams.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "Model/SubLocationDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <numbers>

namespace {

constexpr float WIDTH = 270;
constexpr float HEIGHT = 281;
constexpr float PLAYER_X = 176, PLAYER_Y = 102;
constexpr float FRIEND_X = 94, FRIEND_Y = 172;

} // namespace

FriendPassedPopup::FriendPassedPopup()
    : FriendPopupBase(PopupId::FRIEND_PASSED_POPUP, WIDTH, HEIGHT, "FriendPassedPopup")
{
}

void FriendPassedPopup::Build()
{
    FriendPopupBase::Build();
    // Set once and not re-translated, as the story it invites is.
    // Two lines left of the close button, which stands over the frame's top right corner.
    mMessage = AddText(WIDTH / 2 - 20, 52, 190, 36, 15, 0x774113, 0xEEA74B);
    mMessage->setMultiLine(true);
    mMessage->setWordWrap(true);
    mMessage->setText(UtilFunctions::GetTranslatedString("FriendPassedPopup/message"));
    AddImage("wooden_friend_beaten_crown", PLAYER_X, PLAYER_Y - 25);
    AddFallbackPicture(PLAYER_X, PLAYER_Y, 30);
    AddImage("wooden_avatar_frame", PLAYER_X, PLAYER_Y);
    auto first = AddText(PLAYER_X + 42, PLAYER_Y, 40, 30, 28, 0xFFFFFF, 0xB07300);
    first->setText("#1");
    mUserName = AddText(PLAYER_X, PLAYER_Y + 26, 44, 14, 12, 0x774113, 0xEEA74B);
    mUserLevel = AddText(PLAYER_X, PLAYER_Y + 40, 44, 14, 12, 0xFFFFFF, 0x2E8A14);
    AddFallbackPicture(FRIEND_X, FRIEND_Y, 30);
    AddImage("wooden_avatar_frame", FRIEND_X, FRIEND_Y);
    auto second = AddText(FRIEND_X - 42, FRIEND_Y, 40, 30, 28, 0xFFFFFF, 0x6E3F17);
    second->setText("#2");
    mFriendName = AddText(FRIEND_X, FRIEND_Y + 26, 44, 14, 12, 0x774113, 0xEEA74B);
    mFriendLevel = AddText(FRIEND_X, FRIEND_Y + 40, 44, 14, 12, 0xFFFFFF, 0x6E3F17);
    // The arrow stands midway between the two pictures, at (176 + 94) / 2 = 135 and (102 + 172) /
    // 2 = 137. The rotation is in radians, a quarter turn.
    auto arrow = AddImage("wooden_friend_beaten_arrow_up", (PLAYER_X + FRIEND_X) / 2, (PLAYER_Y + FRIEND_Y) / 2);
    arrow->setRotation(std::numbers::pi_v<float> / 2);
}

void FriendPassedPopup::ReInitPopup(const PopupArgs& args)
{
    (void)args;
    const auto menu = ZestrelGame::MenuParametersInstance();
    const auto record = menu ? menu->FriendPassedParams() : nullptr;
    mFriend = record ? record->friend_id : std::string();
    mLevel = record ? record->level_number : 0;
    // Without a record the map the player is on decides where a friend is looked up.
    mMapId = record ? record->map_id : MenuParameters::current_location_index;
    mTitle->setText(UtilFunctions::GetTranslatedString("FriendPassedPopup/title", {std::to_string(mLevel)}));
    const auto& model = GameDates::getInstance();
    mUserName->setText(model->user ? model->user->name : std::string());
    // The title names the level in the record, while this line shows the one after it: a record of
    // level 12 reads 12 above and 13 here. The friend's level gets the same + 1, so the two can be
    // compared.
    mUserLevel->setText(UtilFunctions::GetTranslatedString("FriendPassedPopup/userLevel", {std::to_string(mLevel + 1)}));
    // Map 0 keeps its friends in GameDates, any other map in SubLocationDates. A friend not found
    // there leaves name and level blank.
    const Friend* buddy = mMapId == 0 ? model->getFriend(mFriend) : SubLocationDates::getInstance()->getFriend(mFriend);
    mFriendName->setText(buddy ? buddy->name : std::string());
    mFriendLevel->setText(buddy ? UtilFunctions::GetTranslatedString("FriendPassedPopup/userLevel",
                                      {std::to_string(static_cast<long long>(buddy->level) + 1)})
                                : std::string());
    std::vector<std::string> ids;
    if (model->user)
        ids.push_back(model->user->user_id);
    if (!mFriend.empty())
        ids.push_back(mFriend);
    LoadPictures(ids);
}

bool FriendPassedPopup::PlaceFor(const std::string& userId, float& x, float& y, float& side)
{
    const auto& model = GameDates::getInstance();
    side = 30;
    // Whoever is not the player gets the friend's place, which is enough because ReInitPopup asks
    // for at most these two. With no user in the model, every id goes there.
    const bool player = model->user && userId == model->user->user_id;
    x = player ? PLAYER_X : FRIEND_X;
    y = player ? PLAYER_Y : FRIEND_Y;
    return true;
}

void FriendPassedPopup::OnShareButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::FRIEND_PASSED_POPUP);
    if (const auto social = ZestrelGame::FacebookInstance())
        social->requestFriendBehind(mFriend);
}
