#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// One way a device record's file is found on the next start.
struct RecordDamage {
    std::string name;
    std::string bytes;       // what the file holds instead
    bool directory = false;  // a folder stands in its place
    int refused = 0;         // opening (or reading) the file fails with this error
    bool refusedOnRead = false;
    bool link = false;       // a link to a file outside the records folder that holds bytes

    bool Unreadable() const { return refused != 0; }
};

// The damages every record must survive, made from the record's whole text: cut, emptied,
// random bytes, a folder, valid JSON of the wrong kind, a record without its object, a link
// to a file outside the folder (that holds a value of the right shape, never to be read),
// and a file that cannot be opened or read. The refusals go through the storage seam, so
// they hold when tests run as root.
std::vector<RecordDamage> RecordDamages(const std::string& whole);

// Damages the file for as long as it lives (a refusal ends with it; the rest stays).
class DamagedFile {
public:
    DamagedFile(const RecordDamage& damage, const std::filesystem::path& file);
    ~DamagedFile();
    DamagedFile(const DamagedFile&) = delete;
    DamagedFile& operator=(const DamagedFile&) = delete;

    // Where a damaged record's file is kept aside.
    static std::filesystem::path KeptAside(const std::filesystem::path& file);
    // The file outside the records folder that a link damage points at.
    static std::filesystem::path Outside(const std::filesystem::path& file);
    // True when the damaged file is kept, whole, beside the record (or, when it could not be
    // opened, is still in place untouched).
    bool Kept() const;

private:
    RecordDamage damage_;
    std::filesystem::path file_;
    std::string before_;
    bool installed_ = false;
};

} // namespace testsupport
