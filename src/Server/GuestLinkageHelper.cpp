#include "Server/GuestLinkageHelper.h"

#include "Common/GameOptions/DeviceData.h"
#include "Common/Utils/RandomSource.h"

#include <random>

#include <chrono>
#include <cmath>

using json = nlohmann::json;

json GuestLinkageHelper::Links()
{
    const json record = DeviceData::getObject(DeviceData::IDS_LINK_SHARED_OBJECT);
    if (!record.is_object() || !record.contains("ids") || !record["ids"].is_array())
        return nullptr;
    return record["ids"];
}

void GuestLinkageHelper::StoreLinks(const json& links)
{
    DeviceData::setObject(DeviceData::IDS_LINK_SHARED_OBJECT, {{"ids", links}});
}

std::optional<std::string> GuestLinkageHelper::CurrentSocialId()
{
    const json record = DeviceData::getObject(DeviceData::CURRENT_FB_ID_SHARED_OBJECT);
    if (!record.is_object() || !record.contains("id") || !record["id"].is_string())
        return std::nullopt;
    return record["id"].get<std::string>();
}

std::string GuestLinkageHelper::NewGuestId()
{
    // Digits from the system's random source: nobody can guess another device's guest id
    // and register it first.
    std::random_device source;
    std::string id = "-" + std::to_string(1 + source() % 9);
    while (id.size() < 1 + GUEST_ID_DIGITS)
        id += static_cast<char>('0' + source() % 10);
    return id;
}

namespace {

std::string GuestOfLink(const json& links, const std::string& socialId)
{
    for (const json& link : links)
        if (link.value("fb_id", std::string()) == socialId)
            return link.value("guest_id", std::string());
    return {};
}

std::string FirstGuest(const json& links)
{
    return links.empty() ? std::string() : links[0].value("guest_id", std::string());
}

} // namespace

std::string GuestLinkageHelper::GetGuestByFacebook(const std::string& socialId)
{
    const json links = Links();
    if (links.is_null())
        return {};
    const auto current = CurrentSocialId();
    if (!current)
        return FirstGuest(links);
    return GuestOfLink(links, socialId);
}

std::string GuestLinkageHelper::GetFacebookByGuest()
{
    return CurrentSocialId().value_or("");
}

std::string GuestLinkageHelper::GetGuest()
{
    // Without a current social id this is the first link's guest, as for any social id.
    return GetGuestByFacebook(CurrentSocialId().value_or(""));
}

bool GuestLinkageHelper::IsGuestRegistered(const std::string& guestId)
{
    const json links = Links();
    if (links.is_null())
        return false;
    for (const json& link : links)
        if (link.value("guest_id", std::string()) == guestId)
            return link.value("registered", false);
    return false;
}
