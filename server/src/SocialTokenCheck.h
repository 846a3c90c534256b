#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace httplib {
class SSLClient;
}

namespace gameserver {

// What the social network says of an access token.
struct TokenOwner {
    enum class Answer { OWNER, UNKNOWN, UNAVAILABLE };
    Answer answer = Answer::UNKNOWN;
    std::string id; // the social id, for OWNER
};

// Whose friends who play a token's owner has, as the network lists them.
struct TokenFriends {
    TokenOwner owner;
    std::vector<std::string> ids;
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
    // The friends who play of the token's owner, read a page at a time up to a bound.
    TokenFriends Friends(const std::string& token);

    static constexpr std::size_t MOST_FRIENDS = 25000;

private:
    TokenOwner Ask(const std::string& token) const;
    TokenFriends AskFriends(const std::string& token) const;
    std::unique_ptr<httplib::SSLClient> Client() const;
    template <class Value>
    using Kept = std::unordered_map<std::string, std::pair<Value, std::chrono::steady_clock::time_point>>;
    // The answer kept for the token, or the network's, asked when only a few questions are out.
    template <class Value, class Question>
    Value Cached(Kept<Value>& kept, std::size_t most, std::chrono::seconds keep, const std::string& token, Question ask);

    std::string mHost;
    int mPort = 443;
    std::string mCa;
    Limits mLimits;
    std::atomic<int> mAsking{0};
    std::mutex mMutex;
    Kept<TokenOwner> mKept;
    Kept<TokenFriends> mKeptFriends;
};

} // namespace gameserver
