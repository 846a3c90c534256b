// Compiled with a release build's definitions while asking for the developer console: the
// build constants must still leave it out, with every other developer aid.
#include "Common/Constants/CommonConstants.h"

#include <cstdio>

static_assert(!CommonConstants::DEVELOPER_BUILD, "compiled as a release build");

int main()
{
    int faults = 0;
    const auto check = [&faults](bool off, const char* what) {
        if (!off) {
            std::printf("%s is on in a release build\n", what);
            ++faults;
        }
    };
    check(!CommonConstants::CONSOLE_VISIBLE, "CONSOLE_VISIBLE");
    check(!CommonConstants::RULER_VISIBLE, "RULER_VISIBLE");
    check(!CommonConstants::DEBUG, "DEBUG");
    return faults == 0 ? 0 : 1;
}
