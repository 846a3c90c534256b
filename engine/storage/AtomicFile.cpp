/*
 * Replaces, copies and deletes files so that new content appears under its final name in one step.
 * write() fills a fresh temporary file beside the target and renames it into place; keepCopy()
 * tries a hard link first and falls back to write(). Names come from newTemporaryPath(), and
 * isTemporary() and isTemporaryOf() recognise the same pattern, so the three must change together.
 * syncDirectory() makes renames and deletions durable, since those change the folder and not the
 * file.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/storage/FileCalls.h"
#include "engine/storage/StorageError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what, const fs::path& path, int error)
{
    throw StorageError(what + " " + path.string() + ": " + std::strerror(error));
}

// Closes on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            FileCalls::current().close(fd);
    }
    // Gives up the number so that the destructor does not close it again; by then it could already
    // stand for another open file.
    int release()
    {
        int result = fd;
        fd = -1;
        return result;
    }
};

constexpr const char* TEMPORARY = ".tmp";
constexpr int RANDOM_DIGITS = 12;
// Tries before a write gives up on finding a free temporary name (a collision is already rare).
constexpr int NAME_TRIES = 16;

std::string randomPart()
{
    // Seeded once per process. The process id goes into the high 32 bits, so two processes differ
    // even if random_device gives them the same value.
    static std::mt19937_64 generator{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    static const char digits[] = "0123456789abcdef";
    std::string part;
    std::uint64_t bits = generator();
    // Each digit takes the lowest 4 bits, so 12 digits use 48 of the 64.
    for (int i = 0; i < RANDOM_DIGITS; ++i, bits >>= 4)
        part += digits[bits & 15];
    return part;
}

fs::path newTemporaryPath(const fs::path& path)
{
    // "data/save.json" becomes "data/.save.json.tmp-" and 12 digits. It stays in the same folder
    // because a rename cannot cross file systems.
    return path.parent_path() / ("." + path.filename().string() + TEMPORARY + "-" + randomPart());
}

// The errors of a file system that has no hard links, or none between these two names.
bool noLinksHere(int error)
{
    // EMLINK means the file already has as many names as the file system allows. In keepCopy()
    // each of these errors leads to writing the bytes instead of another try.
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV
        || error == EMLINK;
}

} // namespace

bool AtomicFile::isTemporary(const fs::path& name)
{
    const std::string file = name.filename().string();
    if (file.size() < 2 || file[0] != '.')
        return false;
    // The one fixed name that earlier versions used, and the names with a random part.
    if (file.ends_with(TEMPORARY))
        return true;
    const std::string marker = std::string(TEMPORARY) + "-";
    // The shortest possible name has 19 characters: the dot, one character of the file's name,
    // ".tmp-" and 12 digits. This also keeps the subtractions below from going under zero.
    if (file.size() < marker.size() + RANDOM_DIGITS + 2)
        return false;
    // For ".save.json.tmp-0123456789ab", 27 characters long, the digits start at 15 and the marker
    // is compared at 10.
    const size_t random = file.size() - RANDOM_DIGITS;
    return file.compare(random - marker.size(), marker.size(), marker) == 0
        && file.find_first_not_of("0123456789abcdef", random) == std::string::npos;
}

bool AtomicFile::isTemporaryOf(const fs::path& name, const fs::path& path)
{
    const std::string prefix = "." + path.filename().string() + TEMPORARY;
    const std::string file = name.filename().string();
    // The length check matters: ".a.tmp-b.tmp-" with 12 digits starts with the prefix for "a", yet
    // belongs to "a.tmp-b".
    return isTemporary(name) && file.starts_with(prefix)
        && (file.size() == prefix.size() || file.size() == prefix.size() + 1 + RANDOM_DIGITS);
}

void AtomicFile::write(const fs::path& path, std::string_view text, bool ownerOnly)
{
    write(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), ownerOnly);
}

void AtomicFile::write(const fs::path& path, std::span<const std::uint8_t> bytes, bool ownerOnly)
{
    FileCalls& calls = FileCalls::current();
    fs::path temporary;
    Descriptor file;
    // A name of its own, made here and nowhere else: never a leftover, a link or another
    // writer's file.
    for (int tries = 0; file.fd < 0; ++tries) {
        temporary = newTemporaryPath(path);
        file.fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
            ownerOnly ? 0600 : 0644);
        // Only a taken name is worth another try; anything else, such as a missing folder, fails
        // at once.
        if (file.fd < 0 && (errno != EEXIST || tries + 1 >= NAME_TRIES))
            fail("Cannot create", temporary, errno);
    }
    try {
        size_t written = 0;
        while (written < bytes.size()) {
            // One call may take only part of the bytes, so the loop goes on from where it stopped.
            const ssize_t n = calls.write(file.fd, bytes.data() + written, bytes.size() - written);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail("Cannot write", temporary, errno);
            }
            written += static_cast<size_t>(n);
        }
        // The flush must come before the rename, or a power loss could leave the final name on a
        // file whose bytes never reached the disk.
        if (calls.fsync(file.fd) != 0)
            fail("Cannot flush", temporary, errno);
        // Closed by hand because the destructor would drop the error; released first so that a
        // failure here does not lead to a second close.
        if (calls.close(file.release()) != 0)
            fail("Cannot close", temporary, errno);
        if (calls.rename(temporary.c_str(), path.c_str()) != 0)
            fail("Cannot replace", path, errno);
    } catch (...) {
        calls.unlink(temporary.c_str());
        throw;
    }
    // Outside the try, as the temporary name is used up by now. If this throws, the new content is
    // already in place and only its durability is unconfirmed.
    syncDirectory(path.parent_path());
}

void AtomicFile::keepCopy(const fs::path& original, const fs::path& copy, std::string_view bytes, bool ownerOnly)
{
    FileCalls& calls = FileCalls::current();
    for (int tries = 0;; ++tries) {
        const fs::path temporary = newTemporaryPath(copy);
        // link() refuses a name that exists, so the link gets a temporary name first and the
        // rename then replaces the old copy.
        if (calls.link(original.c_str(), temporary.c_str()) == 0) {
            if (calls.rename(temporary.c_str(), copy.c_str()) != 0) {
                // Saved because unlink() may change errno.
                const int error = errno;
                calls.unlink(temporary.c_str());
                fail("Cannot replace", copy, error);
            }
            return;
        }
        if (noLinksHere(errno))
            break;
        if (errno != EEXIST || tries + 1 >= NAME_TRIES)
            fail("Cannot link " + original.string() + " as", temporary, errno);
    }
    // Only here does ownerOnly count: a link shares the original's permissions.
    write(copy, bytes, ownerOnly);
}

bool AtomicFile::remove(const fs::path& path)
{
    if (FileCalls::current().unlink(path.c_str()) != 0) {
        // No such file means nothing changed, so there is no folder to flush.
        if (errno == ENOENT)
            return false;
        fail("Cannot delete", path, errno);
    }
    syncDirectory(path.parent_path());
    return true;
}

void AtomicFile::createDirectories(const fs::path& directory)
{
    struct stat info {};
    if (::stat(directory.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            throw StorageError("Not a folder: " + directory.string());
        return;
    }
    // Parents come first. For "a/b/c" with only "a" present, "b" is made and "a" flushed, then "c"
    // is made and "a/b" flushed.
    const fs::path parent = directory.parent_path();
    if (!parent.empty() && parent != directory)
        createDirectories(parent);
    // EEXIST is accepted because another process may have made the folder since the stat() above.
    if (::mkdir(directory.c_str(), 0755) != 0 && errno != EEXIST)
        fail("Cannot create the folder", directory, errno);
    syncDirectory(parent.empty() ? fs::path(".") : parent);
}

void AtomicFile::syncDirectory(const fs::path& directory)
{
    // A bare file name such as "save.json" has an empty parent path, which stands for the current
    // folder.
    const fs::path target = directory.empty() ? fs::path(".") : directory;
    FileCalls& calls = FileCalls::current();
    Descriptor folder;
    folder.fd = calls.open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder.fd < 0)
        fail("Cannot open the folder", target, errno);
    if (calls.fsync(folder.fd) != 0)
        fail("Cannot flush the folder", target, errno);
#ifdef __EMSCRIPTEN__
    // The browser's files live in memory; the page copies them to IndexedDB.
    EM_ASM({ if (Module.zestrelSyncStorage) Module.zestrelSyncStorage(); });
#endif
}

} // namespace engine
