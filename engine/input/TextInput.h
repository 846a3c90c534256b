#pragma once

#include <functional>
#include <string>

union SDL_Event;

namespace engine {

// Typed text for the one text field that has the keyboard. Characters arrive as UTF-8
// pieces; Backspace removes the last character and Return ends the entry.
class TextInput {
public:
    struct Focus {
        std::function<void(const std::string& text)> onText;
        std::function<void()> onBackspace;
        std::function<void()> onReturn;
    };

    // Gives the keyboard to a field (replacing any other) until released; returns its handle.
    static int take(Focus focus);
    // Releases the keyboard when that handle still holds it.
    static void release(int handle);
    static bool focused();
    // Whether the event was typing for the focused field (and so is used up).
    static bool handleSdlEvent(const SDL_Event& event);
};

} // namespace engine
