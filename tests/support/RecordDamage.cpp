/*
 * Damages a record file in one of several ways and later checks that the damaged version was
 * preserved. RecordDamages lists the cases, DamagedFile applies one on construction, and Kept
 * compares what is on disk afterwards. Most cases change the file itself; the refused ones leave
 * it alone and install file calls that fail for that path until the destructor removes them.
 */
#include "support/RecordDamage.h"

#include "engine/storage/FileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// The system's calls, except that opening or reading the one file fails as a file of
// another user or a failing disk does.
struct RefusingCalls : engine::FileCalls {
    std::string refused;
    int error = EACCES;
    bool onRead = false;
    // Reads only get a descriptor, so open notes here whether each one belongs to the refused
    // file.
    std::map<int, bool> refusedFds;

    int open(const char* path, int flags, mode_t mode) override
    {
        const bool match = fs::path(path) == refused;
        // With onRead set, the open succeeds and the error comes from the first read instead.
        if (match && !onRead) {
            errno = error;
            return -1;
        }
        const int fd = FileCalls::open(path, flags, mode);
        if (fd >= 0)
            refusedFds[fd] = match;
        return fd;
    }
    ssize_t read(int fd, void* data, std::size_t size) override
    {
        if (refusedFds[fd]) {
            errno = error;
            return -1;
        }
        return FileCalls::read(fd, data, size);
    }
    int close(int fd) override
    {
        // Forgotten before the real close, because the system may hand out the same number again
        // for another file.
        refusedFds.erase(fd);
        return FileCalls::close(fd);
    }
};

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

std::vector<RecordDamage> RecordDamages(const std::string& whole)
{
    return {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"emptied", ""},
        {"random bytes", std::string("\x8f\x03\xd1\x00\x7fZ\xee\x19\x42", 9)},
        {"a directory", "", true},
        {"valid JSON, not an object", "[7, 42]"},
        {"null", "null"},
        {"no object", R"({"object":null})"},
        {"a link to a file outside the folder", whole, false, 0, false, true},
        {"of another user (cannot be opened)", "", false, EACCES},
        {"on a failing disk (cannot be read)", "", false, EIO, true},
    };
}

DamagedFile::DamagedFile(const RecordDamage& damage, const fs::path& file) : damage_(damage), file_(file)
{
    // Must come before the damage, as Kept compares with this content.
    before_ = Slurp(file);
    if (damage.directory) {
        fs::remove(file);
        // The inner directory makes the damage recognisable later and keeps a plain, non-recursive
        // remove from deleting it.
        fs::create_directories(file / "inside");
    } else if (damage.link) {
        // The target is written before the link is made, so the link never dangles.
        std::ofstream(Outside(file), std::ios::binary | std::ios::trunc) << damage.bytes;
        fs::remove(file);
        fs::create_symlink(Outside(file), file);
    } else if (damage.refused) {
        auto calls = std::make_shared<RefusingCalls>();
        calls->refused = file.string();
        calls->error = damage.refused;
        calls->onRead = damage.refusedOnRead;
        engine::FileCalls::install(calls);
        installed_ = true;
    } else
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage.bytes;
}

// Only the file calls are put back; changes on disk stay.
DamagedFile::~DamagedFile()
{
    if (installed_)
        engine::FileCalls::install(nullptr);
}

fs::path DamagedFile::KeptAside(const fs::path& file)
{
    fs::path aside = file;
    return aside += ".damaged";
}

// Goes one folder above the file's own: a/b/c.json becomes a/outside-c.json.
fs::path DamagedFile::Outside(const fs::path& file)
{
    return file.parent_path().parent_path() / ("outside-" + file.filename().string());
}

bool DamagedFile::Kept() const
{
    // A file that could not be read must stay in place unchanged, with no copy aside. Slurp reads
    // through a standard stream, not FileCalls, so it works while the refusal is installed.
    if (damage_.Unreadable())
        return Slurp(file_) == before_ && !fs::exists(KeptAside(file_));
    const fs::path aside = KeptAside(file_);
    if (damage_.directory)
        return fs::is_directory(aside / "inside");
    // The link itself, pointing where it did, and what it points at untouched.
    if (damage_.link)
        return fs::is_symlink(aside) && fs::read_symlink(aside) == Outside(file_) && Slurp(Outside(file_)) == damage_.bytes;
    // The type is checked as well as the bytes, since Slurp alone would also give an empty string
    // for a missing file.
    return fs::is_regular_file(aside) && Slurp(aside) == damage_.bytes;
}

} // namespace testsupport
