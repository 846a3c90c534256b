#pragma once

#include <string>

namespace engine {

// Opens a web address in the desktop's browser. Only http and https addresses are
// passed on, as one argument of a fixed command (no shell).
class UrlOpener {
public:
    // False, with the reason, for a refused address or when the launcher is not installed.
    static bool open(const std::string& url, std::string* error = nullptr);
    // Why open() would refuse the address, or empty when it is acceptable.
    static std::string refusal(const std::string& url);

    // The program started with the address as its only argument (default "xdg-open",
    // looked up on PATH).
    static void setLauncher(std::string program);
    static const std::string& launcher();
};

} // namespace engine
