#include "SocialTokenCheck.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <stdexcept>

namespace gameserver {

SocialTokenCheck::SocialTokenCheck(std::string url, std::string certificateAuthorities)
    : SocialTokenCheck(std::move(url), std::move(certificateAuthorities), Limits{})
{
}

SocialTokenCheck::SocialTokenCheck(std::string url, std::string certificateAuthorities, Limits limits)
    : mCa(std::move(certificateAuthorities)), mLimits(limits)
{
    static const std::regex pattern("https://([^/:]+)(:([0-9]{1,5}))?/?");
    std::smatch match;
    if (!std::regex_match(url, match, pattern))
        throw std::runtime_error("the social network's address must be https://HOST[:PORT]/, not " + url);
    mHost = match[1];
    if (match[3].matched)
        mPort = std::stoi(match[3]);
}

namespace {

TokenOwner& OwnerOf(TokenOwner& owner) { return owner; }
TokenOwner& OwnerOf(TokenFriends& friends) { return friends.owner; }

} // namespace

template <class Value, class Question>
Value SocialTokenCheck::Cached(Kept<Value>& kept, std::size_t most, std::chrono::seconds keep, const std::string& token,
    Question ask)
{
    if (token.empty() || token == "debug" || token.size() > 256)
        return {};
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = kept.find(token);
        if (found != kept.end() && found->second.second > now)
            return found->second.first;
    }
    // Beyond a few questions at once the network is too slow to wait for.
    if (mAsking.fetch_add(1) >= mLimits.inFlight) {
        --mAsking;
        Value unavailable{};
        OwnerOf(unavailable).answer = TokenOwner::Answer::UNAVAILABLE;
        return unavailable;
    }
    Value value = ask(token);
    --mAsking;
    const TokenOwner& owner = OwnerOf(value);
    if (owner.answer != TokenOwner::Answer::UNAVAILABLE) {
        std::lock_guard<std::mutex> lock(mMutex);
        if (kept.size() >= most)
            kept.clear();
        kept[token] = {value, now + (owner.answer == TokenOwner::Answer::OWNER ? keep : mLimits.unknownKept)};
    }
    return value;
}

TokenOwner SocialTokenCheck::Owner(const std::string& token)
{
    return Cached(mKept, mLimits.kept, mLimits.ownerKept, token, [this](const std::string& t) { return Ask(t); });
}

TokenFriends SocialTokenCheck::Friends(const std::string& token)
{
    // Friend lists change: kept only for the few writes of one start of the game.
    return Cached(mKeptFriends, mLimits.kept / 10, mLimits.unknownKept, token,
        [this](const std::string& t) { return AskFriends(t); });
}

std::unique_ptr<httplib::SSLClient> SocialTokenCheck::Client() const
{
    auto client = std::make_unique<httplib::SSLClient>(mHost, mPort);
    if (!mCa.empty())
        client->set_ca_cert_path(mCa.c_str());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(mLimits.connect);
    client->set_read_timeout(mLimits.read);
    client->set_write_timeout(mLimits.read);
    return client;
}

TokenFriends SocialTokenCheck::AskFriends(const std::string& token) const
{
    const auto connection = Client();
    httplib::SSLClient& client = *connection;
    TokenFriends friends;
    std::string path = "me";
    while (!path.empty() && friends.ids.size() < MOST_FRIENDS) {
        const nlohmann::json query = {{"path", path}, {"params", {{"access_token", token}}}};
        const auto result = client.Post("/graph", query.dump(), "application/json");
        if (!result || result->status >= 500)
            return {{TokenOwner::Answer::UNAVAILABLE, {}}, {}};
        if (result->status != 200)
            return {};
        const auto answer = nlohmann::json::parse(result->body, nullptr, false);
        // The first answer is the player himself with his first page of friends.
        const nlohmann::json* page = &answer;
        if (path == "me") {
            if (!answer.is_object() || !answer.contains("id") || !answer["id"].is_string() || !answer.contains("friends"))
                return {};
            friends.owner = {TokenOwner::Answer::OWNER, answer["id"].get<std::string>()};
            page = &answer["friends"];
        }
        if (!page->is_object() || !page->contains("data") || !(*page)["data"].is_array())
            return {};
        for (const auto& entry : (*page)["data"])
            if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
                friends.ids.push_back(entry["id"].get<std::string>());
        const auto paging = page->find("paging");
        path = paging != page->end() && paging->is_object() && paging->contains("next") && (*paging)["next"].is_string()
            ? (*paging)["next"].get<std::string>()
            : std::string();
    }
    return friends;
}

TokenOwner SocialTokenCheck::Ask(const std::string& token) const
{
    const auto connection = Client();
    httplib::SSLClient& client = *connection;
    const auto result = client.Get("/debug_token", httplib::Params{{"input_token", token}}, httplib::Headers{});
    if (!result || result->status >= 500)
        return {TokenOwner::Answer::UNAVAILABLE, {}};
    if (result->status != 200)
        return {};
    const auto answer = nlohmann::json::parse(result->body, nullptr, false);
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object())
        return {};
    const auto& data = answer["data"];
    if (!data.value("is_valid", false) || !data.value("user_id", nlohmann::json()).is_string())
        return {};
    return {TokenOwner::Answer::OWNER, data["user_id"].get<std::string>()};
}

} // namespace gameserver
