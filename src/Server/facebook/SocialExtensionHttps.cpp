/*
 * Signs in to a social network's service, keeps the login token on the device and sends graph
 * requests and dialogs as JSON POSTs. No call waits for its answer: Post's callback receives it
 * later and passes it to the subscribed listeners as a notification. Graph requests and dialogs
 * take their ids from one counter that starts at 1, while login and logout notices carry 0. The
 * token is the central state: a login or a restored record sets it, and a logout or a refusal
 * clears it together with the record. init comes first, because it stores the app id that
 * authenticate sends.
 */
#include "Server/facebook/SocialExtensionHttps.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/timer/Timer.h"

#include <cstdlib>

using json = nlohmann::json;

namespace {

// An unset variable and one set to nothing both read as an empty string, which the checks on the
// settings take as not configured.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The client's own record, apart from the game's.
constexpr const char* SESSION_RECORD = "socialClientSession";

// With exceptions turned off, malformed or empty text yields a discarded value. It becomes null
// here, so callers only need to test is_object().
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
    // Post joins url and path directly, so a url ending in "/api" becomes "/api/" and "graph"
    // lands on "/api/graph". An empty url stays empty, since supported() tests for that.
    if (!settings.url.empty() && settings.url.back() != '/')
        settings.url += '/';
    settings.certificateAuthorities = Env("ZESTREL_SOCIAL_CA");
    settings.login = Env("ZESTREL_SOCIAL_LOGIN");
    settings.password = Env("ZESTREL_SOCIAL_PASSWORD");
    return settings;
}

// A shared_ptr must own the object, because Post calls shared_from_this(), which throws without an
// owner. The private constructor rules out make_shared.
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
    RestoreSession();
}

void SocialExtensionHttps::RestoreSession()
{
    // A token already held wins over the record, so a second init does not announce the same login
    // again.
    if (!mToken.empty() || mSettings.url.empty())
        return;
    std::optional<json> stored;
    try {
        // A failed read leaves stored empty and ends like a device with no kept login.
        stored = engine::DeviceRecords::forApplication().read(SESSION_RECORD);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("social login not read back: ") + e.what());
    }
    // A login kept for another network or another account is not this one's.
    if (!stored || !stored->is_object() || stored->value("url", json()) != mSettings.url
        || stored->value("login", json()) != mSettings.login || !stored->value("access_token", json()).is_string()
        || stored->at("access_token").get<std::string>().empty())
        return;
    mToken = stored->at("access_token").get<std::string>();
    // Opened on the next frame, once the bridge listens, as a client reports a kept login.
    std::weak_ptr<SocialExtensionHttps> weak = weak_from_this();
    mReopen = engine::Timer::delay(0, [weak] {
        // Between init and this timer the client may be destroyed or the login dropped, so both
        // are checked again before anything is announced.
        const auto self = weak.lock();
        if (self && !self->mToken.empty())
            self->Notify({SocialNotification::LOGGED_IN, "logged in", nullptr, 0});
    });
}

// The url and login are written beside the token because RestoreSession compares them with the
// current settings before it accepts the token. The password is not stored.
void SocialExtensionHttps::KeepSession()
{
    try {
        engine::DeviceRecords::forApplication().write(SESSION_RECORD,
            {{"url", mSettings.url}, {"login", mSettings.login}, {"access_token", mToken}}, true);
    } catch (const std::exception& e) {
        // The login still holds for this run.
        engine::Log::warning(std::string("social login not kept: ") + e.what());
    }
}

void SocialExtensionHttps::DropSession()
{
    // A reopening still waiting for its frame is stopped, or listeners could hear of a login after
    // it was dropped.
    if (mReopen)
        mReopen->stop();
    try {
        engine::DeviceRecords::forApplication().remove(SESSION_RECORD);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("social login not forgotten: ") + e.what());
    }
}

void SocialExtensionHttps::Notify(SocialNotification notification)
{
    // A listener may subscribe another one: walk a copy.
    const auto listeners = mListeners;
    // A listener added during this walk hears notifications from the next one on.
    for (const auto& listener : listeners)
        listener(notification);
}

