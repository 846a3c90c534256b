#pragma once

#include <optional>
#include <string>

namespace gameserver {

// Asks the social network whose access token a token is: the social id, or none when the
// network does not know it (or cannot be asked). The placeholder "debug" is never one.
class SocialTokenCheck {
public:
    SocialTokenCheck(std::string url, std::string certificateAuthorities);
    std::optional<std::string> Owner(const std::string& token) const;

private:
    std::string mHost;
    int mPort = 443;
    std::string mCa;
};

} // namespace gameserver
