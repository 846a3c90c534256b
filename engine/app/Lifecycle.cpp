/*
 * Turns SDL events into the activate, deactivate, back-key and exit events that listeners receive.
 * The state flags change before listeners are called, so a listener may call back in and a
 * repeated SDL event sends nothing more. An unprevented back key outside the browser and an error
 * that no hook accepts both end in requestExit, which raises a flag and does not stop the program
 * itself.
 */
#include "engine/app/Lifecycle.h"

#include "engine/core/Log.h"
#include "engine/input/BackKeyEvent.h"

#include <SDL.h>

#include <stdexcept>

namespace engine {

bool Lifecycle::handleSdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            activate();
            return true;
        // One user action can bring both a focus loss and a minimise; deactivate ignores the
        // second because active_ is already false.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            deactivate();
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            requestExit();
            return true;
        default:
            return false;
        }
    case SDL_APP_DIDENTERFOREGROUND:
        activate();
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        deactivate();
        return true;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        requestExit();
        return true;
    case SDL_KEYDOWN:
        if (BackKeyEvent::isBackKey(event)) {
            backKey();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Lifecycle::activate()
{
    if (active_)
        return;
    active_ = true;
    dispatchEventWith(ACTIVATE);
}

void Lifecycle::deactivate()
{
    if (!active_)
        return;
    active_ = false;
    dispatchEventWith(DEACTIVATE);
}

void Lifecycle::backKey()
{
    BackKeyEvent event;
    dispatchEvent(event);
#ifndef __EMSCRIPTEN__
    // A page cannot close itself: in the browser an unhandled back key leaves the game running.
    if (!event.defaultPrevented())
        requestExit();
#endif
}

void Lifecycle::requestExit(int exitCode)
{
    // The first request wins: after requestExit(1), a later requestExit(0) leaves the code at 1
    // and sends nothing.
    if (exitRequested_)
        return;
    exitRequested_ = true;
    exitCode_ = exitCode;
    dispatchEventWith(EXIT);
}

void Lifecycle::reportUncaughtError(std::exception_ptr error)
{
    UncaughtError report{"unknown error", error};
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        report.message = e.what();
    } catch (...) {
    }
    // A hook that returns normally keeps the program running; when it throws, its failure is
    // logged and the error takes the default path below.
    if (hook_) {
        try {
            hook_(report);
            return;
        } catch (const std::exception& e) {
            Log::error(std::string("The uncaught-error hook failed: ") + e.what());
        } catch (...) {
            Log::error("The uncaught-error hook failed");
        }
    }
    Log::error("Uncaught error: " + report.message);
    requestExit(1);
}

} // namespace engine
