/*
 * Carries a player's progress between the device's guest account and a social account. onStart and
 * onDisconnect keep the callback and run one step (GuestStart, SocialStart or Logout), which
 * settles the link list, registers or merges on the server if needed, and ends in Finish with the
 * user id to play as. Each step reads the links afresh through GuestLinkageHelper, so changes must
 * be stored before a server call. Pending answers hold the object through shared_from_this, so a
 * shared_ptr must own it, as Create arranges.
 */
#include "Server/GuestSync.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/DeviceData.h"
#include "Model/GameDates.h"
#include "Server/GuestLinkageHelper.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/Server.h"
#include "Server/UserSecrets.h"

using json = nlohmann::json;

namespace {

json NewLink(const std::string& socialId, const std::string& guestId)
{
    // A fresh link starts unregistered and due for a merge; either id may still be empty.
    return {{"fb_id", socialId}, {"guest_id", guestId}, {"registered", false}, {"need_to_sync", true}};
}

void MarkRegistered(const std::string& guestId)
{
    json links = GuestLinkageHelper::Links();
    if (links.is_null())
        return;
    for (json& link : links)
        if (link.value("guest_id", std::string()) == guestId) {
            link["registered"] = true;
            break;
        }
    GuestLinkageHelper::StoreLinks(links);
}

// This guest's play is to be merged at the next social start.
void MarkToSync(json& links, const std::string& guestId)
{
    for (json& link : links)
        if (link.value("guest_id", std::string()) == guestId) {
            link["need_to_sync"] = true;
            break;
        }
    GuestLinkageHelper::StoreLinks(links);
}

} // namespace

void GuestSync::RegisterGuest(const std::string& guestId, std::function<void(bool)> done)
{
    auto server = std::make_shared<Server>(guestId, std::string(CommonConstants::PLACEHOLDER_TOKEN));
    server->post(Server::POST_GUEST_REGISTER,
        [guestId, done, server](const json& answer) {
            // Success means that the answer's secret was taken, not just that the server answered;
            // otherwise the link stays unmarked.
            const bool ok = UserSecrets::TakeFromAnswer(guestId, answer);
            if (ok)
                MarkRegistered(guestId);
            if (done)
                done(ok);
        },
        [done, server] {
            if (done)
                done(false);
        },
        Server::RESULT_FORMAT_JSON, Server::CONTENT_TYPE_JSON,
        {{"userId", guestId}, {"registrationNonce", UserSecrets::RegistrationNonce(guestId)}});
}

void GuestSync::Merge(const std::string& target, const std::string& source, std::function<void(bool)> done)
{
    json fields = json::array();
    // Guest ids start with "-", so an id without one is a social account. Merge("-12", "77") sends
    // music, sound and unlockedLocations; Merge("77", "-12") sends unlockedLocations alone.
    if (source.find('-') == std::string::npos)
        fields = json::array({json{{"name", "music"}}, json{{"name", "sound"}}});
    fields.push_back({{"name", "unlockedLocations"}, {"strategy", "max"}});
    const json body = {{"sourceUserId", source}, {"fields", fields}};
    auto server = std::make_shared<Server>(target, std::string(CommonConstants::PLACEHOLDER_TOKEN));
    const std::string sourceSecret = UserSecrets::Get(source);
    // The merge proves the source account too, under the same nonce as the target's digest.
    const auto sign = [source, target, sourceSecret](json& data, const std::string& realm, const std::string& nonce) {
        // The same user:realm:password hash as in digest authentication, here for the source
        // account. Hashing it again with the nonce and the target ties the proof to this challenge
        // and this target.
        const std::string ha1 = HTTPDigestMobile::Md5Hex(source + ":" + realm + ":" + sourceSecret);
        data["sourceProof"] = HTTPDigestMobile::Md5Hex(ha1 + ":" + nonce + ":" + target);
    };
    server->post(Server::POST_MERGE_GUEST,
        [done, server](const json&) {
            if (done)
                done(true);
        },
        [done, server] {
            if (done)
                done(false);
        },
        Server::RESULT_FORMAT_JSON, Server::CONTENT_TYPE_JSON, body, false, sign);
}

void GuestSync::RegisterThenAgain(const std::string& guestId, void (GuestSync::*step)())
{
    // A failed registration is not tried again by this object; the step goes on without it.
    auto self = shared_from_this();
    // On success RegisterGuest has already marked the stored link, so the repeated step finds the
    // guest registered and gets past its check. On failure the false server_connection gets it
    // past the same check, which keeps the step from looping.
    RegisterGuest(guestId, [self, step](bool ok) {
        if (!ok)
            self->server_connection = false;
        ((*self).*step)();
    });
}

void GuestSync::onStart(bool guest, Callback callback, const std::string& socialId)
{
    mCallback = std::move(callback);
    if (guest)
        GuestStart();
    else
        SocialStart(socialId);
}

void GuestSync::onDisconnect(Callback callback)
{
    mCallback = std::move(callback);
    Logout();
}

void GuestSync::Finish(const std::string& userId)
{
    // The callback is moved out first, so it may call onStart or onDisconnect on this object and
    // set a new mCallback without replacing the function that is running.
    if (auto callback = std::move(mCallback))
        callback(userId);
}

