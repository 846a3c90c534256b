#pragma once

#include <functional>

namespace testsupport {

// Polls MainThreadPoll (as the main loop would, once a "frame") until done() holds or
// the time runs out; returns done().
bool pollUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0);
// Polls for a while regardless, e.g. to show that nothing more arrives.
void pollFor(double seconds);

} // namespace testsupport
