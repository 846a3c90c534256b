#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gameserver {

// What the social network says of an access token.
struct TokenOwner {
    enum class Answer { OWNER, UNKNOWN, UNAVAILABLE };
    Answer answer = Answer::UNKNOWN;
    std::string id; // the social id, for OWNER
};

// Asks the social network whose access token a token is. The question is asked outside any
// storage transaction, with short time-outs and only a few at once, so a slow or flooded
// network costs the asking registration a refusal (UNAVAILABLE) and nobody else anything.
// Answers are kept a while: a player's devices register with the same token again and again.
// The placeholder "debug" is never a token.
class SocialTokenCheck {
public:
    struct Limits {
        std::chrono::milliseconds connect{1000};
        std::chrono::milliseconds read{2000};
        int inFlight = 8;
        std::chrono::seconds ownerKept{300};
        std::chrono::seconds unknownKept{30};
        std::size_t kept = 10000;
    };

    SocialTokenCheck(std::string url, std::string certificateAuthorities);
    SocialTokenCheck(std::string url, std::string certificateAuthorities, Limits limits);
    TokenOwner Owner(const std::string& token);

private:
    TokenOwner Ask(const std::string& token) const;

    std::string mHost;
    int mPort = 443;
    std::string mCa;
    Limits mLimits;
    std::atomic<int> mAsking{0};
    struct Kept {
        TokenOwner owner;
        std::chrono::steady_clock::time_point until;
    };
    std::mutex mMutex;
    std::unordered_map<std::string, Kept> mKept;
};

} // namespace gameserver
