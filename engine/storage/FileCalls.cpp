/*
 * Forwards each virtual method to the system call of the same name. Callers go through current(),
 * which picks the installed replacement when there is one and the plain system object otherwise;
 * install() swaps that one pointer for the whole process.
 */
#include "engine/storage/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

std::shared_ptr<FileCalls>& installed()
{
    static std::shared_ptr<FileCalls> calls;
    return calls;
}

} // namespace

int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
ssize_t FileCalls::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::close(int fd) { return ::close(fd); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::link(const char* from, const char* to) { return ::link(from, to); }
int FileCalls::unlink(const char* path) { return ::unlink(path); }

FileCalls& FileCalls::current()
{
    // The reference returned does not share ownership: a replacement must stay alive while a
    // caller still uses it, also across an install().
    static FileCalls system;
    const auto& calls = installed();
    return calls ? *calls : system;
}

std::shared_ptr<FileCalls> FileCalls::install(std::shared_ptr<FileCalls> calls)
{
    // Hands ownership of the old object to the caller, who can pass it to install() again to
    // restore it.
    std::shared_ptr<FileCalls> previous = std::move(installed());
    installed() = std::move(calls);
    return previous;
}

} // namespace engine
