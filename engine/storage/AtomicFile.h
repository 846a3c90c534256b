#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

// Writes that survive a crash or power loss whole or not at all: the bytes go to a
// temporary file in the same folder, are flushed to the disk, renamed over the old file,
// and the folder itself is flushed. A reader sees the old content or the new, never a
// half-written or empty file. Failures throw StorageError.
class AtomicFile {
public:
    // ownerOnly: the file is readable by its owner alone (for secrets).
    static void write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool ownerOnly = false);
    static void write(const std::filesystem::path& path, std::string_view text, bool ownerOnly = false);
    // The temporary file a write of `path` uses. Left behind by a crash, it is ignored by
    // readers and replaced by the next write.
    static std::filesystem::path temporaryPath(const std::filesystem::path& path);

    // Removes a file durably; false when there was none.
    static bool remove(const std::filesystem::path& path);
    // Creates the folder and any missing parents, flushing each new entry.
    static void createDirectories(const std::filesystem::path& directory);
    static void syncDirectory(const std::filesystem::path& directory);
};

} // namespace engine
