#include "Server/GuestLinkageHelper.h"

#include "Common/GameOptions/DeviceData.h"
#include "Common/Utils/RandomSource.h"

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
    const double draw = RandomSource::Next();
    const long long number = std::max(1LL, static_cast<long long>(std::ceil(draw * 10000)));
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    return "-" + std::to_string(number) + std::to_string(now);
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
