/*
 * Works out the two base directories anew on each call: a directory set by the program comes
 * first, then, for storage, the environment, then the user's home. The overrides are process-wide,
 * so a FileStore built before a change keeps its old root.
 */
#include "engine/storage/StorageDirectories.h"

#include "engine/storage/StorageError.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Empty means that nothing is set, which is why the setters store an empty path unchanged.
fs::path& applicationOverride()
{
    static fs::path path;
    return path;
}

fs::path& storageOverride()
{
    static fs::path path;
    return path;
}

// An environment variable that holds an absolute path (the XDG rule: relative ones are ignored).
fs::path absoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (!value || !*value)
        return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

fs::path homeDirectory()
{
    fs::path home = absoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    // Covers a process started without HOME, using the user database's entry for the real user id.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    throw StorageError("No home directory for the application storage (set HOME or XDG_DATA_HOME)");
}

} // namespace

fs::path StorageDirectories::applicationDirectory()
{
    if (!applicationOverride().empty())
        return applicationOverride();
    return fs::path(ZESTREL_ASSET_DIR);
}

void StorageDirectories::setApplicationDirectory(fs::path directory)
{
    applicationOverride() = directory.empty() ? fs::path() : fs::absolute(directory);
}

fs::path StorageDirectories::applicationStorageDirectory()
{
    if (!storageOverride().empty())
        return storageOverride();
    // Used exactly as given, whereas XDG_DATA_HOME gets a subfolder: "/data" becomes
    // "/data/zestrel".
    if (fs::path explicitPath = absoluteFromEnvironment("ZESTREL_STORAGE_DIR"); !explicitPath.empty())
        return explicitPath;
    if (fs::path dataHome = absoluteFromEnvironment("XDG_DATA_HOME"); !dataHome.empty())
        return dataHome / "zestrel";
    return homeDirectory() / ".local" / "share" / "zestrel";
}

void StorageDirectories::setApplicationStorageDirectory(fs::path directory)
{
    storageOverride() = directory.empty() ? fs::path() : fs::absolute(directory);
}

} // namespace engine
