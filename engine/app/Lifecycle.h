#pragma once

#include "engine/events/EventDispatcher.h"

#include <exception>
#include <functional>
#include <string>

union SDL_Event;

namespace engine {

// The program's life as the platform tells it: "activate" and "deactivate" when the window
// gains or loses focus, is minimised or restored (or a device sends the program to the
// background and back), "backKey" (a BackKeyEvent), and "exit" once when the program is
// about to leave. Errors that escape a frame go to the uncaught-error hook.
class Lifecycle : public EventDispatcher {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXIT = "exit";

    struct UncaughtError {
        std::string message;
        std::exception_ptr error;
    };
    using UncaughtErrorHook = std::function<void(const UncaughtError&)>;

    // Window, application and key events of SDL. Returns true when the event was one of them.
    bool handleSdlEvent(const SDL_Event& event);

    bool active() const { return active_; }
    // Change the state and tell the listeners; nothing happens when the state is already so.
    void activate();
    void deactivate();

    // Sends a back-key event; when no listener prevents it, the program leaves.
    void backKey();

    // Leaving the program: "exit" is sent once, then the main loop ends after its frame.
    void requestExit(int exitCode = 0);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }

    // The hook that receives every error escaping a frame. Without one, the error is logged
    // and the program leaves with exit code 1.
    void setUncaughtErrorHook(UncaughtErrorHook hook) { hook_ = std::move(hook); }
    bool hasUncaughtErrorHook() const { return static_cast<bool>(hook_); }
    void reportUncaughtError(std::exception_ptr error);

private:
    bool active_ = true;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    UncaughtErrorHook hook_;
};

} // namespace engine
