#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Files below one root folder, reached by relative paths with "/" between folders. A path
// can never leave the root: absolute paths, ".." segments and NUL characters are refused
// with a StorageError. Every write is atomic and durable (AtomicFile) and creates missing
// folders on the way.
class FileStore {
public:
    explicit FileStore(std::filesystem::path root);

    // The application-storage directory and the application directory (StorageDirectories).
    static FileStore applicationStorage();
    static FileStore application();

    const std::filesystem::path& root() const { return root_; }

    // Null when there is no such file; a StorageError when it exists but cannot be read.
    std::optional<std::vector<std::uint8_t>> readFile(std::string_view path) const;
    std::optional<std::string> readText(std::string_view path) const;
    void writeFile(std::string_view path, std::span<const std::uint8_t> bytes) const;
    void writeFile(std::string_view path, std::string_view text) const;
    // False when there was no such file.
    bool deleteFile(std::string_view path) const;

    // A file or a folder.
    bool exists(std::string_view path) const;
    bool isDirectory(std::string_view path) const;
    void createDirectory(std::string_view path) const;
    // Deletes the folder with everything in it; false when there was none. The root itself
    // cannot be deleted this way.
    bool deleteDirectory(std::string_view path) const;

    // The absolute path of the file on this machine, and the same as a file:// address.
    std::string nativePath(std::string_view path) const;
    std::string fileUrl(std::string_view path) const;

    // The absolute path below the root for a relative path, after the checks above. An
    // empty path (or only "." segments) is the root itself.
    std::filesystem::path resolve(std::string_view path) const;

private:
    std::filesystem::path resolveFile(std::string_view path) const;

    std::filesystem::path root_;
};

} // namespace engine
