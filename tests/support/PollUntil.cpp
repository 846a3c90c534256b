#include "support/PollUntil.h"

#include "engine/core/MainThreadPoll.h"

#include <chrono>
#include <thread>

namespace testsupport {

bool pollUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        engine::MainThreadPoll::pollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void pollFor(double seconds)
{
    pollUntil([] { return false; }, seconds);
}

} // namespace testsupport
