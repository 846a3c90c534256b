#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A ZIP archive open for reading, from a file or from bytes in memory.
class ZipArchive {
public:
    struct ExtractResult {
        int extracted = 0;
        int refused = 0;  // unsafe entries skipped (each one logged)
        int failed = 0;   // entries that could not be read or written
        bool ok() const { return refused == 0 && failed == 0; }
    };

    // Nothing on failure; the reason goes to *error when given.
    static std::unique_ptr<ZipArchive> openFile(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<ZipArchive> openMemory(std::string bytes, std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    std::vector<std::string> names() const;
    bool contains(const std::string& name) const;
    // The whole entry; nothing when it is missing or cannot be decompressed.
    std::optional<std::string> read(const std::string& name) const;

    enum class EntryResult { Extracted, Refused, Failed };
    // Writes one entry below folder (a folder entry makes the folder), refusing an entry
    // whose path is absolute, has a ".." part, or that is a link; each refusal is logged.
    EntryResult extractEntry(const std::string& name, const std::string& folder) const;
    // extractEntry for every entry, in archive order.
    ExtractResult extractTo(const std::string& folder) const;

    // Why extractTo() would refuse the entry, or empty when it is safe.
    static std::string unsafeReason(const std::string& name, bool isLink);

private:
    ZipArchive(void* zip, std::string source, std::string bytes);
    bool isLink(long long index) const;
    EntryResult extractIndex(long long index, const std::string& folder) const;

    void* zip_ = nullptr;
    std::string source_; // file path or "memory", for messages
    std::string bytes_;  // backing store of an archive opened from memory
};

} // namespace engine
