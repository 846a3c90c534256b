#include "Server/facebook/DesktopPageSocial.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Model/GameDates.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/facebook/FacebookWeb.h"
#include "Server/facebook/SocialExtensionHttps.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

using json = nlohmann::json;

namespace {

// The page's name of the game's page on the network, as the page sets it by default.
constexpr const char* FANPAGE_ID = "zestrel";

// What the page's library holds between the game's calls.
struct PageSocial {
    std::weak_ptr<engine::DesktopPageBridge> page;
    std::shared_ptr<SocialExtensionHttps> social;
    bool pending = false;
    // The login ended without him: the status is "unknown", as for a closed login dialog,
    // so that the game's wait for it ends.
    bool declined = false;
    int statusAsked = 0;
    // Graph requests under way: the registered function and the game's request id they answer.
    std::map<std::uint64_t, std::pair<std::string, json>> answers;

    json Status() const
    {
        if (social->authenticated())
            return {{"status", "connected"}, {"authResponse", {{"accessToken", social->accessToken()}}}};
        return {{"status", declined ? "unknown" : "not_authorized"}};
    }

    void Answer(const std::string& name, const json& arguments) const
    {
        const auto bridge = page.lock();
        if (bridge && bridge->hasCallback(name))
            bridge->invokeCallback(name, arguments);
    }

    void AnswerStatus()
    {
        // A status asked for while the login was on its way waits for it, as on the page.
        for (; statusAsked > 0; --statusAsked)
            Answer(FacebookWeb::LOGIN_STATUS, json::array({Status()}));
    }

    void OnNotification(const SocialNotification& notification)
    {
        const std::string& type = notification.type;
        if (type == SocialNotification::LOGGED_IN || type == SocialNotification::LOGIN_FAILED
            || type == SocialNotification::LOGIN_CANCELED) {
            pending = false;
            declined = type != SocialNotification::LOGGED_IN;
            AnswerStatus();
            return;
        }
        if (type != SocialNotification::REQUEST_RESPONSE && type != SocialNotification::REQUEST_FAILED)
            return;
        const auto found = answers.find(notification.request);
        if (found == answers.end())
            return;
        const auto [name, id] = std::move(found->second);
        answers.erase(found);
        // The page hands over whatever the network said; no answer at all is an error too.
        const json answer = notification.data.is_object() ? notification.data
                                                          : json{{"error", {{"message", notification.text}}}};
        Answer(name, json::array({answer, id}));
    }

    void Ask(const std::string& path, json params, const char* callback, const json& arguments)
    {
        const json id = arguments.is_array() && !arguments.empty() ? arguments[0] : json();
        params["suppress_http_code"] = "1";
        answers[social->graphRequest(path, "GET", params)] = {callback, id};
    }
};

} // namespace

bool DesktopPageSocial::OnThisPage()
{
    return std::dynamic_pointer_cast<engine::DesktopPageBridge>(engine::PageBridge::instance()) != nullptr;
}

void DesktopPageSocial::Install()
{
    const auto page = std::dynamic_pointer_cast<engine::DesktopPageBridge>(engine::PageBridge::instance());
    const auto settings = SocialExtensionHttps::FromEnvironment();
    if (!page || settings.url.empty())
        return;
    GroupAvatarLoader::SetPictureHost(settings.url.substr(0, settings.url.size() - 1));
    auto state = std::make_shared<PageSocial>();
    state->page = page;
    state->social = SocialExtensionHttps::Create(settings);
    state->social->init(FacebookMobile::FACEBOOK_APP_ID_PROD, "");
    std::weak_ptr<PageSocial> weak = state;
    state->social->subscribe([weak](const SocialNotification& notification) {
        if (const auto self = weak.lock())
            self->OnNotification(notification);
    });
    // The page's handlers hold the library for as long as the page lives. The window's start
    // has no login to show: a kept login plays, anyone else a guest; once he plays, the
    // library is there for his Connect.
    const auto present = [state](const json&) {
        return json(state->social->authenticated() || GameDates::getInstance()->user != nullptr);
    };
    page->setHandler("ZGame.social.hasLibrary", present);
    page->setHandler("ZGame.social.libraryExpected", present);
    page->setHandler("ZGame.social.getLoginStatus", [state](const json&) {
        ++state->statusAsked;
        if (!state->pending)
            state->AnswerStatus();
        return json();
    });
    // The login dialog, answered with the device's account.
    page->setHandler("ZGame.fbInit", [state](const json&) {
        if (state->pending)
            return json();
        state->declined = false;
        state->pending = true;
        state->social->authenticate(FacebookMobile::PERMISSIONS);
        return json();
    });
    page->setHandler("ZGame.social.profile", [state](const json& arguments) {
        state->Ask("me", {{"fields", FacebookMobile::PROFILE_FIELDS}}, FacebookWeb::PROFILE_ANSWER, arguments);
        return json();
    });
    page->setHandler("ZGame.social.likes", [state](const json& arguments) {
        state->Ask(std::string("/me/likes/") + FANPAGE_ID, json::object(), FacebookWeb::LIKES_ANSWER, arguments);
        return json();
    });
}