void GuestSync::GuestStart()
{
    GameDates::getInstance()->SetGuestProfile();
    json links = GuestLinkageHelper::Links();
    const auto current = GuestLinkageHelper::CurrentSocialId();
    std::string guestId;
    // Without a current social id the first link is the guest, the same choice GetGuestByFacebook
    // makes; a null or empty list gets a new link first.
    if (!current) {
        if (links.is_null() || links.empty()) {
            links = json::array({NewLink("", GuestLinkageHelper::NewGuestId())});
            GuestLinkageHelper::StoreLinks(links);
        }
        guestId = links[0].value("guest_id", std::string());
        if (guestId.empty()) {
            links[0]["guest_id"] = guestId = GuestLinkageHelper::NewGuestId();
            GuestLinkageHelper::StoreLinks(links);
        }
    } else {
        if (links.is_null())
            links = json::array();
        json* bound = nullptr;
        for (json& link : links)
            if (link.value("fb_id", std::string()) == *current) {
                bound = &link;
                break;
            }
        // bound is taken after push_back, because growing the array can move its elements.
        if (!bound) {
            links.push_back(NewLink(*current, ""));
            bound = &links.back();
        }
        guestId = bound->value("guest_id", std::string());
        if (guestId.empty()) {
            (*bound)["guest_id"] = guestId = GuestLinkageHelper::NewGuestId();
        }
        GuestLinkageHelper::StoreLinks(links);
    }
    // This also stores the list before registration, so that IsGuestRegistered and MarkRegistered
    // find the guest in it.
    MarkToSync(links, guestId);
    if (!GuestLinkageHelper::IsGuestRegistered(guestId) && server_connection) {
        RegisterThenAgain(guestId, &GuestSync::GuestStart);
        return;
    }
    Finish(guestId);
}

void GuestSync::WebGuestStart(const std::string& guestId)
{
    json links = GuestLinkageHelper::Links();
    if (!links.is_array())
        links = json::array();
    bool linked = false;
    for (const json& link : links)
        linked = linked || link.value("guest_id", std::string()) == guestId;
    // The new link has no social id, which leaves it open for SocialStart to bind to an account.
    if (!linked)
        links.push_back(NewLink("", guestId));
    MarkToSync(links, guestId);
}

void GuestSync::SocialStart(const std::string& socialId)
{
    DeviceData::setObject(DeviceData::CURRENT_FB_ID_SHARED_OBJECT, {{"id", socialId}});
    json links = GuestLinkageHelper::Links();
    if (links.is_null())
        links = json::array({NewLink(socialId, "")});
    else {
        bool bound = false;
        for (const json& link : links)
            bound = bound || link.value("fb_id", std::string()) == socialId;
        // A social id without a link takes the first link that has none, so a guest who played
        // before signing in keeps his progress: {"", "-12"} becomes {"77", "-12"}, and "-12" is
        // merged into "77". If no link is free, the account gets one with an empty guest id.
        if (!bound) {
            bool taken = false;
            for (json& link : links)
                if (link.value("fb_id", std::string()).empty()) {
                    link["fb_id"] = socialId;
                    taken = true;
                    break;
                }
            if (!taken)
                links.push_back(NewLink(socialId, ""));
        }
    }
    GuestLinkageHelper::StoreLinks(links);
    std::string guestId;
    bool needToSync = false;
    for (const json& link : links)
        if (link.value("fb_id", std::string()) == socialId) {
            guestId = link.value("guest_id", std::string());
            needToSync = link.value("need_to_sync", false);
            break;
        }
    // A link without a guest id has nothing to merge, even though NewLink set its flag.
    if (needToSync && !guestId.empty()) {
        auto self = shared_from_this();
        Merge(socialId, guestId, [self, socialId, guestId](bool merged) {
            // One merge per guest play: the flag comes back at the next guest start. A merge
            // the server did not take is tried again at the next social start.
            if (merged) {
                // Read again, because the stored list may have changed while the merge was under
                // way.
                json stored = GuestLinkageHelper::Links();
                for (json& link : stored)
                    if (link.value("guest_id", std::string()) == guestId)
                        link["need_to_sync"] = false;
                GuestLinkageHelper::StoreLinks(stored);
            }
            self->Finish(socialId);
        });
        return;
    }
    Finish(socialId);
}

void GuestSync::Logout()
{
    const auto current = GuestLinkageHelper::CurrentSocialId();
    json links = GuestLinkageHelper::Links();
    json* bound = nullptr;
    if (current && links.is_array())
        for (json& link : links)
            if (link.value("fb_id", std::string()) == *current) {
                bound = &link;
                break;
            }
    // Nobody to merge: the menu still waits for its callback, and play goes on as the guest.
    if (!bound) {
        Finish(GuestLinkageHelper::GetGuest());
        return;
    }
    std::string guestId = bound->value("guest_id", std::string());
    if (guestId.empty()) {
        (*bound)["guest_id"] = guestId = GuestLinkageHelper::NewGuestId();
        GuestLinkageHelper::StoreLinks(links);
    }
    // After a failed registration server_connection is false, and the merge is tried all the same.
    if (!bound->value("registered", false) && server_connection) {
        RegisterThenAgain(guestId, &GuestSync::Logout);
        return;
    }
    auto self = shared_from_this();
    // The reverse of SocialStart: here the account goes into the guest. The result is ignored, so
    // play goes on as the guest either way.
    Merge(guestId, *current, [self, guestId](bool) { self->Finish(guestId); });
}
