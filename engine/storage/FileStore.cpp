/*
 * Turns relative paths into absolute ones below one fixed root and runs file operations on the
 * result. The path text is checked in resolve(); resolveFile() also refuses the root itself, for
 * operations that must not act on it. Writes, file deletion and folder creation go through
 * AtomicFile, while reads use a plain stream. An object holds nothing but its root, so its calls
 * need no particular order.
 */
#include "engine/storage/FileStore.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PercentEncoding.h"
#include "engine/storage/StorageDirectories.h"
#include "engine/storage/StorageError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

// A relative root is fixed against the working directory of this moment, so a later change of
// directory does not move the store.
FileStore::FileStore(fs::path root) : root_(fs::absolute(std::move(root)).lexically_normal())
{
    // lexically_normal keeps a trailing separator; drop it so that parents compare cleanly.
    if (root_.has_relative_path() && root_.filename().empty())
        root_ = root_.parent_path();
}

FileStore FileStore::applicationStorage() { return FileStore(StorageDirectories::applicationStorageDirectory()); }

FileStore FileStore::application() { return FileStore(StorageDirectories::applicationDirectory()); }

fs::path FileStore::resolve(std::string_view path) const
{
    // Cut at the NUL because what() is read as a C string, which would end there and lose the rest
    // of the message.
    const std::string shown(path.substr(0, path.find('\0')));
    if (path.find('\0') != std::string_view::npos)
        throw StorageError("Refused path with a NUL character: \"" + shown + "\"");
    if (!path.empty() && path.front() == '/')
        throw StorageError("Refused absolute path \"" + shown + "\": paths are relative to " + root_.string());
    fs::path result = root_;
    size_t start = 0;
    // With <= a trailing "/" or an empty path gives one last empty segment, which is skipped. For
    // "a/b" start goes 0, 2, 4 and the loop ends as 4 > 3. "a//./b" comes out as root/a/b.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        // Refused wherever it stands, so "a/../b" fails too although it would end up inside the
        // root.
        if (segment == "..")
            throw StorageError("Refused path \"" + shown + "\": \"..\" would leave " + root_.string());
        if (!segment.empty() && segment != ".")
            result /= std::string(segment);
        start = end + 1;
    }
    return result;
}

fs::path FileStore::resolveFile(std::string_view path) const
{
    // resolve() only ever appends, so a result equal to the root means the path had no real
    // segment, as in "" or "./".
    fs::path resolved = resolve(path);
    if (resolved == root_)
        throw StorageError("Refused path \"" + std::string(path) + "\": it names the storage root, not a file");
    return resolved;
}

std::optional<std::vector<std::uint8_t>> FileStore::readFile(std::string_view path) const
{
    const fs::path file = resolveFile(path);
    std::error_code error;
    // status() follows links, so a link whose target is gone counts as no file.
    const auto status = fs::status(file, error);
    if (!fs::exists(status))
        return std::nullopt;
    // Checked before opening, since on Linux a folder can be opened for reading and would fail
    // only later, with a less clear message.
    if (fs::is_directory(status))
        throw StorageError("Cannot read " + file.string() + ": it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw StorageError("Cannot open " + file.string() + ": " + std::strerror(errno));
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw StorageError("Cannot read " + file.string());
    return bytes;
}

std::optional<std::string> FileStore::readText(std::string_view path) const
{
    auto bytes = readFile(path);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void FileStore::writeFile(std::string_view path, std::span<const std::uint8_t> bytes) const
{
    const fs::path file = resolveFile(path);
    AtomicFile::createDirectories(file.parent_path());
    AtomicFile::write(file, bytes);
}

void FileStore::writeFile(std::string_view path, std::string_view text) const
{
    writeFile(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileStore::deleteFile(std::string_view path) const { return AtomicFile::remove(resolveFile(path)); }

bool FileStore::exists(std::string_view path) const
{
    // The error_code form keeps a failed look-up from throwing; a refused path still throws from
    // resolve().
    std::error_code error;
    return fs::exists(resolve(path), error);
}

bool FileStore::isDirectory(std::string_view path) const
{
    std::error_code error;
    return fs::is_directory(resolve(path), error);
}

void FileStore::createDirectory(std::string_view path) const { AtomicFile::createDirectories(resolve(path)); }

bool FileStore::deleteDirectory(std::string_view path) const
{
    const fs::path folder = resolveFile(path);
    std::error_code error;
    // Looks at the name itself without following a link, so a link to a folder is refused below
    // and its target is left alone.
    const auto status = fs::symlink_status(folder, error);
    if (!fs::exists(status))
        return false;
    if (!fs::is_directory(status))
        throw StorageError("Cannot delete the folder " + folder.string() + ": not a folder");
    // Not all or nothing: when this fails partway, some of the contents may already be gone.
    fs::remove_all(folder, error);
    if (error)
        throw StorageError("Cannot delete the folder " + folder.string() + ": " + error.message());
    // The removal changes the parent's list of entries, so the parent is the folder to sync.
    AtomicFile::syncDirectory(folder.parent_path());
    return true;
}

std::string FileStore::nativePath(std::string_view path) const { return resolve(path).string(); }

std::string FileStore::fileUrl(std::string_view path) const
{
    return "file://" + percentEncode(resolve(path).string(), "/.~");
}

} // namespace engine
