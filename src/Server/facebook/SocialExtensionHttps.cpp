#include "Server/facebook/SocialExtensionHttps.h"

#include "engine/net/HttpClient.h"

#include <cstdlib>

using json = nlohmann::json;

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

json Parse(const std::string& body)
{
    json parsed = json::parse(body, nullptr, false);
    return parsed.is_discarded() ? json() : parsed;
}

} // namespace

SocialExtensionHttps::Settings SocialExtensionHttps::FromEnvironment()
{
    Settings settings;
    settings.url = Env("ZESTREL_SOCIAL_URL");
    if (!settings.url.empty() && settings.url.back() != '/')
        settings.url += '/';
    settings.certificateAuthorities = Env("ZESTREL_SOCIAL_CA");
    settings.login = Env("ZESTREL_SOCIAL_LOGIN");
    settings.password = Env("ZESTREL_SOCIAL_PASSWORD");
    return settings;
}

std::shared_ptr<SocialExtensionHttps> SocialExtensionHttps::Create(Settings settings)
{
    return std::shared_ptr<SocialExtensionHttps>(new SocialExtensionHttps(std::move(settings)));
}

SocialExtensionHttps::SocialExtensionHttps(Settings settings)
    : mSettings(std::move(settings))
    , mHttp(engine::HttpClient::create())
{
    if (!mSettings.certificateAuthorities.empty())
        mHttp->setCertificateAuthorities(mSettings.certificateAuthorities);
}

void SocialExtensionHttps::init(const std::string& appId, const std::string&)
{
    mAppId = appId;
}

void SocialExtensionHttps::Notify(SocialNotification notification)
{
    // A listener may subscribe another one: walk a copy.
    const auto listeners = mListeners;
    for (const auto& listener : listeners)
        listener(notification);
}

void SocialExtensionHttps::Post(const std::string& path, const json& body,
    std::function<void(int status, const json& answer)> onDone)
{
    engine::HttpRequest request;
    request.method = "POST";
    request.url = mSettings.url + path;
    request.body = body.dump();
    request.contentType = "application/json";
    request.timeoutSeconds = 10;
    std::weak_ptr<SocialExtensionHttps> weak = shared_from_this();
    mHttp->send(std::move(request), [weak, onDone](const engine::HttpResponse& response) {
        if (weak.expired())
            return;
        onDone(response.completed() ? response.status : 0, Parse(response.body));
    });
}

void SocialExtensionHttps::authenticate(const std::string& permissions)
{
    if (mSettings.login.empty()) {
        // No account on the device: the player closed the sign-in.
        Notify({SocialNotification::LOGIN_CANCELED, "no account", nullptr, 0});
        return;
    }
    Post("oauth/login", {{"login", mSettings.login}, {"password", mSettings.password}, {"app_id", mAppId},
                            {"permissions", permissions}},
        [this](int status, const json& answer) {
            if (status == 200 && answer.is_object() && answer.value("access_token", json()).is_string()) {
                mToken = answer["access_token"].get<std::string>();
                Notify({SocialNotification::LOGGED_IN, "logged in", nullptr, 0});
            } else
                Notify({SocialNotification::LOGIN_FAILED,
                    answer.is_object() && answer.contains("error") ? answer["error"].dump() : "no answer", nullptr, 0});
        });
}

void SocialExtensionHttps::logOut()
{
    const std::string token = mToken;
    mToken.clear();
    if (token.empty()) {
        Notify({SocialNotification::LOGGED_OUT, "", nullptr, 0});
        return;
    }
    Post("oauth/logout", {{"access_token", token}},
        [this](int, const json&) { Notify({SocialNotification::LOGGED_OUT, "", nullptr, 0}); });
}

std::uint64_t SocialExtensionHttps::graphRequest(const std::string& path, const std::string& method, const json& params)
{
    const std::uint64_t id = mNextRequest++;
    json body = {{"path", path}, {"method", method}, {"params", params.is_object() ? params : json::object()}};
    if (!body["params"].contains("access_token"))
        body["params"]["access_token"] = mToken;
    Post("graph", body, [this, id](int status, const json& answer) {
        if (status == 200 && answer.is_object())
            Notify({SocialNotification::REQUEST_RESPONSE, answer.dump(), answer, id});
        else
            Notify({SocialNotification::REQUEST_FAILED, status == 0 ? "no answer" : answer.dump(), answer, id});
    });
    return id;
}

void SocialExtensionHttps::Dialog(const std::string& path, const json& body)
{
    Post(path, body, [this](int status, const json& answer) {
        if (status == 200 && answer.is_object() && answer.value("cancelled", false))
            Notify({SocialNotification::DIALOG_CANCELED, answer.dump(), answer, 0});
        else if (status == 200 && answer.is_object() && !answer.contains("error"))
            Notify({SocialNotification::DIALOG_FINISHED, answer.dump(), answer, 0});
        else
            Notify({SocialNotification::DIALOG_FAILED, status == 0 ? "no answer" : answer.dump(), answer, 0});
    });
}

void SocialExtensionHttps::feedDialog(const std::string& name, const std::string& caption, const std::string& message,
    const std::string& description, const std::string& link, const std::string& picture)
{
    Dialog("dialog/feed", {{"access_token", mToken}, {"name", name}, {"caption", caption}, {"message", message},
                              {"description", description}, {"link", link}, {"picture", picture}});
}

void SocialExtensionHttps::requestDialog(const std::string& message, const std::string& title, const std::string& data,
    const std::string& filters, const std::string& to)
{
    Dialog("dialog/apprequests", {{"access_token", mToken}, {"message", message}, {"title", title}, {"data", data},
                                     {"filters", filters}, {"to", to}});
}
