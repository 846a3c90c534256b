#pragma once

#include <functional>
#include <string>

// Native crashes on the desktop: a crash signal (SIGSEGV, SIGABRT, SIGFPE) or a C++
// exception nothing catches writes a report with the symbolised stack into the crash store
// before the process ends; the crash reporter uploads it at the next start.
class NativeCrashHandler {
public:
    NativeCrashHandler() = delete;
    // report: makes the whole report text of an error text (header lines and all).
    static void Install(std::function<std::string(const std::string& errorText)> report, std::string storeName,
        int maxCrashes);
    static bool Installed();
    // The calling thread's stack, one frame a line: "#N 0xADDRESS function (file:line)".
    static std::string SymbolisedStack(int skipFrames = 0);
    // Crashes this process at once, the way its name says: "segv", "abort", "fpe" or
    // "throw" (an exception nothing catches). For tests of the handler.
    [[noreturn]] static void Crash(const std::string& kind);
};
