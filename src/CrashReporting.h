#pragma once

#include <memory>
#include <string>

class HockeyAppReport;
namespace engine {
class Lifecycle;
}

// Sets up the crash reporter of the mobile platforms, once per run.
class CrashReporting {
public:
    // The application's id and its version number "a.b.c".
    static void SetupCrashReporting(const std::string& applicationId, const std::string& version);
    // The same, with the source of uncaught errors that the reporter hooks; on the desktop
    // it also catches native crashes into the store.
    static void SetupCrashReporting(const std::string& applicationId, const std::string& version,
        const std::shared_ptr<engine::Lifecycle>& errors);
    // "a.b.c" as a, then b and c left-padded with zeros to three digits: 1.2.3 is 1002003.
    static std::string VersionCode(const std::string& version);
    static const std::shared_ptr<HockeyAppReport>& Reporter();
};
