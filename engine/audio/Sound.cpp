#include "engine/audio/Sound.h"

#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

std::shared_ptr<Sound> Sound::decode(const void* bytes, std::size_t size, std::string* error)
{
    auto mixer = AudioMixer::instance();
    if (!mixer->isOpen()) {
        if (error)
            *error = "no audio device";
        return nullptr;
    }
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        if (error)
            *error = "no sound data";
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk || chunk->alen == 0) {
        if (error)
            *error = std::string("cannot decode sound: ") + (chunk ? "no samples" : Mix_GetError());
        if (chunk)
            Mix_FreeChunk(chunk);
        return nullptr;
    }
    const double length = static_cast<double>(chunk->alen) / mixer->frameBytes() / mixer->frequency();
    return std::shared_ptr<Sound>(new Sound(chunk, length));
}

Sound::~Sound()
{
    // Channels hold their sound while they play, so nothing is playing this chunk now.
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

} // namespace engine
