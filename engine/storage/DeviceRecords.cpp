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
#include <algorithm>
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
// Room for the longest name made from a record's file: the previous copy's temporary file
// ("." + ".prev.tmp-" and 12 random digits) or a kept-aside previous copy (".prev.damaged-"
// and its number).
constexpr size_t SUFFIX_ROOM = 24;
// Kept-aside copies of one file; past this the oldest goes.
constexpr int MAX_DAMAGED_COPIES = 100;

// What a record's file holds, read without touching it, and never through a link.
struct Content {
    enum class Kind { Missing, Text, NotAFile, Unopenable };
    Kind kind = Kind::Missing;
    std::string text;
    int error = 0;
    // Whether only the owner may read it (a secret's record).
    bool ownerOnly = false;
    // What stands there instead of a file ("a link", "not a file").
    std::string what;
};

struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            FileCalls::current().close(fd);
    }
};

Content notAFile(mode_t mode)
{
    return {Content::Kind::NotAFile, {}, 0, false, S_ISLNK(mode) ? "a link" : "not a file"};
}

Content inspect(const fs::path& file)
{
    FileCalls& calls = FileCalls::current();
    Descriptor in;
    in.fd = calls.open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0);
    if (in.fd < 0) {
        const int error = errno;
        // A records folder that is missing, or a file where it should be, holds no records.
        if (error == ENOENT || error == ENOTDIR)
            return {};
        // A link (which is not followed), a socket: not a record's file.
        struct stat info {};
        if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return notAFile(info.st_mode);
        return {Content::Kind::Unopenable, {}, error};
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0)
        return {Content::Kind::Unopenable, {}, errno};
    if (!S_ISREG(info.st_mode))
        return notAFile(info.st_mode);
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

// Lines said once while what they tell lasts, however often the file is read or written:
// what is told, then the file it is about.
enum class Told { Unreadable, StandIn, PreviousUnreadable };

std::set<std::pair<Told, std::string>>& told()
{
    static std::set<std::pair<Told, std::string>> lines;
    return lines;
}

void warnOnce(Told what, const fs::path& file, const std::string& line)
{
    if (told().insert({what, file.string()}).second)
        Log::warning(line);
}

void over(Told what, const fs::path& file)
{
    if (!told().empty())
        told().erase({what, file.string()});
}

std::string quoted(const std::string& name) { return "Device record \"" + name + "\""; }

