#pragma once

#include <array>
#include <optional>
#include <string>

namespace engine {

// The application's identity: id, name and a version of three dot-separated numbers,
// read from the descriptor file that the build writes.
class ApplicationDescriptor {
public:
    // Nothing when the file is missing or malformed; the reason goes to *error.
    static std::optional<ApplicationDescriptor> load(const std::string& path, std::string* error = nullptr);
    static std::optional<ApplicationDescriptor> parse(const std::string& xml, std::string* error = nullptr);
    // The build's own descriptor, read once. A broken or missing file is a broken build:
    // it throws std::runtime_error naming the file.
    static const ApplicationDescriptor& current();
    static std::string defaultPath();

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& version() const { return version_; }
    // major, minor, patch
    const std::array<int, 3>& versionNumbers() const { return numbers_; }

private:
    std::string id_;
    std::string name_;
    std::string version_;
    std::array<int, 3> numbers_{};
};

} // namespace engine
