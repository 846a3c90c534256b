#include "engine/audio/Sound.h"

#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {

// Why the bytes cannot become a sound with this mixer, or empty.
std::string unplayable(std::size_t size)
{
    if (!AudioMixer::instance()->isOpen())
        return "no audio device";
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX))
        return "no sound data";
    return {};
}

} // namespace

std::shared_ptr<Sound> Sound::decodeWhenPlayed(std::string bytes, std::string* error)
{
    std::string reason = unplayable(bytes.size());
    if (reason.empty()) {
        // Opening the bytes as music reads their headers only: enough to refuse what is no
        // sound now, as a full decoding would.
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Music* probe = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
        if (probe)
            Mix_FreeMusic(probe);
        else
            reason = std::string("cannot decode sound: ") + Mix_GetError();
    }
    if (!reason.empty()) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return std::shared_ptr<Sound>(new Sound(std::move(bytes)));
}

void Sound::decodeNow() const
{
    if (encoded_.empty())
        return;
    const std::string bytes = std::move(encoded_);
    encoded_.clear();
    if (auto decoded = decode(bytes)) {
        std::swap(chunk_, decoded->chunk_);
        length_ = decoded->length_;
    }
}

void* Sound::chunk() const
{
    decodeNow();
    return chunk_;
}

double Sound::length() const
{
    decodeNow();
    return length_;
}

std::shared_ptr<Sound> Sound::decode(const void* bytes, std::size_t size, std::string* error)
{
    auto mixer = AudioMixer::instance();
    if (const std::string reason = unplayable(size); !reason.empty()) {
        if (error)
            *error = reason;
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
    if (chunk_)
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

} // namespace engine
