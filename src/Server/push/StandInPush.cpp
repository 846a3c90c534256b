/*
 * Plays the three platform push services against one HTTP endpoint. The free function Register
 * posts the platform, sender and installation id, and turns the answer into either a token or an
 * error text. Each class translates that pair into the form its interface expects: a plain
 * callback, stored events or a status code. The factories return null while Url is empty, so the
 * address has to be known when a service is made. Replies reach a service through a weak handle,
 * and one that arrives after the service is gone is ignored.
 */
#include "Server/push/StandInPush.h"

#include "Common/GameOptions/DeviceData.h"
#include "Server/UserSecrets.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <stdexcept>

using json = nlohmann::json;

namespace {

// The static lives inside the function, so it is ready at first use whatever the order in which
// other files initialise.
std::string& OverrideUrl()
{
    static std::string url;
    return url;
}

constexpr const char* INSTALLATION_RECORD = "pushInstallationObject";

// Asks the stand-in for this installation's token; done gets the token, or the empty text
// and why.
void Register(const std::string& platform, const std::string& sender,
    std::function<void(const std::string& token, const std::string& error)> done)
{
    engine::HttpRequest request;
    request.method = "POST";
    // Url ends in a slash whenever it is not empty, so the path is joined without one.
    request.url = StandInPush::Url() + "v1/register";
    request.contentType = "application/json";
    request.body = json{{"platform", platform}, {"sender", sender}, {"installation", StandInPush::Installation()}}.dump();
    request.timeoutSeconds = 20;
    engine::HttpClient::shared()->send(std::move(request), [done = std::move(done)](const engine::HttpResponse& response) {
        // Parsing is told not to throw: bad JSON gives a discarded value that fails the is_object
        // test below. An incomplete response is not parsed at all.
        const json answer = response.completed() ? json::parse(response.body, nullptr, false) : json();
        // A token counts only with a successful status, an object, and a non-empty string. A
        // status of 200 with {"token": 5} therefore ends as an error, "the push service answered
        // 200".
        if (response.ok() && answer.is_object() && answer.value("token", json()).is_string() &&
            !answer["token"].get<std::string>().empty())
            done(answer["token"].get<std::string>(), "");
        else
            done("", response.completed() ? "the push service answered " + std::to_string(response.status) : response.error);
    });
}

// The classes here must be owned by a shared_ptr, as the factories make them; otherwise
// weak_from_this is empty and no reply is delivered.
class StandInIos : public PushServices::RemoteNotifications, public std::enable_shared_from_this<StandInIos> {
public:
    std::vector<std::string> SupportedStyles() const override { return {"alert", "badge", "sound"}; }
    void Subscribe(const std::vector<std::string>&, std::function<void(const std::string&)> onToken) override
    {
        Register("ios", "", [weak = weak_from_this(), onToken = std::move(onToken)](const std::string& token,
                                const std::string& error) {
            // This interface has no way to report a failure, so the reason goes to the log and the
            // callback is not run.
            if (token.empty())
                engine::Log::warning("push: no token: " + error);
            else if (weak.lock() && onToken)
                onToken(token);
        });
    }
};

class StandInAndroid : public PushServices::AndroidPush, public std::enable_shared_from_this<StandInAndroid> {
public:
    void Setup() override {}
    bool IsSupported() const override { return true; }
    std::string Version() const override { return "stand-in 1"; }
    void Subscribe(Events events) override { mEvents = std::move(events); }
    // The method hides the free function of the same name, so the call below needs the leading
    // "::" to reach it.
    void Register(const std::string& senderId) override
    {
        ::Register("android", senderId, [weak = weak_from_this()](const std::string& token, const std::string& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (token.empty()) {
                if (self->mEvents.other)
                    self->mEvents.other("error: " + error);
                return;
            }
            // Stored before the event fires, because the registered handler reads it back through
            // DeviceToken.
            self->mToken = token;
            if (self->mEvents.registered)
                self->mEvents.registered();
        });
    }
    std::string DeviceToken() const override { return mToken; }

private:
    Events mEvents;
    std::string mToken;
};

class StandInKindle : public PushServices::KindleMessagingExtension, public std::enable_shared_from_this<StandInKindle> {
public:
    void Call(const std::string& function) override
    {
        // Other function names are ignored without a status event.
        if (function != "registerDevice")
            return;
        Register("kindle", "", [weak = weak_from_this()](const std::string& token, const std::string& error) {
            const auto self = weak.lock();
            if (!self || !self->mListener)
                return;
            // An empty token marks a failure, so the reason travels as the level of
            // "registrationError"; on success the level is the token itself.
            if (token.empty())
                self->mListener("registrationError", error);
            else
                self->mListener("registrationId", token);
        });
    }
    void OnStatus(std::function<void(const std::string&, const std::string&)> listener) override
    {
        mListener = std::move(listener);
    }

private:
    std::function<void(const std::string&, const std::string&)> mListener;
};

} // namespace

std::string StandInPush::Url()
{
    // The override wins over the environment, which is read anew on each call without one.
    if (!OverrideUrl().empty())
        return OverrideUrl();
    const char* url = std::getenv("ZESTREL_PUSH_URL");
    std::string text = url && std::string(url).rfind("https://", 0) == 0 ? url : "";
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

void StandInPush::SetUrl(std::string url)
{
    if (!url.empty() && url.back() != '/')
        url += '/';
    // Storing the empty text removes the override.
    OverrideUrl() = std::move(url);
}

std::string StandInPush::Installation()
{
    const json record = DeviceData::getObject(INSTALLATION_RECORD);
    // A record without a text id is treated as absent and overwritten below. A new id makes this a
    // different installation to the push service.
    if (record.is_object() && record.value("id", json()).is_string())
        return record["id"].get<std::string>();
    const std::string id = UserSecrets::RandomHex(32);
    DeviceData::setObject(INSTALLATION_RECORD, {{"id", id}});
    return id;
}

std::shared_ptr<PushServices::RemoteNotifications> StandInPush::Ios()
{
    // Tested when the service is made; the request itself reads Url again.
    return Url().empty() ? nullptr : std::make_shared<StandInIos>();
}

std::shared_ptr<PushServices::AndroidPush> StandInPush::Android()
{
    return Url().empty() ? nullptr : std::make_shared<StandInAndroid>();
}

std::shared_ptr<PushServices::KindleMessagingExtension> StandInPush::Kindle()
{
    return Url().empty() ? nullptr : std::make_shared<StandInKindle>();
}
