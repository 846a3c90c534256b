#pragma once

#include <stdexcept>
#include <string>

// The one exception type of broken invariants. Nothing in the game catches it except the
// few places meant to (pixel snapping, the rounded mask) and the crash reporter.
class FatalErrorException : public std::runtime_error {
public:
    explicit FatalErrorException(const std::string& message) : std::runtime_error(message) {}
};

class UtilFunctions {
public:
    UtilFunctions() = delete;

    // Raises FatalErrorException with "[Error] " + text + ";l=" + the current level.
    [[noreturn]] static void FatalError(const std::string& text);

    // Writes "[DEBUG LOG] " + text to the debug output of a debugging runtime.
    static void DebugLog(const std::string& text);
};
