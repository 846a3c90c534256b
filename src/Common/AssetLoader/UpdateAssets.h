#pragma once

#include <string>

// Downloaded asset updates: a file "Assets/" + P in application storage replaces the
// packaged file P. The installed update is remembered with the application version it
// was made for; overrides of another version are deleted before the first lookup.
class UpdateAssets {
public:
    UpdateAssets() = delete;

    static constexpr const char* ASSETS_FOLDER = "Assets";
    static constexpr const char* UPDATE_ID_RECORD = "updateId";

    // The override as a file URL (Android, Kindle, iOS) or a native path (elsewhere) when it
    // exists, else the path unchanged.
    static std::string getAssetUrl(const std::string& path);
    // A local path for what getAssetUrl returned: file URLs become native paths, relative
    // paths are taken below the packaged asset tree.
    static std::string LocalPathOf(const std::string& url);

    // Deletes the overrides when the installed-update record is missing or names another
    // application version. Runs once per run, before the first lookup.
    static void CheckInstalledVersion();
    // The running application version, "" when the descriptor cannot be read.
    static std::string RunningVersion();
    // Tests: check the installed version again at the next lookup.
    static void ResetForTests();

private:
    static bool sVersionChecked;
};
