#pragma once

#include <functional>
#include <optional>
#include <string>

// Tells the platforms apart and names the platform in data and events.
class PlatformUtility {
public:
    // What the device reports about itself; an empty text is a property it does not report.
    struct DeviceProperties {
        std::string brand;
        std::string manufacturer;
    };
    // Reads the device's properties; no value when they cannot be read.
    using DeviceReader = std::function<std::optional<DeviceProperties>()>;

    static bool isIOS();
    static bool isAndroid();
    static bool isKindleFire();
    static bool isWeb();
    static std::string platform();

    // The platform's OS string and device reader (the engine's by default). Setting a reader
    // forgets the properties read so far.
    static void SetOSString(std::string os);
    static void SetDeviceReader(DeviceReader reader);

private:
    static std::string LowerOS();
};
