#pragma once

#include <functional>

namespace testsupport {

// The shortest bound pollUntil puts on a wait. A wait for another thread or process (a
// server's answer, a sound's end) is bounded only to catch a hang: a machine loaded far
// beyond its cores stretches any of them many times over, so no bound is a speed check.
constexpr double HANG_SECONDS = 120.0;

// Polls MainThreadPoll (as the main loop would, once a "frame") until done() holds or the
// wait has hung: longer than timeoutSeconds, and never less than HANG_SECONDS. Returns done().
bool pollUntil(const std::function<bool()>& done, double timeoutSeconds = HANG_SECONDS);
// Polls for exactly this long regardless, e.g. to show that nothing more arrives.
void pollFor(double seconds);

} // namespace testsupport
