#include "SocialTokenCheck.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <stdexcept>

namespace gameserver {

SocialTokenCheck::SocialTokenCheck(std::string url, std::string certificateAuthorities)
    : mCa(std::move(certificateAuthorities))
{
    static const std::regex pattern("https://([^/:]+)(:([0-9]{1,5}))?/?");
    std::smatch match;
    if (!std::regex_match(url, match, pattern))
        throw std::runtime_error("the social network's address must be https://HOST[:PORT]/, not " + url);
    mHost = match[1];
    if (match[3].matched)
        mPort = std::stoi(match[3]);
}

std::optional<std::string> SocialTokenCheck::Owner(const std::string& token) const
{
    if (token.empty() || token == "debug" || token.size() > 256)
        return std::nullopt;
    httplib::SSLClient client(mHost, mPort);
    if (!mCa.empty())
        client.set_ca_cert_path(mCa.c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(5, 0);
    const auto result = client.Get("/debug_token", httplib::Params{{"input_token", token}}, httplib::Headers{});
    if (!result || result->status != 200)
        return std::nullopt;
    const auto answer = nlohmann::json::parse(result->body, nullptr, false);
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object())
        return std::nullopt;
    const auto& data = answer["data"];
    if (!data.value("is_valid", false) || !data.value("user_id", nlohmann::json()).is_string())
        return std::nullopt;
    return data["user_id"].get<std::string>();
}

} // namespace gameserver
