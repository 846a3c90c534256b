#pragma once

#include <memory>
#include <string>

namespace engine {

// Decoded sound data (PCM in the mixer's format), shared by every channel playing it.
class Sound {
public:
    // Decodes MP3 (or WAV/OGG) bytes held in memory; opens the audio device if needed.
    // Nothing on failure, with the reason in *error.
    static std::shared_ptr<Sound> decode(const void* bytes, std::size_t size, std::string* error = nullptr);
    static std::shared_ptr<Sound> decode(const std::string& bytes, std::string* error = nullptr)
    {
        return decode(bytes.data(), bytes.size(), error);
    }

    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    double length() const { return length_; } // seconds
    void* chunk() const { return chunk_; }     // the Mix_Chunk

private:
    Sound(void* chunk, double length) : chunk_(chunk), length_(length) {}
    void* chunk_;
    double length_;
};

} // namespace engine
