#pragma once

#include <string>

namespace testsupport {

// A listening TCP socket on 127.0.0.1 at a free port; throws std::runtime_error naming who.
int listenOnLoopback(int& port, const std::string& who);
// The next connection, or -1 when none came within the milliseconds.
int acceptWithin(int listenSocket, int milliseconds);

} // namespace testsupport
