#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Collects entries and writes a deflated ZIP archive, to bytes or atomically to a file
// (AtomicFile: a flushed temporary file renamed over the old one).
class ZipWriter {
public:
    void add(std::string name, std::string data);
    std::size_t size() const { return entries_.size(); }

    // Empty on failure, with the reason in *error.
    std::string toBytes(std::string* error = nullptr) const;
    bool writeFile(const std::string& path, std::string* error = nullptr) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

} // namespace engine
