#include "engine/storage/DeviceRecords.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileCalls.h"
#include "engine/storage/PercentEncoding.h"
#include "engine/storage/StorageDirectories.h"
#include "engine/storage/StorageError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
constexpr const char* EXTENSION = ".json";
constexpr const char* PREVIOUS = ".prev";
constexpr const char* DAMAGED = ".damaged";
// The usual limit of one file name.
constexpr size_t MAX_FILE_NAME = 255;
// Room for the longest name made from a record's file: the previous copy's temporary
// file ("." + ".prev.tmp") or a damaged copy (".damaged-100").
constexpr size_t SUFFIX_ROOM = 12;
constexpr int MAX_DAMAGED_COPIES = 100;

// What a record's file holds, read without touching it.
struct Content {
    enum class Kind { Missing, Text, NotAFile, Unopenable };
    Kind kind = Kind::Missing;
    std::string text;
    int error = 0;
    // Whether only the owner may read it (a secret's record).
    bool ownerOnly = false;
};

struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            FileCalls::current().close(fd);
    }
};

Content inspect(const fs::path& file)
{
    FileCalls& calls = FileCalls::current();
    Descriptor in;
    in.fd = calls.open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (in.fd < 0) {
        // A records folder that is missing, or a file where it should be, holds no records.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return {Content::Kind::Unopenable, {}, errno};
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0)
        return {Content::Kind::Unopenable, {}, errno};
    if (!S_ISREG(info.st_mode))
        return {Content::Kind::NotAFile, {}, 0};
    Content content{Content::Kind::Text, {}, 0, (info.st_mode & (S_IRWXG | S_IRWXO)) == 0};
    char buffer[16384];
    for (;;) {
        const ssize_t n = calls.read(in.fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {Content::Kind::Unopenable, {}, errno};
        }
        content.text.append(buffer, static_cast<size_t>(n));
    }
    return content;
}

// The value when the text is JSON of the wanted shape; otherwise why it is not.
std::optional<json> parse(const std::string& text, const DeviceRecords::Shape& shape, std::string& why)
{
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        why = text.empty() ? "empty" : "not JSON";
        return std::nullopt;
    }
    if (shape && !shape(value)) {
        why = "not of the record's shape";
        return std::nullopt;
    }
    return value;
}

std::set<std::string>& warned()
{
    static std::set<std::string> files;
    return files;
}

// An unreadable file is warned about once while it stays so, however often it is read.
void warnOnce(const fs::path& file, const std::string& line)
{
    if (warned().insert(file.string()).second)
        Log::warning(line);
}

void readableAgain(const fs::path& file)
{
    if (!warned().empty()) {
        warned().erase(file.string());
        fs::path previous = file;
        warned().erase((previous += PREVIOUS).string());
    }
}

// Moves a damaged file out of the record's way, whole, under a name that says so.
bool keepAside(const std::string& name, const fs::path& file, const std::string& why)
{
    for (int copy = 1; copy <= MAX_DAMAGED_COPIES; ++copy) {
        fs::path aside = file;
        aside += copy == 1 ? std::string(DAMAGED) : std::string(DAMAGED) + "-" + std::to_string(copy);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0)
            continue;
        if (FileCalls::current().rename(file.c_str(), aside.c_str()) != 0)
            break;
        try {
            AtomicFile::syncDirectory(file.parent_path());
        } catch (const StorageError&) {
            // The move itself has happened; only its durability is in doubt.
        }
        Log::warning("Device record \"" + name + "\" is damaged (" + why + "); kept aside as " + aside.string());
        return true;
    }
    warnOnce(file, "Device record \"" + name + "\" is damaged (" + why
                       + ") and cannot be moved aside; it is left as it is and not written over: " + file.string());
    return false;
}

} // namespace

DeviceRecords::DeviceRecords(fs::path directory) : directory_(fs::absolute(std::move(directory))) {}

DeviceRecords DeviceRecords::forApplication()
{
    return DeviceRecords(StorageDirectories::applicationStorageDirectory() / "records");
}

std::string DeviceRecords::encodeName(const std::string& name) { return percentEncode(name); }

fs::path DeviceRecords::fileFor(const std::string& name) const
{
    if (name.empty())
        throw StorageError("A device record needs a name");
    std::string file = encodeName(name) + EXTENSION;
    if (file.size() + SUFFIX_ROOM > MAX_FILE_NAME)
        throw StorageError("Device record name too long: \"" + name.substr(0, 40) + "...\"");
    return directory_ / file;
}

