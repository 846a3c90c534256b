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

TokenOwner SocialTokenCheck::Owner(const std::string& token)
{
    if (token.empty() || token == "debug" || token.size() > 256)
        return {};
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = mKept.find(token);
        if (found != mKept.end() && found->second.until > now)
            return found->second.owner;
    }
    // Beyond a few questions at once the network is too slow to wait for.
    if (mAsking.fetch_add(1) >= mLimits.inFlight) {
        --mAsking;
        return {TokenOwner::Answer::UNAVAILABLE, {}};
    }
    const TokenOwner owner = Ask(token);
    --mAsking;
    if (owner.answer != TokenOwner::Answer::UNAVAILABLE) {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mKept.size() >= mLimits.kept)
            mKept.clear();
        mKept[token] = {owner, now + (owner.answer == TokenOwner::Answer::OWNER ? mLimits.ownerKept : mLimits.unknownKept)};
    }
    return owner;
}

TokenOwner SocialTokenCheck::Ask(const std::string& token) const
{
    httplib::SSLClient client(mHost, mPort);
    if (!mCa.empty())
        client.set_ca_cert_path(mCa.c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(mLimits.connect);
    client.set_read_timeout(mLimits.read);
    client.set_write_timeout(mLimits.read);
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
