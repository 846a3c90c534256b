#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// Reads the game server's promotions list for a forced update of this platform.
class ForceUpdateCheck {
public:
    // Whether the server's version is newer than the installed one, comparing major, minor
    // and patch in that order; a part that is missing or no number reads 0.
    static bool IsNewer(const std::string& installed, const std::string& server);
    // Whether any "force update" promotion of the platform names a newer version.
    static bool AnswerForcesUpdate(const nlohmann::json& answer, const std::string& platform, const std::string& installed);
};
