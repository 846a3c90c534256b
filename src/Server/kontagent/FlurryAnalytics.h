#pragma once

#include <memory>

namespace engine {
class Clock;
}

// The second analytics client: a session that starts at once and stops 5 s later.
class FlurryAnalytics {
public:
    explicit FlurryAnalytics(const std::shared_ptr<engine::Clock>& rootClock);
    static int SessionsStarted();
    static int SessionsStopped();
};
