#pragma once

#include <functional>

namespace engine {

// Leaving the program: a request that the main loop honours at the end of the frame.
class ProgramExit {
public:
    using Handler = std::function<void(int code)>;

    // Records the request and tells the handler (the main loop), when one is installed.
    static void request(int code = 0);
    static bool requested();
    static int code();
    static void setHandler(Handler handler);
    static void reset(); // for tests and restarts
};

} // namespace engine
