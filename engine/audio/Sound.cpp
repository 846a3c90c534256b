#include "engine/audio/Sound.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/WorkerPool.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {

// Why the bytes cannot become a sound with this mixer, or empty.
std::string unplayable(bool open, std::size_t size)
{
    if (!open)
        return "no audio device";
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX))
        return "no sound data";
    return {};
}

} // namespace

// The decoding of decodeAhead, on a worker: it reads only the mixer format taken with the bytes.
class SoundDecodeJob : public WorkerPool::Job {
public:
    SoundDecodeJob(std::string bytes, Sound::Format format) : bytes_(std::move(bytes)), format_(format) {}
    std::shared_ptr<Sound> decoded; // null when the bytes did not decode

protected:
    void run() override
    {
        decoded = Sound::decodeIn(format_, bytes_.data(), bytes_.size(), nullptr);
        std::string().swap(bytes_);
    }

private:
    std::string bytes_;
    Sound::Format format_;
};

std::shared_ptr<Sound> Sound::decodeWhenPlayed(std::string bytes, std::string* error)
{
    std::string reason = unplayable(mixerFormat().open, bytes.size());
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

void Sound::decodeAhead() const
{
    const Format format = mixerFormat();
    if (encoded_.empty() || ahead_ || WorkerPool::shared().threads() == 0 || !format.open)
        return;
    ahead_ = std::make_shared<SoundDecodeJob>(std::move(encoded_), format);
    encoded_.clear();
    WorkerPool::shared().submit(ahead_);
}

bool Sound::ready() const
{
    return !ahead_ || ahead_->done();
}

void Sound::decodeNow() const
{
    std::shared_ptr<Sound> decoded;
    if (ahead_) {
        ahead_->finish(true);
        decoded = std::move(ahead_->decoded);
        ahead_.reset();
    } else if (!encoded_.empty()) {
        const std::string bytes = std::move(encoded_);
        encoded_.clear();
        decoded = decode(bytes);
    }
    if (decoded) {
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

Sound::Format Sound::mixerFormat()
{
    const auto mixer = AudioMixer::instance();
    return {mixer->isOpen(), mixer->frameBytes(), mixer->frequency()};
}

std::shared_ptr<Sound> Sound::decode(const void* bytes, std::size_t size, std::string* error)
{
    return decodeIn(mixerFormat(), bytes, size, error);
}

std::shared_ptr<Sound> Sound::decodeIn(const Format& format, const void* bytes, std::size_t size, std::string* error)
{
    if (const std::string reason = unplayable(format.open, size); !reason.empty()) {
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
    const double length = static_cast<double>(chunk->alen) / format.frameBytes / format.frequency;
    return std::shared_ptr<Sound>(new Sound(chunk, length));
}

Sound::~Sound()
{
    if (ahead_)
        ahead_->finish(true); // its sound, and chunk, go with the job
    // Channels hold their sound while they play, so nothing is playing this chunk now.
    if (chunk_)
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

} // namespace engine
