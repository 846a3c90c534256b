/*
 * Converts touch phases to names and back through one table.
 */
#include "engine/input/TouchPhase.h"

#include <cstring>

namespace engine {

namespace {
// Indexed by the enum value, so the order must match TouchPhase.
constexpr const char* NAMES[] = {"hover", "began", "moved", "stationary", "ended"};
}

const char* touchPhaseName(TouchPhase phase) { return NAMES[static_cast<int>(phase)]; }

bool parseTouchPhase(const char* name, TouchPhase& out)
{
    // The bound is the table's length; out stays unchanged when nothing matches.
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(name, NAMES[i]) == 0) {
            out = static_cast<TouchPhase>(i);
            return true;
        }
    return false;
}

} // namespace engine
