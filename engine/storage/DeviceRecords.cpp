#include "engine/storage/DeviceRecords.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PercentEncoding.h"
#include "engine/storage/StorageDirectories.h"
#include "engine/storage/StorageError.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* EXTENSION = ".json";
// The usual limit of one file name.
constexpr size_t MAX_FILE_NAME = 255;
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
    // Room for the temporary file's dot and suffix as well.
    if (file.size() + 5 > MAX_FILE_NAME)
        throw StorageError("Device record name too long: \"" + name.substr(0, 40) + "...\"");
    return directory_ / file;
}

std::optional<nlohmann::json> DeviceRecords::read(const std::string& name) const
{
    const fs::path file = fileFor(name);
    std::error_code error;
    if (!fs::exists(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Device record \"" + name + "\" cannot be opened: " + file.string());
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Log::error("Device record \"" + name + "\" is corrupt and reads as absent (" + file.string()
                   + "): " + e.what());
        return std::nullopt;
    }
}

void DeviceRecords::write(const std::string& name, const nlohmann::json& value, bool ownerOnly) const
{
    const fs::path file = fileFor(name);
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        throw StorageError("Device record \"" + name + "\" cannot be stored: " + e.what());
    }
    AtomicFile::createDirectories(directory_);
    AtomicFile::write(file, text, ownerOnly);
}

bool DeviceRecords::remove(const std::string& name) const { return AtomicFile::remove(fileFor(name)); }

} // namespace engine
