#pragma once

#include <cstddef>
#include <memory>
#include <sys/types.h>

namespace engine {

// The system calls behind durable writes and record reads, in one replaceable place so that a test can
// watch their order or make one of them fail. The default passes straight to the system.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* data, std::size_t size);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    // A second name for a file (never following a link).
    virtual int link(const char* from, const char* to);
    virtual int unlink(const char* path);

    static FileCalls& current();
    // Null puts the system's calls back. Returns what was installed before.
    static std::shared_ptr<FileCalls> install(std::shared_ptr<FileCalls> calls);
};

} // namespace engine
