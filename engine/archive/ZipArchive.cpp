/*
 * Reads ZIP archives through libzip and unpacks them below a folder. Both open functions give an
 * object that owns the zip handle until it is destroyed, and the other methods work through that
 * handle. Extraction of one entry or of all goes through extractIndex, which checks the entry's
 * name and type before it touches the disk, then decompresses the entry into memory and writes it.
 * Entries that are refused or fail are logged and reported as results, so one bad entry does not
 * stop the rest.
 */
#include "engine/archive/ZipArchive.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

namespace engine {

namespace {

// The header keeps the handle as void* and so needs no zip.h; this restores the type.
zip_t* asZip(void* p) { return static_cast<zip_t*>(p); }

std::string zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipArchive::ZipArchive(void* zip, std::string source, std::string bytes)
    : zip_(zip), source_(std::move(source)), bytes_(std::move(bytes))
{
}

// The body runs before bytes_ is destroyed, which matters because an in-memory archive reads from
// it. The handle is null when openMemory gave up halfway.
ZipArchive::~ZipArchive()
{
    if (zip_)
        zip_discard(asZip(zip_));
}

std::unique_ptr<ZipArchive> ZipArchive::openFile(const std::string& path, std::string* error)
{
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        if (error)
            *error = "cannot open archive " + path + ": " + zipErrorText(code);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(zip, path, {}));
}

std::unique_ptr<ZipArchive> ZipArchive::openMemory(std::string bytes, std::string* error)
{
    // The bytes move into the object first, because libzip does not copy the buffer: the source
    // has to point into the member that lives as long as the handle.
    std::unique_ptr<ZipArchive> archive(new ZipArchive(nullptr, "archive in memory", std::move(bytes)));
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source =
        zip_source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &zipError);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
    if (!zip) {
        if (error)
            *error = std::string("cannot open archive in memory: ") + zip_error_strerror(&zipError);
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        if (source)
            zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    archive->zip_ = zip;
    return archive;
}

std::vector<std::string> ZipArchive::names() const
{
    std::vector<std::string> out;
    const zip_int64_t count = zip_get_num_entries(asZip(zip_), 0);
    // Entries whose name cannot be read are left out, so the list may be shorter than the entry
    // count.
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(asZip(zip_), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS))
            out.emplace_back(name);
    return out;
}

bool ZipArchive::contains(const std::string& name) const
{
    return zip_name_locate(asZip(zip_), name.c_str(), 0) >= 0;
}

std::optional<std::string> ZipArchive::read(const std::string& name) const
{
    const zip_int64_t index = zip_name_locate(asZip(zip_), name.c_str(), 0);
    if (index < 0)
        return std::nullopt;
    zip_stat_t stat;
    if (zip_stat_index(asZip(zip_), static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(asZip(zip_), static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        Log::warning("ZipArchive: cannot open \"" + name + "\" in " + source_ + ": " +
                     zip_strerror(asZip(zip_)));
        return std::nullopt;
    }
    std::string data;
    // The stated size only saves reallocations; the length of the result comes from what zip_fread
    // delivers.
    if (stat.valid & ZIP_STAT_SIZE)
        data.reserve(static_cast<size_t>(stat.size));
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
        data.append(buffer, static_cast<size_t>(n));
    // zip_fread gives 0 at the end and a negative value on an error, in which case the part
    // already read is dropped. The error text belongs to the open file, so it is fetched before
    // zip_fclose.
    const bool failed = n < 0;
    if (failed)
        Log::warning("ZipArchive: \"" + name + "\" in " + source_ + " is damaged: " +
                     zip_file_strerror(file));
    zip_fclose(file);
    if (failed)
        return std::nullopt;
    return data;
}

bool ZipArchive::isLink(long long index) const
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(asZip(zip_), static_cast<zip_uint64_t>(index), 0, &system,
                                         &attributes) != 0)
        return false;
    // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 shifted by 16 is
    // 0xA1FF, octal 120777, a symbolic link.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

std::string ZipArchive::unsafeReason(const std::string& name, bool isLink)
{
    if (isLink)
        return "it is a link";
    if (name.empty())
        return "it has no name";
    // The colon test catches drive letters such as C:\x, and with them any other name whose second
    // character is a colon.
    if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return "its path is absolute";
    size_t start = 0;
    // Checks each part between slashes of either kind as a whole: "a/../b" is refused at its
    // second part, while "..a/b" passes. With <= the empty part after a trailing slash is visited
    // too, and then the loop ends.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return "its path contains \"..\"";
        start = end + 1;
    }
    if (name.find('\0') != std::string::npos)
        return "its name holds a NUL";
    return {};
}

ZipArchive::EntryResult ZipArchive::extractIndex(long long index, const std::string& folder) const
{
    namespace fs = std::filesystem;
    const char* raw = zip_get_name(asZip(zip_), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    const std::string name = raw ? raw : "";
    const std::string reason = unsafeReason(name, isLink(index));
    if (!reason.empty()) {
        Log::warning("ZipArchive: refused entry \"" + name + "\" of " + source_ + ": " + reason);
        return EntryResult::Refused;
    }
    const fs::path target = fs::path(folder) / name;
    try {
        // back() needs a non-empty name, which unsafeReason has ensured by now. A trailing slash
        // marks a folder entry.
        if (name.back() == '/') {
            AtomicFile::createDirectories(target);
            return EntryResult::Extracted;
        }
        const std::optional<std::string> data = read(name);
        if (!data)
            return EntryResult::Failed;
        // An archive need not list its folders, or may list them after their files, so the parent
        // is made here.
        AtomicFile::createDirectories(target.parent_path());
        AtomicFile::write(target, std::string_view(*data));
        return EntryResult::Extracted;
    } catch (const std::exception& error) {
        Log::warning(std::string("ZipArchive: ") + error.what());
        return EntryResult::Failed;
    }
}

ZipArchive::EntryResult ZipArchive::extractEntry(const std::string& name, const std::string& folder) const
{
    const zip_int64_t index = zip_name_locate(asZip(zip_), name.c_str(), 0);
    if (index < 0) {
        Log::warning("ZipArchive: no entry \"" + name + "\" in " + source_);
        return EntryResult::Failed;
    }
    return extractIndex(index, folder);
}

ZipArchive::ExtractResult ZipArchive::extractTo(const std::string& folder) const
{
    ExtractResult result;
    const zip_int64_t count = zip_get_num_entries(asZip(zip_), 0);
    // Each entry lands in exactly one counter, so the three add up to the entry count.
    for (zip_int64_t i = 0; i < count; ++i) {
        switch (extractIndex(i, folder)) {
        case EntryResult::Extracted: ++result.extracted; break;
        case EntryResult::Refused: ++result.refused; break;
        case EntryResult::Failed: ++result.failed; break;
        }
    }
    return result;
}

} // namespace engine
