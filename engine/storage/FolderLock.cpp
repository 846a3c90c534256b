#include "engine/storage/FolderLock.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageError.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

fs::path FolderLock::lockFile(const fs::path& folder) { return folder / ".lock"; }

FolderLock::Attempt FolderLock::tryHold(const fs::path& folder)
{
    Attempt attempt;
    try {
        AtomicFile::createDirectories(folder);
    } catch (const StorageError& e) {
        attempt.error = e.what();
        return attempt;
    }
    const fs::path file = lockFile(folder);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        attempt.error = "Cannot open " + file.string() + ": " + std::strerror(errno);
        return attempt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            // The holder wrote its id there once it had the lock.
            char text[32] = {};
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            if (n > 0)
                std::from_chars(text, text + n, attempt.holder);
        } else
            attempt.error = "Cannot lock " + file.string() + ": " + std::strerror(error);
        ::close(fd);
        return attempt;
    }
    // Who holds it, for the message of the next one who asks; the lock is what counts.
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size())) {
        // The hold stands without the id: a second copy is still refused, only less precisely.
    }
    attempt.lock.reset(new FolderLock(fd));
    return attempt;
}

FolderLock::~FolderLock() { ::close(fd_); }

} // namespace engine