engine::HttpRequestHandle SocialExtensionHttps::Post(const std::string& path, const json& body,
    std::function<void(int status, const json& answer)> onDone)
{
    engine::HttpRequest request;
    request.method = "POST";
    request.url = mSettings.url + path;
    request.body = body.dump();
    request.contentType = "application/json";
    request.timeoutSeconds = TIME_LIMIT_SECONDS;
    // A weak pointer lets the client be destroyed while a request is still under way.
    std::weak_ptr<SocialExtensionHttps> weak = shared_from_this();
    return mHttp->send(std::move(request), [weak, onDone](const engine::HttpResponse& response) {
        // The onDone callbacks hold a raw this, so an answer that arrives after the client is gone
        // must end here.
        if (weak.expired())
            return;
        // Status 0 stands for a call that did not complete; the callers report it as "no answer".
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
            // The null default makes a missing token fail the string test instead of throwing, so
            // such an answer counts as a failed login even with status 200.
            if (status == 200 && answer.is_object() && answer.value("access_token", json()).is_string()) {
                mToken = answer["access_token"].get<std::string>();
                // The token is set and stored before the notice goes out, so listeners already
                // find authenticated() true.
                KeepSession();
                Notify({SocialNotification::LOGGED_IN, "logged in", nullptr, 0});
            } else
                Notify({SocialNotification::LOGIN_FAILED,
                    answer.is_object() && answer.contains("error") ? answer["error"].dump() : "no answer", nullptr, 0});
        });
}

void SocialExtensionHttps::logOut()
{
    // The service needs the token in order to end it, so a copy is taken before the member is
    // cleared. From here on authenticated() is false, whatever the service answers.
    const std::string token = mToken;
    mToken.clear();
    DropSession();
    // With no token there is nothing to tell the service, and the notice goes out before logOut
    // returns.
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
    // A token the caller put in params is kept; the client's own only fills the gap.
    if (!body["params"].contains("access_token"))
        body["params"]["access_token"] = mToken;
    // The token actually sent is remembered, so that a refusal clears the login only if it is
    // still the current one. A refusal of a caller's own token, or of one replaced by a newer
    // login, leaves mToken alone.
    const std::string token = body["params"]["access_token"].is_string() ? body["params"]["access_token"].get<std::string>() : "";
    mCalls[id] = Post("graph", body, [this, id, token](int status, const json& answer) {
        // The entry goes before listeners run, so cancel() on this id finds nothing while they
        // handle the answer.
        mCalls.erase(id);
        // A refused login is forgotten; the next start asks for a new one.
        if (SocialNotification::RefusesToken(answer) && !mToken.empty() && token == mToken) {
            mToken.clear();
            DropSession();
        }
        // Any status other than 200, or a body that is not an object, is a failure. An unreadable
        // body was parsed to null, so its text is then "null".
        if (status == 200 && answer.is_object())
            Notify({SocialNotification::REQUEST_RESPONSE, answer.dump(), answer, id});
        else
            Notify({SocialNotification::REQUEST_FAILED, status == 0 ? "no answer" : answer.dump(), answer, id});
    });
    return id;
}

void SocialExtensionHttps::cancel(std::uint64_t request)
{
    // An id that is unknown or already answered is ignored.
    const auto found = mCalls.find(request);
    if (found == mCalls.end())
        return;
    found->second.cancel();
    mCalls.erase(found);
}

std::uint64_t SocialExtensionHttps::postDialog(DialogKind kind, json fields)
{
    const std::uint64_t id = mNextRequest++;
    if (!fields.is_object())
        fields = json::object();
    // Unlike graphRequest, this replaces any access_token among the given fields.
    fields["access_token"] = mToken;
    const char* path = kind == DialogKind::AppRequests ? "dialog/apprequests" : "dialog/feed";
    mCalls[id] = Post(path, fields, [this, id](int status, const json& answer) {
        mCalls.erase(id);
        // Cancellation is tested first, so an answer with "cancelled" true counts as canceled even
        // if it also holds an error. An error in a 200 answer still fails the dialog.
        if (status == 200 && answer.is_object() && answer.value("cancelled", false))
            Notify({SocialNotification::DIALOG_CANCELED, answer.dump(), answer, id});
        else if (status == 200 && answer.is_object() && !answer.contains("error"))
            Notify({SocialNotification::DIALOG_FINISHED, answer.dump(), answer, id});
        else
            Notify({SocialNotification::DIALOG_FAILED, status == 0 ? "no answer" : answer.dump(), answer, id});
    });
    return id;
}

void SocialExtensionHttps::feedDialog(const std::string& name, const std::string& caption, const std::string& message,
    const std::string& description, const std::string& link, const std::string& picture)
{
    // Empty texts are sent as empty fields, not left out. The id is dropped here, so a caller that
    // wants to cancel the dialog uses postDialog directly.
    postDialog(DialogKind::Feed, {{"name", name}, {"caption", caption}, {"message", message},
                                     {"description", description}, {"link", link}, {"picture", picture}});
}

void SocialExtensionHttps::requestDialog(const std::string& message, const std::string& title, const std::string& data,
    const std::string& filters, const std::string& to)
{
    postDialog(DialogKind::AppRequests,
        {{"message", message}, {"title", title}, {"data", data}, {"filters", filters}, {"to", to}});
}
