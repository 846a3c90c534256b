#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Named records on the device: one JSON value per name, kept between runs until deleted.
// Each record is a file of its own whose name is the record name percent-encoded, so any
// name (also "../x") stays inside the records folder. Writes are atomic and durable, and a
// write over a good record keeps that record's value beside it as its previous copy
// (".prev", a second name for the old file, so a save costs one write).
//
// Nothing stored is lost to damage: a record that is not JSON, not a file (a link is never
// followed), or not of the shape its reader asks for is moved aside whole (".damaged", then
// ".damaged-2", ...; past 100 the oldest goes) with a warning, and reading falls back to the
// previous copy; a damaged previous copy is kept aside the same way. A record or previous
// copy that exists but cannot be opened (permissions, I/O) is never written over: the record
// reads as its previous copy or as absent and writes to it fail; the previous copy stays
// where it is, named in a warning, and the record is saved without a new one.
class DeviceRecords {
public:
    // What a reader needs the value to look like; anything else counts as damage.
    using Shape = std::function<bool(const nlohmann::json&)>;

    struct Reading {
        enum class State { Present, Absent, Damaged, Unreadable };
        // The state of the record's own file, before any fallback.
        State state = State::Absent;
        // The record's value, or its previous copy's when the file was damaged or unreadable.
        std::optional<nlohmann::json> value;
    };

    explicit DeviceRecords(std::filesystem::path directory);

    // The records folder in the application-storage directory.
    static DeviceRecords forApplication();

    Reading load(const std::string& name, const Shape& shape = {}) const;
    std::optional<nlohmann::json> read(const std::string& name, const Shape& shape = {}) const
    {
        return load(name, shape).value;
    }
    // StorageError when the record cannot be written, or exists and cannot be read; the
    // old value then stays. ownerOnly keeps a secret from the device's other users. The old
    // value becomes the previous copy only when it has the shape given (when one is).
    void write(const std::string& name, const nlohmann::json& value, bool ownerOnly = false,
        const Shape& shape = {}) const;
    // Removes the record and its previous copy; false when there was no such record.
    bool remove(const std::string& name) const;

    // The names of the records in the folder.
    std::vector<std::string> names() const;
    // Removes the temporary files that writes cut short by a crash left in the folder; only
    // for the one process that holds the folder (FolderLock). The number removed.
    int removeLeftovers() const;

    // The file that holds the record (StorageError for an empty or overlong name).
    std::filesystem::path fileFor(const std::string& name) const;
    // The record's previous good value, kept by the last write over it.
    std::filesystem::path previousFileFor(const std::string& name) const;
    static std::string encodeName(const std::string& name);

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

} // namespace engine
