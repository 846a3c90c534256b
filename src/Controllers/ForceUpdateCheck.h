#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// Reads the game server's promotions list for a forced update of this platform.
class ForceUpdateCheck {
public:
    // Whether the server's version is newer than the installed one, comparing major, minor
    // and patch in that order; a missing part reads 0. A text with a part that is no whole
    // number is no version: it is never newer.
    static bool IsNewer(const std::string& installed, const std::string& server);
    // Whether any "force update" promotion of the platform names a newer version.
    static bool AnswerForcesUpdate(const nlohmann::json& answer, const std::string& platform, const std::string& installed);
};
