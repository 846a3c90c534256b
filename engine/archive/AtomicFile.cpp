/*
 * Replaces a file's content in one step: the data goes to a temporary neighbour, is synced, and
 * only then takes the target's name. A failure on the way returns false, removes the temporary
 * file and leaves the old target as it was.
 */
#include "engine/archive/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
// Reads errno, so callers save it across close and unlink, which could overwrite the cause.
bool fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}
} // namespace

bool AtomicFile::write(const std::string& path, const std::string& data, std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (error)
            *error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // For a/save.txt this is a/.save.txt.XXXXXX, whose X's mkstemp replaces in place. It sits
    // beside the target because rename cannot cross file systems.
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fail(error, "cannot create a temporary file beside " + path);
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            return fail(error, "cannot write " + path);
        }
        // write may take only part of the data; the loop resumes after what is already written.
        written += static_cast<size_t>(n);
    }
    // mkstemp makes the file accessible to its owner alone, hence the mode change. Syncing must
    // come before the rename, or a crash could leave the new name on unwritten data.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail(error, "cannot flush " + path);
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail(error, "cannot replace " + path);
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine
