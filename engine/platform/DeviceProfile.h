#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The device the desktop stands in for, chosen at start (--device android|kindle|ios,
// android by default): what the OS string, brand and manufacturer read as.
class DeviceProfile {
public:
    enum class Kind { Android, Kindle, Ios };

    static DeviceProfile make(Kind kind);
    // "android", "kindle" or "ios"; nothing for any other name.
    static std::optional<DeviceProfile> named(const std::string& name);
    // Reads "--device NAME" or "--device=NAME" from the program's arguments (default
    // android); an unknown or missing name gives nothing and the reason in *error.
    static std::optional<DeviceProfile> fromArguments(const std::vector<std::string>& arguments,
                                                      std::string* error = nullptr);

    // The profile of this run (android until setCurrent).
    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& profile);

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    const std::string& osString() const { return os_; }
    // Empty when the device reports none.
    const std::string& brand() const { return brand_; }
    const std::string& manufacturer() const { return manufacturer_; }

private:
    Kind kind_ = Kind::Android;
    std::string name_;
    std::string os_;
    std::string brand_;
    std::string manufacturer_;
};

} // namespace engine
