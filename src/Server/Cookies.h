#pragma once

#include <string>

// Browser cookies of the hosting page (web variant only).
class Cookies {
public:
    Cookies() = delete;

    // A page is there and its browser keeps cookies.
    static bool cookiesActive();
    // The unescaped value of the first cookie of that unescaped name; "" when none or when
    // the page cannot be asked.
    static std::string getCookie(const std::string& name);
    // Sets the cookie for the minutes given (365 days by default); "" expires it. False,
    // doing nothing, when cookies are disabled; errors of the page are swallowed.
    static bool setCookie(const std::string& name, const std::string& value, int minutes = 525600);
};
