#pragma once

#include "Common/Constants/BuildSettings.h"

#include <memory>

class ExtensionContext;
namespace engine {
class Clock;
}

// The second analytics client: its session opens at launch and closes five seconds later;
// it sends no events of its own.
class FlurryAnalytics {
public:
    static constexpr const char* IOS_KEY = ZESTREL_FLURRY_IOS_KEY;
    static constexpr const char* KINDLE_KEY = ZESTREL_FLURRY_KINDLE_KEY;
    static constexpr const char* ANDROID_KEY = ZESTREL_FLURRY_ANDROID_KEY;
    static constexpr const char* DEV_IOS_KEY = ZESTREL_FLURRY_DEV_IOS_KEY;
    static constexpr const char* DEV_KINDLE_KEY = ZESTREL_FLURRY_DEV_KINDLE_KEY;
    static constexpr const char* DEV_ANDROID_KEY = ZESTREL_FLURRY_DEV_ANDROID_KEY;
    static constexpr double SESSION_SECONDS = 5;

    explicit FlurryAnalytics(const std::shared_ptr<engine::Clock>& rootClock);

private:
    std::shared_ptr<ExtensionContext> mClient;
};
