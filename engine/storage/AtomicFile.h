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
    // Makes `copy` hold what `original` holds now (its bytes, given), replacing `copy` in one
    // step: a second name for the same file where the file system has them (our files are
    // only ever replaced, never changed in place, so the two stay whole), else a durable write
    // of the bytes. A link is made durable by the next flush of the folder.
    static void keepCopy(const std::filesystem::path& original, const std::filesystem::path& copy,
        std::string_view bytes, bool ownerOnly = false);

    // Each write has a temporary file of its own, named after the file with a random part, so
    // that two writers never share one. One left behind by a crash is ignored by readers and
    // by later writes; whoever holds the folder alone may remove it (isTemporary tells).
    static bool isTemporary(const std::filesystem::path& name);
    static bool isTemporaryOf(const std::filesystem::path& name, const std::filesystem::path& path);

    // Removes a file durably; false when there was none.
    static bool remove(const std::filesystem::path& path);
    // Creates the folder and any missing parents, flushing each new entry.
    static void createDirectories(const std::filesystem::path& directory);
    static void syncDirectory(const std::filesystem::path& directory);
};

} // namespace engine
