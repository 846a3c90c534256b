/*
 * Switches the system pointer between shapes, creating each SDL cursor on first use and keeping it
 * until release(). The state lives in one function-local static.
 */
#include "engine/input/Cursor.h"

#include <SDL.h>

namespace engine {

namespace {
struct CursorState {
    CursorShape shape = CursorShape::Arrow;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
};
CursorState& state()
{
    static CursorState s;
    return s;
}
} // namespace

void Cursor::set(CursorShape shape)
{
    CursorState& s = state();
    s.shape = shape;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // A reference to the cached slot, so the cursor created below is stored for later calls.
    SDL_Cursor*& cursor = shape == CursorShape::Hand ? s.hand : s.arrow;
    if (!cursor)
        cursor = SDL_CreateSystemCursor(shape == CursorShape::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor)
        SDL_SetCursor(cursor);
}

CursorShape Cursor::current() { return state().shape; }

void Cursor::release()
{
    CursorState& s = state();
    if (s.arrow)
        SDL_FreeCursor(s.arrow);
    if (s.hand)
        SDL_FreeCursor(s.hand);
    // Cleared so that a later set() creates new cursors.
    s.arrow = s.hand = nullptr;
}

} // namespace engine
