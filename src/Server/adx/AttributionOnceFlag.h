#pragma once

#include <string>

// The once-per-device attribution milestones. A milestone's flag, the device record named
// by the milestone followed by "_shared_object", is written once its report has been
// handed over, so a report the client could not take is tried again at the next moment.
class AttributionOnceFlag {
public:
    AttributionOnceFlag() = delete;
    static std::string RecordName(const std::string& milestone) { return milestone + "_shared_object"; }
    static bool IsSet(const std::string& milestone);
    // Reports the milestone with the build's attribution client id unless its flag is set.
    static void Report(const std::string& milestone, const std::string& value = "", const std::string& currency = "");
};
