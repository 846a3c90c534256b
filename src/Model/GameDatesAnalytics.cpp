/*
 * Reports the stages of the data load to analytics and holds the device identity that the login
 * report carries. The load and login events go through one helper, which drops an event when there
 * is no analytics object. The start and end events add an access type that SessionList works out
 * from a record and a cookie name, while the login events need a loaded user.
 */
#include "Model/GameDates.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/StartParams.h"
#include "Server/identity/NativeIdentifier.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "Server/kontagent/EventConstants.h"
#include "Server/kontagent/SessionList.h"
#include "ZestrelGame.h"

namespace {

void Send(const std::string& name, const std::string& st1, const std::string& l, nlohmann::json data = nullptr)
{
    if (const auto analytics = ZestrelGame::KontagentInstance())
        analytics->customEvent(name, st1, "", "", l, "", std::move(data));
}

// The web names the cookie after the social user id.
std::string CookieOf(const char* record, const GameDates& model)
{
    return std::string(record) + (model.fb_me.empty() ? std::string() : model.fb_me[0].uid);
}

} // namespace

namespace {
// Returned by reference so that making and dropping the identity act on the same pointer.
std::shared_ptr<NativeIdentifier>& HeldIdentifier()
{
    static std::shared_ptr<NativeIdentifier> identifier;
    return identifier;
}
} // namespace

std::shared_ptr<NativeIdentifier> GameDates::IdentifierInstance()
{
    if (!HeldIdentifier())
        HeldIdentifier() = NativeIdentifier::getInstance();
    return HeldIdentifier();
}

void GameDates::ResetIdentifier()
{
    // Only the kept pointer is released; a caller that still holds the identity keeps its object
    // alive.
    HeldIdentifier().reset();
}

void GameDates::checkFirstTimeEnter()
{
    // No player is loaded yet, so the record and the cookie mark the device itself.
    const bool first = SessionList::FirstTime(DeviceData::USER_ENTER_FIRST_TIME, "", DeviceData::USER_ENTER_FIRST_TIME);
    if (const auto common = ZestrelGame::CommonParametersInstance())
        common->UserEnterFirstTime(first);
}

void GameDates::kontagentLoadStart(const std::string& userId)
{
    Send(EventConstants::EVT_NAME_FLASH_LOAD_START,
        SessionList::AccessType(DeviceData::USERS_START_LOAD, userId, CookieOf(DeviceData::USERS_START_LOAD, *this)), "");
}

void GameDates::kontagentUserLogedIn()
{
    if (!user)
        return;
    // The level is sent one higher than it is held, so a player at level 0 is reported as "1".
    const std::string open = std::to_string(static_cast<long long>(user->level + 1));
    if (!IsGuest())
        Send(EventConstants::EVT_NAME_FB_CONNECT, "", open, {{"isPayer", user->is_payer}});
    // Stays JSON null when the device gives no id, which differs from the empty text sent by a
    // local build.
    nlohmann::json deviceId;
    if (StartParams::IsLocalBuild())
        deviceId = "";
    else if (const auto id = IdentifierInstance()->getDeviceId())
        deviceId = *id;
    Send(EventConstants::EVT_NAME_LOGIN, "", open,
        {{"deviceId", deviceId}, {"fb_id", user->user_id}, {"locale", user->locale.value_or("")},
            {"mail", user->email.value_or("")}, {"isPayer", user->is_payer}});
}

void GameDates::kontagentLoadEnd()
{
    // Without a user the level sent is 1, the same as for a player at level 0.
    Send(EventConstants::EVT_NAME_FLASH_LOAD_END,
        SessionList::AccessType(DeviceData::USERS_END_LOAD, current_user_id, CookieOf(DeviceData::USERS_END_LOAD, *this)),
        std::to_string(static_cast<long long>(user ? user->level + 1 : 1)));
}
