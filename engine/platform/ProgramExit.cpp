/*
 * Keeps one exit request for the whole program, stored before the handler runs so that the handler
 * already sees it through requested() and code().
 */
#include "engine/platform/ProgramExit.h"

namespace engine {

namespace {
struct ExitState {
    bool requested = false;
    int code = 0;
    ProgramExit::Handler handler;
};
ExitState& state()
{
    static ExitState s;
    return s;
}
} // namespace

void ProgramExit::request(int code)
{
    state().requested = true;
    state().code = code;
    if (state().handler)
        state().handler(code);
}

bool ProgramExit::requested() { return state().requested; }

int ProgramExit::code() { return state().code; }

void ProgramExit::setHandler(Handler handler) { state().handler = std::move(handler); }

// Clears the request only; the handler stays installed.
void ProgramExit::reset()
{
    state().requested = false;
    state().code = 0;
}

} // namespace engine
