#pragma once

#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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
    bool unending = false; // the network's pages went on past what one lookup reads
};

// Asks the social network whose access token a token is. The question is asked outside any
// storage transaction, with short time-outs and only a few at once, a share of them per
// client address, so a slow or flooded network costs the asking request a refusal
// (UNAVAILABLE) and nobody else anything.
// Answers are kept a while: a player's devices register with the same token again and again.
// Tokens the network did not know are kept apart, so a flood of them never pushes out an
// owner. The placeholder "debug" is never a token.
class SocialTokenCheck {
public:
    struct Limits {
        std::chrono::milliseconds connect{1000};
        std::chrono::milliseconds read{2000};
        int inFlight = 8;
        int inFlightPerAddress = 2;
        std::chrono::seconds ownerKept{300};
        std::chrono::seconds unknownKept{30};
        std::size_t kept = 10000;
        // One lookup of friends as a whole: its pages and its time.
        int friendPages = 1000;
        std::chrono::milliseconds friendsLookup{10000};
    };

    SocialTokenCheck(std::string url, std::string certificateAuthorities);
    SocialTokenCheck(std::string url, std::string certificateAuthorities, Limits limits);
    // address: the client's, whose share of the questions this one takes.
    TokenOwner Owner(const std::string& token, const std::string& address = "");
    // The friends who play of the token's owner, read a page at a time up to a bound.
    TokenFriends Friends(const std::string& token, const std::string& address = "");

    static constexpr std::size_t MOST_FRIENDS = 25000;
    // The longest token the network is asked about.
    static constexpr std::size_t MOST_TOKEN_BYTES = 256;

private:
    // Answers per token until their time is up, the oldest dropped first past a bound;
    // owners and unknown tokens each have a bound of their own.
    template <class Value>
    class Kept {
    public:
        std::optional<Value> Find(const std::string& token, std::chrono::steady_clock::time_point now) const;
        void Keep(const std::string& token, Value value, std::chrono::steady_clock::time_point until, bool owner,
            std::size_t most);

    private:
        struct Entry {
            Value value;
            std::chrono::steady_clock::time_point until;
            bool owner;
            std::list<std::string>::iterator place;
        };
        std::unordered_map<std::string, Entry> mEntries;
        std::list<std::string> mOwners, mUnknown; // oldest first
    };

    TokenOwner Ask(const std::string& token) const;
    TokenFriends AskFriends(const std::string& token) const;
    std::unique_ptr<httplib::SSLClient> Client() const;
    // One question's slot, its address's share among them, given back however it ends.
    class Slot {
    public:
        Slot(SocialTokenCheck& check, const std::string& address);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        explicit operator bool() const { return mTaken; }

    private:
        SocialTokenCheck& mCheck;
        const std::string& mAddress;
        bool mTaken;
    };
    bool TakeSlot(const std::string& address);
    void GiveSlot(const std::string& address);
    // The answer kept for the token, or the network's, asked when only a few questions are out.
    template <class Value, class Question>
    Value Cached(Kept<Value>& kept, std::size_t most, std::chrono::seconds keep, const std::string& token,
        const std::string& address, Question ask);

    std::string mHost;
    int mPort = 443;
    std::string mCa;
    Limits mLimits;
    std::mutex mMutex;
    int mAsking = 0;
    std::map<std::string, int> mAskingFrom;
    Kept<TokenOwner> mKept;
    Kept<TokenFriends> mKeptFriends;
};

} // namespace gameserver
