/*
 * Keeps named entries in memory and has libzip pack them into an archive that is itself built in
 * memory. writeFile only stores what toBytes returns, so a packing failure never reaches the
 * target file. An empty string is the sign of failure throughout, which works because even an
 * archive without entries has bytes.
 */
#include "engine/archive/ZipWriter.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageError.h"

#include <zip.h>

#include <filesystem>

namespace engine {

// A name added again keeps its old place in the archive and takes the new data. The search is
// linear, so adding n different names costs about n*n/2 comparisons.
void ZipWriter::add(std::string name, std::string data)
{
    for (auto& entry : entries_)
        if (entry.first == name) {
            entry.second = std::move(data);
            return;
        }
    entries_.emplace_back(std::move(name), std::move(data));
}

std::string ZipWriter::toBytes(std::string* error) const
{
    // libzip writes nothing for an archive without entries; the empty archive is its
    // end-of-directory record alone.
    if (entries_.empty())
        return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    zip_error_t zipError;
    zip_error_init(&zipError);
    // Builds the message before zip_error_fini releases what it is read from; each early return
    // after this point goes through here.
    auto failed = [&](const std::string& what) {
        if (error)
            *error = what + ": " + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return std::string();
    };
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!buffer)
        return failed("cannot create an archive buffer");
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &zipError);
    if (!zip) {
        zip_source_free(buffer);
        return failed("cannot create an archive");
    }
    // zip_close and zip_discard drop the archive's reference to the buffer; the extra one taken
    // here is what the zip_source_free calls below give back.
    zip_source_keep(buffer); // read back after zip_close
    for (const auto& [name, data] : entries_) {
        // libzip does not copy the data and reads it only in zip_close, so entries_ must stay
        // unchanged until then.
        zip_source_t* entry = zip_source_buffer(zip, data.data(), data.size(), 0);
        const zip_int64_t index =
            entry ? zip_file_add(zip, name.c_str(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds.
            if (entry)
                zip_source_free(entry);
            // The error lives in the archive, so it is copied out before zip_discard destroys it.
            zip_error_set(&zipError, zip_error_code_zip(zip_get_error(zip)), 0);
            zip_discard(zip);
            zip_source_free(buffer);
            return failed("cannot add \"" + name + "\"");
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(zip) != 0) {
        zip_error_set(&zipError, zip_error_code_zip(zip_get_error(zip)), 0);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(zip);
        zip_source_free(buffer);
        return failed("cannot write the archive");
    }
    std::string bytes;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(static_cast<size_t>(stat.size));
        const zip_int64_t n = zip_source_read(buffer, bytes.data(), bytes.size());
        zip_source_close(buffer);
        // A short read would give a cut-off archive; clearing turns it into the failure reported
        // below.
        if (n != static_cast<zip_int64_t>(bytes.size()))
            bytes.clear();
    }
    zip_source_free(buffer);
    zip_error_fini(&zipError);
    if (bytes.empty() && error)
        *error = "cannot read the written archive back";
    return bytes;
}

bool ZipWriter::writeFile(const std::string& path, std::string* error) const
{
    const std::string bytes = toBytes(error);
    if (bytes.empty())
        return false;
    try {
        const std::filesystem::path target(path);
        if (target.has_parent_path())
            AtomicFile::createDirectories(target.parent_path());
        AtomicFile::write(target, std::string_view(bytes));
        return true;
    } catch (const std::exception& failure) {
        if (error)
            *error = failure.what();
        return false;
    }
}

} // namespace engine
