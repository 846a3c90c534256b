/*
 * Routes SDL text and key events to the callbacks of the single focus holder, kept in one static
 * state where handle 0 means that nobody has the keyboard.
 */
#include "engine/input/TextInput.h"

#include <SDL.h>

namespace engine {

namespace {

struct State {
    TextInput::Focus focus;
    int handle = 0;
    int next = 1;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

int TextInput::take(Focus focus)
{
    auto& s = state();
    s.focus = std::move(focus);
    s.handle = s.next++;
    SDL_StartTextInput();
    return s.handle;
}

void TextInput::release(int handle)
{
    auto& s = state();
    // A stale handle is ignored: if one field took 1 and another then took 2, release(1) leaves
    // the second focused.
    if (handle == 0 || s.handle != handle)
        return;
    s.focus = {};
    s.handle = 0;
}

bool TextInput::focused() { return state().handle != 0; }

bool TextInput::handleSdlEvent(const SDL_Event& event)
{
    auto& s = state();
    if (s.handle == 0)
        return false;
    if (event.type == SDL_TEXTINPUT) {
        if (s.focus.onText)
            s.focus.onText(event.text.text);
        // Text counts as used even without a callback, whereas the keys below pass on when theirs
        // is not set.
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        const auto key = event.key.keysym.sym;
        if (key == SDLK_BACKSPACE && s.focus.onBackspace) {
            s.focus.onBackspace();
            return true;
        }
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && s.focus.onReturn) {
            s.focus.onReturn();
            return true;
        }
    }
    return false;
}

} // namespace engine
