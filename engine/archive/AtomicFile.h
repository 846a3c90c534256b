#pragma once

#include <string>

namespace engine {

class AtomicFile {
public:
    // Writes bytes to path through a temporary file in the same folder, flushed to disk
    // and renamed over the old file (then the folder is flushed), so that a crash leaves
    // either the old or the new content, never a mix. Creates missing parent folders.
    static bool write(const std::string& path, const std::string& data, std::string* error = nullptr);
};

} // namespace engine
