#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A folder that one process at a time holds: a second process asking for it is told who has
// it. The hold ends with the process however that ends (kill -9 included), or with the lock.
class FolderLock {
public:
    struct Attempt {
        // Set when this process now holds the folder.
        std::unique_ptr<FolderLock> lock;
        // When another process holds it: its process id, 0 when it cannot be told.
        long holder = 0;
        // When the hold could not even be tried (the folder cannot be made, say): why.
        std::string error;
    };

    // Makes the folder when it is missing; never follows a link at the lock file's name.
    static Attempt tryHold(const std::filesystem::path& folder);
    // The file whose lock is the hold.
    static std::filesystem::path lockFile(const std::filesystem::path& folder);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
