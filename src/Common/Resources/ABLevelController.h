#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LevelsXMLResources;

// Downloads one newer level document. Only https addresses are fetched.
class ABLevelLoader : public std::enable_shared_from_this<ABLevelLoader> {
public:
    using Done = std::function<void(int level_number, const std::string& bytes)>;
    ABLevelLoader(int level_number, std::string address, Done file_loaded_callback);
    void Start();
    // The address fetched: always https.
    std::string Address() const { return "https://" + mAddress; }
    int level_number;

private:
    std::string mAddress;
    Done mDone;
};

// Replaces levels whose version on the game server is newer than the stored one. Nothing
// creates it at start-up.
class ABLevelController : public std::enable_shared_from_this<ABLevelController> {
public:
    // The game server's get: resource, query parameters, and the JSON answer.
    using ServerGet = std::function<void(const std::string& resource, const std::map<std::string, std::string>& query,
        std::function<void(const nlohmann::json& answer)> onResult)>;

    explicit ABLevelController(std::shared_ptr<LevelsXMLResources> levels) : mLevels(std::move(levels)) {}
    // Asks for "level-versions" with the platform, the audience and the build id.
    void load(const ServerGet& server, const std::string& userId);
    // Starts a loader for each listed level whose version is newer; returns the addresses.
    std::vector<std::string> OnLevelVersions(const nlohmann::json& answer);

private:
    std::shared_ptr<LevelsXMLResources> mLevels;
};
