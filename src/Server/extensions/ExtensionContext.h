#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One native extension of the device, reached by the names of its functions. Each device
// build brings its own; where an extension is missing there is no context at all.
class ExtensionContext {
public:
    using Factory = std::function<std::shared_ptr<ExtensionContext>(const std::string& extensionId)>;

    static constexpr const char* ANALYTICS = "com.zestrel.analytics";
    static constexpr const char* IDENTITY = "com.zestrel.identity";
    static constexpr const char* ATTRIBUTION = "com.zestrel.attribution";
    // The published session analytics client.
    static constexpr const char* SESSION_ANALYTICS = "com.zestrel.sessions";

    virtual ~ExtensionContext() = default;
    // The extension's answer; null when the function gives none or is unknown.
    virtual nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& arguments) = 0;

    // The context of that extension on this device, or null.
    static std::shared_ptr<ExtensionContext> Create(const std::string& extensionId);
    // Replaces what Create makes (null restores the device's own extensions).
    static void SetFactory(Factory factory);
};
