/*
 * Keeps the device's list of guest links and answers which guest belongs to which social id. The
 * guest lookups go through Links(), which reads the stored record and, failing that, tries to
 * rebuild a single link from the names of a guest's other records. It may store the rebuilt list,
 * so even a lookup can change the records. The current social id has a record of its own; while
 * there is none, the first link's guest is used.
 */
#include "Server/GuestLinkageHelper.h"

#include "Common/GameOptions/DeviceData.h"
#include "Common/Utils/RandomSource.h"
#include "Server/UserSecrets.h"
#include "engine/core/Log.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <random>
#include <set>

using json = nlohmann::json;

namespace {

// Missing keys pass but wrongly typed ones do not, because the lookups use link.value(key,
// default), which throws when the stored type does not fit the default.
bool IsLinkRecord(const json& record)
{
    if (!record.is_object() || !record.contains("ids") || !record["ids"].is_array())
        return false;
    for (const json& link : record["ids"]) {
        if (!link.is_object())
            return false;
        for (const char* text : {"fb_id", "guest_id"})
            if (link.contains(text) && !link[text].is_string())
                return false;
        for (const char* flag : {"registered", "need_to_sync"})
            if (link.contains(flag) && !link[flag].is_boolean())
                return false;
    }
    return true;
}

// The guest id a record of a guest is named after ("userInfoSharedObject-4711..."), if any.
std::optional<std::string> GuestIdIn(const std::string& name)
{
    // In "userInfoSharedObject-4711" the dash is at 20, with letters only before it and digits
    // only after it; the id returned is "-4711", dash included.
    const std::size_t dash = name.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == name.size())
        return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (i < dash ? !std::isalpha(static_cast<unsigned char>(name[i]))
                     : i > dash && !std::isdigit(static_cast<unsigned char>(name[i])))
            return std::nullopt;
    return name.substr(dash);
}

// The link of the one guest whose records are on the device; null unless exactly one is.
json RebuiltLinks()
{
    std::set<std::string> guests;
    for (const std::string& name : DeviceData::Names())
        if (const auto guest = GuestIdIn(name))
            guests.insert(*guest);
    // Several records of one guest count once in the set. With two guests there is no telling
    // whose link was lost, so nothing is rebuilt.
    if (guests.size() != 1)
        return nullptr;
    const std::string& guest = *guests.begin();
    // Links() can come here on each call while the record stays unreadable; the warning is given
    // once per guest and run.
    static std::set<std::string> told;
    if (told.insert(guest).second)
        engine::Log::warning("The guest links are rebuilt for guest " + guest + " from his records on the device");
    return json::array({{{"fb_id", GuestLinkageHelper::CurrentSocialId().value_or("")}, {"guest_id", guest},
        {"registered", !UserSecrets::Get(guest).empty()}, {"need_to_sync", true}}});
}

} // namespace

json GuestLinkageHelper::Links()
{
    const DeviceData::Reading reading = DeviceData::Read(DeviceData::IDS_LINK_SHARED_OBJECT, IsLinkRecord);
    if (reading.value && reading.value->is_object())
        return (*reading.value)["ids"];
    // Lost links would make a new guest and strand the old one's progress.
    json links = RebuiltLinks();
    // An unreadable record is not overwritten; the rebuilt list then serves this call alone.
    if (!links.is_null() && reading.state != DeviceData::Reading::State::Unreadable)
        StoreLinks(links);
    return links;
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
    // The first digit is 1 to 9 and the others 0 to 9, so the id is a dash and 24 digits, 25
    // characters in all.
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
    // Without a current social id the socialId argument is not looked at.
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
    // The first link with this guest id decides; an unknown guest or a link without the flag
    // counts as not registered.
    for (const json& link : links)
        if (link.value("guest_id", std::string()) == guestId)
            return link.value("registered", false);
    return false;
}
