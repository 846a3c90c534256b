#pragma once

#include "Server/IHttpDigest.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
struct HttpResponse;
}

// The request object: sends, answers the digest challenge itself, and hands a failed write
// to the offline queue when asked to. Exactly one handler runs for every request.
class HTTPDigestMobile : public IHttpDigest, public std::enable_shared_from_this<HTTPDigestMobile> {
public:
    static constexpr double TIMEOUT_SECONDS = 10.0;
    // A server that keeps refusing must not make a request loop.
    static constexpr int MAX_RESENDS = 2;
    // The largest answer the protocol has (a friends' high-score list) fits well within this.
    static constexpr std::size_t MAX_ANSWER_BYTES = std::size_t{4} << 20;

    HTTPDigestMobile(std::string user, std::string pass);
    void load() override;

    // The digest header for this request under the stored challenge (empty without one).
    std::string AuthorizationHeader(const std::string& bodyText);
    // The URL from the "/" before the protocol version on, query included.
    static std::string PathFromVersion(const std::string& url);

    static std::string Md5Hex(const std::string& text);
    // Parameters of the stored challenge, names lower-cased, quotes removed.
    static std::map<std::string, std::string> ChallengeParameters();

    // Called before each attempt, for a body that must prove something under the nonce.
    std::function<void(nlohmann::json& body, const std::string& realm, const std::string& nonce)> signBody;

    // Shared by every request of the run.
    static std::string& StoredChallenge();
    static int& NonceCount();
    // The HTTP status of the failure whose error handler is running (0: no answer came).
    static int& FailureStatus();
    // The answer body of that failure (empty when no answer came).
    static std::string& FailureBody();

private:
    void OnAnswer(const engine::HttpResponse& response);
    void ErrorPath();
    std::string BodyText() const;

    std::string mUser;
    std::string mPass;
    bool error_sent = false;
    bool mDone = false;
    int mResends = 0;
    int mStatus = 0;
    std::string mFailureBody;
    std::string mChallengeUsed;
};
