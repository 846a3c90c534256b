/*
 * Keeps crash texts in a device record with a copy in memory. A model reads the record once when
 * built, then changes its own list and writes the whole list back after each change.
 * AppendToRecord reads, trims and writes the record directly, so a model already holding that
 * record does not see the added text, and its next write passes a list without it.
 */
#include "reporting/CrashModel.h"

#include "Common/GameOptions/DeviceData.h"

#include <algorithm>

namespace {

std::vector<std::string> ReadLogs(const std::string& recordName, bool& present)
{
    std::vector<std::string> logs;
    const nlohmann::json record = DeviceData::getObject(recordName);
    // The checks run in this order because indexing a const json object needs the key to exist,
    // and value() below throws on anything but an object.
    present = record.is_object() && record.contains("crashModel") && record["crashModel"].is_object();
    if (!present)
        return logs;
    const nlohmann::json& list = record["crashModel"].value("crashLogs", nlohmann::json::array());
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.is_string())
                logs.push_back(entry.get<std::string>());
    return logs;
}

void WriteLogs(const std::string& recordName, const std::vector<std::string>& logs)
{
    DeviceData::setObject(recordName, {{"crashModel", {{"crashLogs", logs}}}});
}

void Trim(std::vector<std::string>& logs, int maxCrashes)
{
    const auto keep = static_cast<std::size_t>(std::max(0, maxCrashes));
    // Drops from the front, where the oldest are: 22 logs with a maximum of 20 lose the first 2. A
    // negative maximum counts as 0 and empties the list.
    if (logs.size() > keep)
        logs.erase(logs.begin(), logs.begin() + static_cast<std::ptrdiff_t>(logs.size() - keep));
}

} // namespace

CrashModel::CrashModel(std::string recordName, int maxCrashes)
    : mRecordName(std::move(recordName))
    , mMaxCrashes(maxCrashes)
{
    bool present = false;
    mCrashLogs = ReadLogs(mRecordName, present);
    if (!present)
        Write();
}

std::optional<std::string> CrashModel::getFirstCrash() const
{
    if (mCrashLogs.empty())
        return std::nullopt;
    return mCrashLogs.front();
}

void CrashModel::addCrash(const std::string& text)
{
    mCrashLogs.push_back(text);
    Trim(mCrashLogs, mMaxCrashes);
    Write();
}

void CrashModel::removeCrash(const std::string& text)
{
    const auto found = std::find(mCrashLogs.begin(), mCrashLogs.end(), text);
    if (found == mCrashLogs.end())
        return;
    mCrashLogs.erase(found);
    Write();
}

void CrashModel::Write() const
{
    WriteLogs(mRecordName, mCrashLogs);
}

void CrashModel::AppendToRecord(const std::string& recordName, const std::string& text, int maxCrashes)
{
    bool present = false;
    std::vector<std::string> logs = ReadLogs(recordName, present);
    logs.push_back(text);
    Trim(logs, maxCrashes);
    WriteLogs(recordName, logs);
}
