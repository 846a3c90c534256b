#pragma once

#include <filesystem>

namespace engine {

// Where the program finds its files: the application directory (the packaged asset tree,
// read-only in spirit) and the application-storage directory (per user, writable).
class StorageDirectories {
public:
    // The packaged asset tree of the build unless set otherwise.
    static std::filesystem::path applicationDirectory();
    // An empty path restores the default.
    static void setApplicationDirectory(std::filesystem::path directory);

    // $ZESTREL_STORAGE_DIR, else $XDG_DATA_HOME/zestrel, else ~/.local/share/zestrel, unless
    // set otherwise (tests point it at a scratch folder). Not created until written to.
    static std::filesystem::path applicationStorageDirectory();
    // An empty path restores the default.
    static void setApplicationStorageDirectory(std::filesystem::path directory);
};

} // namespace engine
