#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Named records on the device: one JSON value per name, kept between runs until deleted.
// Each record is a file of its own whose name is the record name percent-encoded, so any
// name (also "../x") stays inside the records folder. Writes are atomic and durable. A
// record that cannot be read back reads as absent, with an error in the log, and stays on
// disk untouched until a new value is written.
class DeviceRecords {
public:
    explicit DeviceRecords(std::filesystem::path directory);

    // The records folder in the application-storage directory.
    static DeviceRecords forApplication();

    std::optional<nlohmann::json> read(const std::string& name) const;
    // StorageError when the record cannot be written; the old value then stays.
    // ownerOnly keeps a secret from the device's other users.
    void write(const std::string& name, const nlohmann::json& value, bool ownerOnly = false) const;
    // False when there was no such record.
    bool remove(const std::string& name) const;

    // The file that holds the record (StorageError for an empty or overlong name).
    std::filesystem::path fileFor(const std::string& name) const;
    static std::string encodeName(const std::string& name);

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

} // namespace engine
