#pragma once

#include <optional>
#include <string>
#include <vector>

// The store of undelivered crash reports, oldest first, in the device record of the given
// name ({"crashModel": {"crashLogs": [texts]}}), written after every change.
class CrashModel {
public:
    CrashModel(std::string recordName, int maxCrashes);

    std::optional<std::string> getFirstCrash() const;
    int getCrashesSize() const { return static_cast<int>(mCrashLogs.size()); }
    // Appends the text; with the store full the oldest report makes room.
    void addCrash(const std::string& text);
    // Removes the first text equal to it, if any.
    void removeCrash(const std::string& text);
    const std::vector<std::string>& crashLogs() const { return mCrashLogs; }
    int maxCrashes() const { return mMaxCrashes; }

    // Appends to the record without a model in memory (the native crash handler).
    static void AppendToRecord(const std::string& recordName, const std::string& text, int maxCrashes);

private:
    void Write() const;

    std::string mRecordName;
    int mMaxCrashes;
    std::vector<std::string> mCrashLogs;
};
