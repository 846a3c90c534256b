/*
 * Holds the device identities the program can present and the one in use. fromArguments() turns
 * the command line into a name, named() maps that name to a kind, and make() fills in the strings.
 * Choosing a profile does not put it in use; that takes setCurrent().
 */
#include "engine/platform/DeviceProfile.h"

namespace engine {

namespace {
DeviceProfile& currentProfile()
{
    // Built on first use, so it is ready even for code that runs before main.
    static DeviceProfile profile = DeviceProfile::make(DeviceProfile::Kind::Android);
    return profile;
}
} // namespace

DeviceProfile DeviceProfile::make(Kind kind)
{
    DeviceProfile p;
    p.kind_ = kind;
    switch (kind) {
    case Kind::Android:
        p.name_ = "android";
        p.os_ = "Linux 5.10.43 (Android 12)";
        p.brand_ = "google";
        p.manufacturer_ = "Google";
        break;
    case Kind::Kindle:
        p.name_ = "kindle";
        p.os_ = "Linux 4.9.190 (Fire OS 7)";
        p.brand_ = "Amazon";
        p.manufacturer_ = "Amazon";
        break;
    case Kind::Ios:
        p.name_ = "ios";
        p.os_ = "iPhone OS 16.4 iPhone14,2";
        p.brand_ = "Apple";
        p.manufacturer_ = "Apple";
        break;
    }
    return p;
}

std::optional<DeviceProfile> DeviceProfile::named(const std::string& name)
{
    if (name == "android")
        return make(Kind::Android);
    if (name == "kindle")
        return make(Kind::Kindle);
    if (name == "ios")
        return make(Kind::Ios);
    return std::nullopt;
}

std::optional<DeviceProfile> DeviceProfile::fromArguments(const std::vector<std::string>& arguments,
                                                          std::string* error)
{
    // The loop doesn't stop at the first match, so the last option wins: "--device kindle
    // --device=ios" gives ios.
    std::string chosen = "android";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--device") {
            if (i + 1 >= arguments.size()) {
                if (error)
                    *error = "--device needs a name: android, kindle or ios";
                return std::nullopt;
            }
            // Steps over the name so that it is not read as an option itself.
            chosen = arguments[++i];
        } else if (a.rfind("--device=", 0) == 0) {
            // Skips the 9 characters of "--device=". With nothing after them the name is empty,
            // and named() rejects it.
            chosen = a.substr(9);
        }
    }
    auto profile = named(chosen);
    if (!profile && error)
        *error = "unknown device \"" + chosen + "\": use android, kindle or ios";
    return profile;
}

const DeviceProfile& DeviceProfile::current() { return currentProfile(); }

// Assigns into the one shared object, so references obtained from current() earlier show the new
// profile.
void DeviceProfile::setCurrent(const DeviceProfile& profile) { currentProfile() = profile; }

} // namespace engine
