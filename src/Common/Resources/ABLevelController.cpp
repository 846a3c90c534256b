/*
 * Asks the game server which level versions it holds and swaps in those newer than the stored
 * ones. The request goes out with platform, audience and build id; its answer is walked entry by
 * entry, and each newer level gets its own loader, which hands the downloaded bytes to the level
 * table. Pending callbacks hold the controller and the table weakly but the loader strongly, so
 * only the loader is sure to outlive its request.
 */
#include "Common/Resources/ABLevelController.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/Resources/LevelsXMLResources.h"
#include "Controllers/PlatformUtility.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DeviceRecords.h"

#include <nlohmann/json.hpp>

ABLevelLoader::ABLevelLoader(int level, std::string address, Done done)
    : level_number(level)
    , mAddress(std::move(address))
    , mDone(std::move(done))
{
}

// The loader must already be owned by a shared_ptr, as shared_from_this throws otherwise.
void ABLevelLoader::Start()
{
    // Level files change what the game plays: never over a plain connection.
    engine::HttpRequest request;
    request.url = Address();
    // The loader lives until its answer arrives.
    auto loader = shared_from_this();
    engine::HttpClient::shared()->send(std::move(request), [loader](const engine::HttpResponse& response) {
        if (!response.ok() || !loader->mDone)
            return; // a failed download is dropped; the level keeps its document
        loader->mDone(loader->level_number, response.body);
    });
}

void ABLevelController::load(const ServerGet& server, const std::string& userId)
{
    std::string audience = "Not available";
    // A missing record or field leaves the default audience in place: the assignment happens only
    // once the whole lookup has succeeded.
    try {
        if (const auto record = engine::DeviceRecords::forApplication().read("userInfoSharedObject" + userId))
            audience = record->at("properties").at("audienceTag").get<std::string>();
    } catch (const std::exception&) {
    }
    // A controller released before the answer comes is not kept alive for it; the answer is then
    // dropped.
    std::weak_ptr<ABLevelController> self = weak_from_this();
    server("level-versions",
        {{"platform", PlatformUtility::platform()}, {"audience", audience}, {"build_id", UpdateAssets::RunningVersion()}},
        [self](const nlohmann::json& answer) {
            if (const auto controller = self.lock())
                controller->OnLevelVersions(answer);
        });
}

std::vector<std::string> ABLevelController::OnLevelVersions(const nlohmann::json& answer)
{
    std::vector<std::string> started;
    if (!answer.is_object() || !answer.contains("properties") || !answer["properties"].is_array())
        return started;
    for (const auto& item : answer["properties"]) {
        try {
            const auto& properties = item.at("properties");
            // Numbers may arrive as 12 or as "12". Text that is no number makes stoi throw, which
            // skips just this entry.
            const auto number = [](const nlohmann::json& value) {
                return value.is_string() ? std::stoi(value.get<std::string>()) : value.get<int>();
            };
            const int level = number(properties.at("level_id"));
            const int version = number(properties.at("version"));
            if (version <= mLevels->GetLevelVersion(level))
                continue;
            std::string file = properties.at("file").get<std::string>();
            // The address is taken without its scheme; https is put in front.
            if (const auto scheme = file.find("://"); scheme != std::string::npos)
                file = file.substr(scheme + 3);
            std::weak_ptr<LevelsXMLResources> levels = mLevels;
            auto loader = std::make_shared<ABLevelLoader>(level, file, [levels](int number, const std::string& bytes) {
                if (const auto table = levels.lock())
                    table->SetNewLevel(bytes, number);
            });
            loader->Start();
            started.push_back(loader->Address());
        } catch (const std::exception& error) {
            engine::Log::warning(std::string("ABLevelController: skipped a malformed entry: ") + error.what());
        }
    }
    return started;
}
