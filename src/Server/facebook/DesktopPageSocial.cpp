#include "Server/facebook/DesktopPageSocial.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Model/GameDates.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/facebook/FacebookWeb.h"
#include "Server/facebook/SocialExtensionHttps.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/net/HttpClient.h"
#include "engine/timer/Timer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

using json = nlohmann::json;

namespace {

// The page's name of the game's page on the network, as the page sets it by default.
constexpr const char* FANPAGE_ID = "zestrel";
// The app's namespace of its open-graph actions, as the page names it.
constexpr const char* ACTION_NAMESPACE = "zestrel";

json FirstOf(const json& arguments)
{
    return arguments.is_array() && !arguments.empty() ? arguments[0] : json();
}

// What the page's library holds between the game's calls.
struct PageSocial : std::enable_shared_from_this<PageSocial> {
    std::weak_ptr<engine::DesktopPageBridge> page;
    std::shared_ptr<SocialExtensionHttps> social;
    bool pending = false;
    // The login ended without him: the status is "unknown", as for a closed login dialog,
    // so that the game's wait for it ends.
    bool declined = false;
    int statusAsked = 0;
    // The player's id on the network, from the profile the network gave him.
    std::string userId;
    // Calls under way that the game waits on: the registered function, the game's request id
    // they answer, and the time the network has to answer them.
    struct Waiting {
        std::string callback;
        json id;
        std::shared_ptr<engine::Timer> limit;
    };
    std::map<std::uint64_t, Waiting> answers;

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
        const auto found = answers.find(notification.request);
        if (notification.request == 0 || found == answers.end())
            return;
        Waiting waiting = std::move(found->second);
        answers.erase(found);
        if (waiting.limit)
            waiting.limit->stop();
        // The page hands over whatever the network said; a failure without the network's
        // word (no answer at all, or none in time) is an error too.
        const bool failed = type == SocialNotification::REQUEST_FAILED || type == SocialNotification::DIALOG_FAILED;
        json answer = notification.data;
        if (type == SocialNotification::DIALOG_CANCELED)
            answer = {{"error_code", 4201}, {"error_message", "User canceled the Dialog flow"}};
        else if (!answer.is_object() || (failed && !answer.contains("error")))
            answer = {{"error", {{"message", notification.text}}}};
        if (waiting.callback == FacebookWeb::PROFILE_ANSWER && answer.value("id", json()).is_string()
            && !answer.contains("error"))
            userId = answer["id"].get<std::string>();
        if (waiting.callback == FacebookWeb::APP_REQUEST_ANSWER)
            answer["e2e"] = nullptr;
        Answer(waiting.callback, json::array({answer, waiting.id}));
    }

    // The game hears of the call once the network has answered it, or once its time is up.
    void Wait(std::uint64_t request, const char* callback, const json& arguments)
    {
        std::weak_ptr<PageSocial> weak = weak_from_this();
        const double limit = SocialExtensionHttps::TIME_LIMIT_SECONDS * social->timeoutScale();
        answers[request] = {callback, FirstOf(arguments), engine::Timer::delay(limit, [weak, request] {
            if (const auto self = weak.lock())
                self->Silent(request);
        })};
    }

    void Silent(std::uint64_t request)
    {
        social->cancel(request);
        OnNotification({SocialNotification::REQUEST_FAILED, "the social network did not answer in time", nullptr, request});
    }

    void Ask(const std::string& path, json params, const char* callback, const json& arguments)
    {
        params["suppress_http_code"] = "1";
        Wait(social->graphRequest(path, "GET", params), callback, arguments);
    }

    // The request dialog, answered as the network's account setting says (the window shows
    // no dialog of its own).
    void AppRequest(const json& arguments)
    {
        const json request = arguments.is_array() && arguments.size() > 1 ? arguments[1] : json::object();
        Wait(social->postDialog(SocialExtensionHttps::DialogKind::AppRequests, request), FacebookWeb::APP_REQUEST_ANSWER,
            arguments);
    }

    // As on the page: "verb_object:value" is posted as the player's action; nothing answers it.
    void PublishAction(const json& arguments)
    {
        const json text = FirstOf(arguments);
        if (!text.is_string() || !social->authenticated() || userId.empty())
            return;
        const std::string action = text.get<std::string>();
        const auto colon = action.find(':');
        const auto underscore = action.find('_');
        if (colon == std::string::npos || underscore == std::string::npos || underscore > colon)
            return;
        social->graphRequest(userId + "/" + ACTION_NAMESPACE + ":" + action.substr(0, underscore), "POST",
            {{"method", "POST"}, {"value", action.substr(colon + 1)},
                {"object", action.substr(underscore + 1, colon - underscore - 1)}});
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
    page->setHandler("ZGame.social.appRequest", [state](const json& arguments) {
        state->AppRequest(arguments);
        return json();
    });
    // A story has no answer on the page either.
    page->setHandler("ZGame.social.feed", [state](const json& arguments) {
        state->social->postDialog(SocialExtensionHttps::DialogKind::Feed, FirstOf(arguments));
        return json();
    });
    page->setHandler("ZGame.utils.publishAction", [state](const json& arguments) {
        state->PublishAction(arguments);
        return json();
    });
}
