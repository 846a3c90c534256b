/*
 * Offers four device facts, each getter naming the native function that supplies it. The getters
 * store nothing themselves.
 */
#pragma once

#include "Server/extensions/NativeExtensionWrapper.h"

#include <optional>
#include <string>

// The device-identity extension: each getter gives nothing where the extension is missing.
class NativeIdentifier : public NativeExtensionWrapper<NativeIdentifier> {
public:
    NativeIdentifier();

    std::optional<std::string> getDeviceId() const { return TextOf("getDeviceId"); }
    std::optional<std::string> getDeviceModel() const { return TextOf("getDeviceModel"); }
    std::optional<std::string> getDeviceBrand() const { return TextOf("getDeviceBrand"); }
    std::optional<std::string> getDeviceOSVersion() const { return TextOf("getDeviceOSVersion"); }

private:
    // Gives nothing also when the answer is not text, so callers cannot tell that from a missing
    // extension.
    std::optional<std::string> TextOf(const char* function) const;
};