// The kept-aside copies of a file: their numbers (".damaged" is 1, ".damaged-N" is N).
std::vector<unsigned long> keptAsideNumbers(const fs::path& file)
{
    std::vector<unsigned long> numbers;
    const std::string base = file.filename().string() + DAMAGED;
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (!entry.starts_with(base))
            continue;
        const std::string rest = entry.substr(base.size());
        if (rest.empty())
            numbers.push_back(1);
        else if (rest.size() > 1 && rest.size() <= 11 && rest[0] == '-'
                 && rest.find_first_not_of("0123456789", 1) == std::string::npos)
            numbers.push_back(std::stoul(rest.substr(1)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

fs::path keptAsideName(const fs::path& file, unsigned long number)
{
    fs::path aside = file;
    return aside += number == 1 ? std::string(DAMAGED) : std::string(DAMAGED) + "-" + std::to_string(number);
}

// Moves a damaged file out of the record's way, whole, under a name that says so: the next
// number after the newest kept copy, the oldest going once there are as many as are kept.
bool keepAside(const std::string& name, const fs::path& file, const std::string& why)
{
    std::vector<unsigned long> numbers = keptAsideNumbers(file);
    std::string dropped;
    while (numbers.size() >= static_cast<size_t>(MAX_DAMAGED_COPIES)) {
        const fs::path oldest = keptAsideName(file, numbers.front());
        std::error_code error;
        // Never follows a link: a kept link goes, not what it points at.
        fs::remove_all(oldest, error);
        if (error)
            break;
        dropped = "; the oldest kept copy, " + oldest.filename().string() + ", made room";
        numbers.erase(numbers.begin());
    }
    const fs::path aside = keptAsideName(file, numbers.empty() ? 1 : numbers.back() + 1);
    struct stat info {};
    if (::lstat(aside.c_str(), &info) != 0 && FileCalls::current().rename(file.c_str(), aside.c_str()) == 0) {
        try {
            AtomicFile::syncDirectory(file.parent_path());
        } catch (const StorageError&) {
            // The move itself has happened; only its durability is in doubt.
        }
        Log::warning(quoted(name) + " is damaged (" + why + "); kept aside as " + aside.string() + dropped);
        return true;
    }
    warnOnce(Told::Unreadable, file,
        quoted(name) + " is damaged (" + why + ") and cannot be moved aside; it is left as it is and not written over: "
            + file.string());
    return false;
}

void warnPreviousUnreadable(const std::string& name, const fs::path& previous, int error, const std::string& what)
{
    warnOnce(Told::PreviousUnreadable, previous,
        quoted(name) + " " + what + ": its previous copy cannot be read (" + std::strerror(error)
            + "); it is left as it is and not written over: " + previous.string());
}

// Before a good record is replaced: its value becomes the previous copy, unless what stands
// there cannot be read (then it stays as it is). A damaged previous copy is kept aside first.
void keepPrevious(const std::string& name, const fs::path& file, const fs::path& previous, const Content& content,
    bool ownerOnly, const DeviceRecords::Shape& shape)
{
    const std::string copyName = name + " (previous copy)";
    const Content before = inspect(previous);
    std::string why;
    switch (before.kind) {
    case Content::Kind::Unopenable:
        warnPreviousUnreadable(name, previous, before.error, "keeps no new previous copy");
        return;
    case Content::Kind::NotAFile:
        if (!keepAside(copyName, previous, before.what))
            return;
        break;
    case Content::Kind::Text:
        if (!parse(before.text, shape, why) && !keepAside(copyName, previous, why))
            return;
        break;
    case Content::Kind::Missing:
        break;
    }
    over(Told::PreviousUnreadable, previous);
    try {
        AtomicFile::keepCopy(file, previous, content.text, ownerOnly || content.ownerOnly);
    } catch (const StorageError& e) {
        // The new value matters more than the old copy.
        Log::warning(quoted(name) + " keeps no previous copy: " + e.what());
    }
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
            over(Told::Unreadable, file);
            over(Told::StandIn, previousFileFor(name));
            return reading;
        }
        reading.state = Reading::State::Damaged;
        break;
    case Content::Kind::NotAFile:
        why = content.what;
        reading.state = Reading::State::Damaged;
        break;
    case Content::Kind::Unopenable:
        warnOnce(Told::Unreadable, file,
            quoted(name) + " cannot be read (" + std::strerror(content.error)
                + "); it is left as it is and not written over: " + file.string());
        reading.state = Reading::State::Unreadable;
        break;
    }
    if (reading.state == Reading::State::Damaged && !keepAside(name, file, why))
        reading.state = Reading::State::Unreadable;

    const fs::path previous = previousFileFor(name);
    const Content before = inspect(previous);
    std::string previousWhy = before.what;
    if (before.kind == Content::Kind::Text)
        reading.value = parse(before.text, shape, previousWhy);
    if (!reading.value) {
        if (before.kind == Content::Kind::Text || before.kind == Content::Kind::NotAFile)
            keepAside(name + " (previous copy)", previous, previousWhy);
        else if (before.kind == Content::Kind::Unopenable)
            warnPreviousUnreadable(name, previous, before.error, "has no value to read");
        return reading;
    }
    // The damaged file is out of the way: the previous copy takes its place, so that every
    // later read sees the same value. An unreadable file stays where it is.
    if (reading.state == Reading::State::Damaged) {
        try {
            AtomicFile::write(file, before.text, before.ownerOnly);
            Log::warning(quoted(name) + " is back at its previous copy");
        } catch (const StorageError& e) {
            Log::warning(quoted(name) + " reads as its previous copy, which cannot be put back: " + e.what());
        }
    } else
        warnOnce(Told::StandIn, previous, quoted(name) + " reads as its previous copy for now");
    return reading;
}

void DeviceRecords::write(const std::string& name, const json& value, bool ownerOnly, const Shape& shape) const
{
    const fs::path file = fileFor(name);
    std::string text;
    try {
        text = value.dump();
    } catch (const json::exception& e) {
        throw StorageError(quoted(name) + " cannot be stored: " + e.what());
    }
    AtomicFile::createDirectories(directory_);
    const Content content = inspect(file);
    std::string why;
    switch (content.kind) {
    case Content::Kind::Missing:
        break;
    case Content::Kind::Unopenable:
        throw StorageError(quoted(name) + " cannot be read (" + std::strerror(content.error)
                           + "), so it is not written over: " + file.string());
    case Content::Kind::NotAFile:
        if (!keepAside(name, file, content.what))
            throw StorageError(quoted(name) + " is " + content.what + " and stays: " + file.string());
        break;
    case Content::Kind::Text:
        // A value its reader cannot use is damage: kept aside, and never the previous copy.
        if (!parse(content.text, shape, why)) {
            if (!keepAside(name, file, why))
                throw StorageError(quoted(name) + " is damaged and stays: " + file.string());
        } else if (content.text != text)
            keepPrevious(name, file, previousFileFor(name), content, ownerOnly, shape);
        break;
    }
    AtomicFile::write(file, text, ownerOnly);
    over(Told::Unreadable, file);
    over(Told::StandIn, previousFileFor(name));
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

int DeviceRecords::removeLeftovers() const
{
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(directory_, error), end; !error && it != end; it.increment(error)) {
        // unlink takes a link itself, never what it points at; a folder is left alone.
        if (AtomicFile::isTemporary(it->path()) && FileCalls::current().unlink(it->path().c_str()) == 0)
            ++removed;
    }
    if (removed > 0) {
        try {
            AtomicFile::syncDirectory(directory_);
        } catch (const StorageError&) {
            // Only their removal's durability is in doubt; they are ignored either way.
        }
    }
    return removed;
}

} // namespace engine
