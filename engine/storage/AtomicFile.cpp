#include "engine/storage/AtomicFile.h"

#include "engine/storage/FileCalls.h"
#include "engine/storage/StorageError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    int release()
    {
        int result = fd;
        fd = -1;
        return result;
    }
};

} // namespace

fs::path AtomicFile::temporaryPath(const fs::path& path)
{
    return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

void AtomicFile::write(const fs::path& path, std::string_view text, bool ownerOnly)
{
    write(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), ownerOnly);
}

void AtomicFile::write(const fs::path& path, std::span<const std::uint8_t> bytes, bool ownerOnly)
{
    FileCalls& calls = FileCalls::current();
    const fs::path temporary = temporaryPath(path);
    Descriptor file;
    file.fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, ownerOnly ? 0600 : 0644);
    if (file.fd < 0)
        fail("Cannot create", temporary, errno);
    try {
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = calls.write(file.fd, bytes.data() + written, bytes.size() - written);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail("Cannot write", temporary, errno);
            }
            written += static_cast<size_t>(n);
        }
        if (calls.fsync(file.fd) != 0)
            fail("Cannot flush", temporary, errno);
        if (calls.close(file.release()) != 0)
            fail("Cannot close", temporary, errno);
        if (calls.rename(temporary.c_str(), path.c_str()) != 0)
            fail("Cannot replace", path, errno);
    } catch (...) {
        calls.unlink(temporary.c_str());
        throw;
    }
    syncDirectory(path.parent_path());
}

bool AtomicFile::remove(const fs::path& path)
{
    if (FileCalls::current().unlink(path.c_str()) != 0) {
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
    const fs::path parent = directory.parent_path();
    if (!parent.empty() && parent != directory)
        createDirectories(parent);
    if (::mkdir(directory.c_str(), 0755) != 0 && errno != EEXIST)
        fail("Cannot create the folder", directory, errno);
    syncDirectory(parent.empty() ? fs::path(".") : parent);
}

void AtomicFile::syncDirectory(const fs::path& directory)
{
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
