/*
 * Sends a request with HTTP digest authentication and reports to either the result or the error
 * handler. load() signs with the last challenge seen, which the whole process shares along with
 * its nonce count, and sends unsigned when there is none. On a 401 with a new challenge OnAnswer
 * stores it, resets the count and calls load() again, up to MAX_RESENDS times. Final failures go
 * through ErrorPath, which may queue the request for later and leaves its status and body in
 * FailureStatus() and FailureBody().
 */
#include "Server/HTTPDigestMobile.h"

#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"
#include "Server/OfflineSync.h"
#include "Server/Server.h"
#include "engine/core/Digest.h"
#include "engine/net/HttpClient.h"

#include <cstdio>
#include <random>
#include <vector>

namespace {

std::string Md5(const std::string& text)
{
    return engine::hexDigest(text, engine::DigestKind::Md5);
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string HTTPDigestMobile::Md5Hex(const std::string& text)
{
    return Md5(text);
}

HTTPDigestMobile::HTTPDigestMobile(std::string user, std::string pass) : mUser(std::move(user)), mPass(std::move(pass)) {}

std::string& HTTPDigestMobile::StoredChallenge()
{
    static std::string challenge;
    return challenge;
}

int& HTTPDigestMobile::NonceCount()
{
    static int count = 0;
    return count;
}

// Cuts off what stands before the first "/" + REST_V; a URL without that marker comes back whole.
std::string HTTPDigestMobile::PathFromVersion(const std::string& url)
{
    const std::string marker = "/" + std::string(Server::REST_V);
    const auto at = url.find(marker);
    return at == std::string::npos ? url : url.substr(at);
}

std::string HTTPDigestMobile::BodyText() const
{
    // Null data gives an empty body, not "data=null".
    if (data.is_null())
        return {};
    return "data=" + engine::HttpRequest::urlEncode(data.dump());
}

std::map<std::string, std::string> HTTPDigestMobile::ChallengeParameters()
{
    std::string challenge = Trim(StoredChallenge());
    // The first word is the scheme and is dropped; a challenge of one word has no parameters.
    // Digest realm="game", qop="auth,auth-int" gives realm = game and qop = auth,auth-int.
    const auto blank = challenge.find(' ');
    challenge = blank == std::string::npos ? std::string() : challenge.substr(blank + 1);
    std::map<std::string, std::string> parameters;
    std::size_t at = 0;
    while (at < challenge.size()) {
        // Parts are split at a comma followed by white space, so "auth,auth-int" stays whole.
        std::size_t end = at;
        while (end < challenge.size() && !(challenge[end] == ',' && end + 1 < challenge.size() &&
                                             std::isspace(static_cast<unsigned char>(challenge[end + 1]))))
            ++end;
        const std::string part = Trim(challenge.substr(at, end - at));
        const auto equals = part.find('=');
        if (equals != std::string::npos) {
            std::string value = part.substr(equals + 1);
            std::erase(value, '"');
            // Names are stored in lower case because the lookups ask for "realm", "nonce", "qop"
            // and "opaque".
            parameters[Lower(Trim(part.substr(0, equals)))] = value;
        }
        at = end + 1;
    }
    return parameters;
}

std::string HTTPDigestMobile::AuthorizationHeader(const std::string& bodyText)
{
    if (Trim(StoredChallenge()).empty())
        return {};
    std::map<std::string, std::string> parameters = ChallengeParameters();
    // Offered both kinds, the code picks auth-int, whose hash covers the body as well. Without a
    // qop the word "default" selects the short response form below.
    std::string qop = "default";
    if (const auto found = parameters.find("qop"); found != parameters.end())
        qop = found->second == "auth,auth-int" || found->second == "auth-int,auth" ? "auth-int" : found->second;
    char nc[16];
    // OnAnswer sets the count to 0 with each new challenge, so the first use sends 00000001.
    // Digest servers can expect the count to rise with each use of a nonce, hence one count for
    // all requests.
    std::snprintf(nc, sizeof nc, "%08x", ++NonceCount());
    static std::mt19937_64 generator{std::random_device{}()};
    const std::string cnonce = Md5(std::to_string(std::uniform_real_distribution<double>(0, 1)(generator)));
    // The uri is the parsed path and query, never cut out of the URL text by the host name.
    const std::string uri = PathFromVersion(url);
    const std::string realm = parameters["realm"];
    const std::string nonce = parameters["nonce"];
    const std::string ha1 = Md5(mUser + ":" + realm + ":" + mPass);
    std::string ha2Text = method + ":" + uri;
    if (qop == "auth-int")
        ha2Text += ":" + Md5(bodyText);
    const std::string ha2 = Md5(ha2Text);
    // The server recomputes this hash from the header, so nc, cnonce, uri and qop must appear
    // there exactly as they were hashed.
    const std::string response = qop == "auth" || qop == "auth-int"
        ? Md5(ha1 + ":" + nonce + ":" + nc + ":" + cnonce + ":" + qop + ":" + ha2)
        : Md5(ha1 + ":" + nonce + ":" + ha2);
    const std::string opaque = parameters.count("opaque") ? parameters["opaque"] : std::string();
    return "Digest username=\"" + mUser + "\", realm=\"" + realm + "\", nonce=\"" + nonce + "\", uri=\"" + uri +
        "\", qop=" + qop + ", nc=" + nc + ", cnonce=\"" + cnonce + "\", response=\"" + response + "\", opaque=\"" +
        opaque + "\"";
}

void HTTPDigestMobile::load()
{
    engine::HttpRequest request;
    for (char& c : method)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    request.method = method;
    request.url = url;
    request.timeoutSeconds = TIMEOUT_SECONDS;
    request.maxBodyBytes = MAX_ANSWER_BYTES;
    if (signBody) {
        // Runs on each load(), so a resend is signed under the new nonce. It must come before
        // BodyText(), since auth-int hashes the finished body. With no challenge stored yet, realm
        // and nonce are empty.
        auto parameters = ChallengeParameters();
        signBody(data, parameters["realm"], parameters["nonce"]);
    }
    request.body = BodyText();
    request.contentType = content_type;
    // Remembered for OnAnswer, since another request may replace the shared challenge before this
    // one is answered.
    mChallengeUsed = StoredChallenge();
    const std::string authorization = AuthorizationHeader(request.body);
    if (!authorization.empty()) {
        request.addHeader("Authorization", authorization);
        request.addHeader("platform", PlatformUtility::platform());
        request.addHeader("AccessToken", access_token);
        request.addHeader("app-version", std::string(Server::APP_VERSION));
    }
    auto self = shared_from_this();
    engine::HttpClient::shared()->send(std::move(request), [self](const engine::HttpResponse& response) {
        self->OnAnswer(response);
    });
}

void HTTPDigestMobile::OnAnswer(const engine::HttpResponse& response)
{
    if (mDone)
        return;
    // Status 0 means that no HTTP answer was completed; a body is kept only for codes outside 200
    // to 299.
    mStatus = response.completed() ? response.status : 0;
    mFailureBody = response.completed() && (response.status < 200 || response.status > 299) ? response.body : std::string();
    if (!response.completed()) {
        ErrorPath();
        return;
    }
    if (response.status == 401) {
        const std::string challenge = response.header("WWW-Authenticate");
        // One resend per challenge: a refusal of the answer to this very challenge, one
        // without a challenge, or one beyond the resends allowed ends here.
        if (challenge.empty() || challenge == mChallengeUsed || mResends >= MAX_RESENDS) {
            sync_later = false;
            // Signed and still refused: the secret held here is not the account's.
            const bool signedRequest = !mChallengeUsed.empty();
            ErrorPath();
            if (signedRequest)
                GameDates::getInstance()->OnCredentialsRefused(mUser);
            return;
        }
        ++mResends;
        StoredChallenge() = challenge;
        NonceCount() = 0;
        load();
        return;
    }
    if (response.status < 200 || response.status > 299) {
        // A request refused with a 4xx code is not queued for later; a 5xx answer leaves
        // sync_later as it was.
        if (response.status >= 400 && response.status <= 499)
            sync_later = false;
        ErrorPath();
        return;
    }
    // The false argument makes a parse error give a discarded value instead of an exception.
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    // An answer that is no JSON, or JSON null, is a failure: some handler must run.
    if (answer.is_discarded() || answer.is_null()) {
        ErrorPath();
        return;
    }
    mDone = true;
    OfflineSync::ConnectionSeen();
    if (auto handler = std::move(resultHandler))
        handler(answer);
    // Dropping the unused handler also releases what it captured, such as a shared_ptr.
    errorHandler = nullptr;
}

void HTTPDigestMobile::ErrorPath()
{
    // The guard lets the error handler run once and the request be queued once.
    if (error_sent)
        return;
    error_sent = true;
    mDone = true;
    if (sync_later)
        OfflineSync::collectOfflineRequest(mUser, PathFromVersion(url), method, data);
    resultHandler = nullptr;
    // Set before the handler runs, so that it can read them; the next failure overwrites both.
    FailureStatus() = mStatus;
    FailureBody() = mFailureBody;
    if (auto handler = std::move(errorHandler))
        handler();
}

int& HTTPDigestMobile::FailureStatus()
{
    static int status = 0;
    return status;
}

std::string& HTTPDigestMobile::FailureBody()
{
    static std::string body;
    return body;
}