fs::path DeviceRecords::previousFileFor(const std::string& name) const
{
    fs::path file = fileFor(name);
    file += PREVIOUS;
    return file;
}

DeviceRecords::Reading DeviceRecords::load(const std::string& name, const Shape& shape) const
{
    const fs::path file = fileFor(name);
    Reading reading;
    const Content content = inspect(file);
    std::string why;
    switch (content.kind) {
    case Content::Kind::Missing:
        return reading;
    case Content::Kind::Text:
        if ((reading.value = parse(content.text, shape, why))) {
            reading.state = Reading::State::Present;
            readableAgain(file);
            return reading;
        }
        reading.state = Reading::State::Damaged;
        break;
    case Content::Kind::NotAFile:
        why = "not a file";
        reading.state = Reading::State::Damaged;
        break;
    case Content::Kind::Unopenable:
        warnOnce(file, "Device record \"" + name + "\" cannot be read (" + std::strerror(content.error)
                           + "); it is left as it is and not written over: " + file.string());
        reading.state = Reading::State::Unreadable;
        break;
    }
    if (reading.state == Reading::State::Damaged && !keepAside(name, file, why))
        reading.state = Reading::State::Unreadable;

    const fs::path previous = previousFileFor(name);
    const Content before = inspect(previous);
    std::string previousWhy;
    if (before.kind == Content::Kind::Text)
        reading.value = parse(before.text, shape, previousWhy);
    if (!reading.value) {
        if (before.kind == Content::Kind::Text || before.kind == Content::Kind::NotAFile)
            keepAside(name + " (previous copy)", previous, before.kind == Content::Kind::NotAFile ? "not a file" : previousWhy);
        return reading;
    }
    // The damaged file is out of the way: the previous copy takes its place, so that every
    // later read sees the same value. An unreadable file stays where it is.
    if (reading.state == Reading::State::Damaged) {
        try {
            AtomicFile::write(file, before.text, before.ownerOnly);
            Log::warning("Device record \"" + name + "\" is back at its previous copy");
        } catch (const StorageError& e) {
            Log::warning("Device record \"" + name + "\" reads as its previous copy, which cannot be put back: "
                         + e.what());
        }
    } else
        warnOnce(previous, "Device record \"" + name + "\" reads as its previous copy for now");
    return reading;
}

void DeviceRecords::write(const std::string& name, const json& value, bool ownerOnly) const
{
    const fs::path file = fileFor(name);
    std::string text;
    try {
        text = value.dump();
    } catch (const json::exception& e) {
        throw StorageError("Device record \"" + name + "\" cannot be stored: " + e.what());
    }
    AtomicFile::createDirectories(directory_);
    const Content content = inspect(file);
    std::string why;
    switch (content.kind) {
    case Content::Kind::Missing:
        break;
    case Content::Kind::Unopenable:
        throw StorageError("Device record \"" + name + "\" cannot be read (" + std::strerror(content.error)
                           + "), so it is not written over: " + file.string());
    case Content::Kind::NotAFile:
        if (!keepAside(name, file, "not a file"))
            throw StorageError("Device record \"" + name + "\" is not a file and stays: " + file.string());
        break;
    case Content::Kind::Text:
        if (!parse(content.text, {}, why)) {
            if (!keepAside(name, file, why))
                throw StorageError("Device record \"" + name + "\" is damaged and stays: " + file.string());
        } else if (content.text != text) {
            try {
                AtomicFile::write(previousFileFor(name), content.text, ownerOnly);
            } catch (const StorageError& e) {
                // The new value matters more than the old copy.
                Log::warning("Device record \"" + name + "\" keeps no previous copy: " + e.what());
            }
        }
        break;
    }
    AtomicFile::write(file, text, ownerOnly);
    readableAgain(file);
}

bool DeviceRecords::remove(const std::string& name) const
{
    const bool removed = AtomicFile::remove(fileFor(name));
    AtomicFile::remove(previousFileFor(name));
    return removed;
}

std::vector<std::string> DeviceRecords::names() const
{
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(directory_, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        const size_t extension = std::char_traits<char>::length(EXTENSION);
        if (file.size() > extension && file[0] != '.' && file.ends_with(EXTENSION))
            found.push_back(percentDecode(file.substr(0, file.size() - extension)));
    }
    return found;
}

} // namespace engine
