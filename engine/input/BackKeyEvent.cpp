/*
 * Picks the back key out of raw SDL events; a held key counts once.
 */
#include "engine/input/BackKeyEvent.h"

#include <SDL.h>

namespace engine {

bool BackKeyEvent::isBackKey(const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN || event.key.repeat)
        return false;
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

} // namespace engine
