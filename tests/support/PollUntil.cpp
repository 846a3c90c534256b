/*
 * Runs the main thread's poll in a loop until a condition holds or time is up.
 */
#include "support/PollUntil.h"

#include "engine/core/MainThreadPoll.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace testsupport {

namespace {
bool pollWithin(const std::function<bool()>& done, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds succeeds without
    // polling.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        engine::MainThreadPoll::pollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
} // namespace

bool pollUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    // A timeout of 5 still waits up to 120 seconds.
    return pollWithin(done, std::max(timeoutSeconds, HANG_SECONDS));
}

void pollFor(double seconds)
{
    // The condition never holds, so only the time limit ends the loop.
    pollWithin([] { return false; }, seconds);
}

} // namespace testsupport
