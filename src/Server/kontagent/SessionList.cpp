/*
 * Answers the first-time question and records the meeting in the same call, so asking twice for
 * one user gives "first time" and then "returning" wherever the mark can be kept.
 */
#include "Server/kontagent/SessionList.h"

#include "Common/GameOptions/DeviceData.h"
#include "Server/Cookies.h"
#include "Server/kontagent/EventConstants.h"
#include "ZestrelGame.h"

#include <algorithm>

bool SessionList::FirstTime(const std::string& record, const std::string& userId, const std::string& cookie)
{
    if (!ZestrelGame::IsMobile()) {
        // Without active cookies nothing can be remembered, so every call counts as a first one.
        if (!Cookies::cookiesActive())
            return true;
        const bool first = Cookies::getCookie(cookie).empty();
        Cookies::setCookie(cookie, "returning");
        return first;
    }
    nlohmann::json stored = DeviceData::getObject(record);
    // A missing or malformed record is replaced by a new list holding this user alone.
    if (!stored.is_object() || !stored.contains("sessions") || !stored["sessions"].is_array()) {
        DeviceData::setObject(record, {{"sessions", nlohmann::json::array({userId})}});
        return true;
    }
    auto& sessions = stored["sessions"];
    if (std::find(sessions.begin(), sessions.end(), userId) != sessions.end())
        return false;
    sessions.push_back(userId);
    DeviceData::setObject(record, stored);
    return true;
}

std::string SessionList::AccessType(const std::string& record, const std::string& userId, const std::string& cookie)
{
    return FirstTime(record, userId, cookie) ? EventConstants::ACCESS_TYPE_FIRST_TIME : EventConstants::ACCESS_TYPE_RETURNING;
}
