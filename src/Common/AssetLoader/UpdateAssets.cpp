/*
 * Decides for an asset path whether a downloaded override or the packaged file is used. The first
 * getAssetUrl on a mobile build runs CheckInstalledVersion, which deletes the whole override
 * folder unless the stored record names the running version. LocalPathOf turns the answer back
 * into a native path.
 */
#include "Common/AssetLoader/UpdateAssets.h"

#include "Common/Resources/ResourceManager.h"
#include "Controllers/PlatformUtility.h"
#include "ZestrelGame.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationDescriptor.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/storage/FileStore.h"

#include <filesystem>

bool UpdateAssets::sVersionChecked = false;

std::string UpdateAssets::RunningVersion()
{
    try {
        return engine::ApplicationDescriptor::current().version();
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("UpdateAssets: ") + error.what());
        return {};
    }
}

void UpdateAssets::ResetForTests()
{
    sVersionChecked = false;
}

void UpdateAssets::CheckInstalledVersion()
{
    // Set before the work, so a check that fails is logged once and not repeated at each lookup.
    sVersionChecked = true;
    try {
        const engine::FileStore storage = engine::FileStore::applicationStorage();
        if (!storage.exists(ASSETS_FOLDER))
            return;
        const auto record = engine::DeviceRecords::forApplication().read(UPDATE_ID_RECORD);
        const std::string version = record && record->is_object() ? record->value("app_version", std::string()) : "";
        // The empty test matters because a missing record and an unreadable running version both
        // give an empty string and would otherwise pass as equal.
        if (!version.empty() && version == RunningVersion())
            return;
        engine::Log::info("UpdateAssets: overrides made for version \"" + version + "\" are deleted");
        storage.deleteDirectory(ASSETS_FOLDER);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("UpdateAssets: cannot check the installed update: ") + error.what());
    }
}

std::string UpdateAssets::getAssetUrl(const std::string& path)
{
    // The web variant keeps no overrides.
    if (!ZestrelGame::IsMobile())
        return path;
    if (!sVersionChecked)
        CheckInstalledVersion();
    try {
        const engine::FileStore storage = engine::FileStore::applicationStorage();
        const std::string override = std::string(ASSETS_FOLDER) + "/" + path;
        // A folder at that path does not count as an override.
        if (!storage.exists(override) || storage.isDirectory(override))
            return path;
        if (PlatformUtility::isAndroid() || PlatformUtility::isKindleFire() || PlatformUtility::isIOS())
            return storage.fileUrl(override);
        return storage.nativePath(override);
    } catch (const std::exception&) {
        // A path the storage refuses has no override.
        return path;
    }
}

std::string UpdateAssets::LocalPathOf(const std::string& url)
{
    std::string path = url;
    if (path.rfind("file://", 0) == 0) {
        path = path.substr(7);
        std::string decoded;
        for (std::size_t i = 0; i < path.size(); ++i) {
            // With the prefix cut off, /a%20b becomes /a b. A percent sign without two characters
            // after it is copied as it stands.
            if (path[i] == '%' && i + 2 < path.size()) {
                decoded.push_back(static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                decoded.push_back(path[i]);
            }
        }
        return decoded;
    }
    // Absolute paths, such as the native override path from getAssetUrl, need no root in front.
    if (std::filesystem::path(path).is_absolute())
        return path;
    return (std::filesystem::path(ResourceManager::AssetRoot()) / path).string();
}
