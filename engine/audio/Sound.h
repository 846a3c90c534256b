#pragma once

#include <memory>
#include <string>

namespace engine {

class SoundDecodeJob;

// Sound data (PCM in the mixer's format), shared by every channel playing it.
class Sound {
public:
    // Decodes MP3 (or WAV/OGG) bytes held in memory; opens the audio device if needed.
    // Nothing on failure, with the reason in *error.
    static std::shared_ptr<Sound> decode(const void* bytes, std::size_t size, std::string* error = nullptr);
    static std::shared_ptr<Sound> decode(const std::string& bytes, std::string* error = nullptr)
    {
        return decode(bytes.data(), bytes.size(), error);
    }
    // Keeps the bytes once their format is recognised and decodes them when the sound is
    // first played or measured: a catalogue of many sounds, most of them played late or
    // never, then costs no decoding up front. Nothing when the bytes are no sound.
    static std::shared_ptr<Sound> decodeWhenPlayed(std::string bytes, std::string* error = nullptr);

    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    double length() const; // seconds; 0 when the deferred decoding failed
    void* chunk() const;   // the Mix_Chunk; null when the deferred decoding failed

    // Starts a deferred decoding on the worker threads, so that a long sound (music) costs
    // the frame that plays it nothing. Without worker threads it does nothing.
    void decodeAhead() const;
    // Playing now would not wait for a decoding already started on the workers.
    bool ready() const;

private:
    friend class SoundDecodeJob;
    // The open mixer's format, read on the main thread: a worker decoding ahead must not
    // reach the mixer itself, whose first use registers it with the main thread's poll.
    struct Format {
        bool open = false;
        int frameBytes = 0;
        int frequency = 0;
    };
    static Format mixerFormat();
    static std::shared_ptr<Sound> decodeIn(const Format& format, const void* bytes, std::size_t size,
                                           std::string* error);

    Sound(void* chunk, double length) : chunk_(chunk), length_(length) {}
    explicit Sound(std::string encoded) : encoded_(std::move(encoded)) {}
    void decodeNow() const;

    mutable void* chunk_ = nullptr;
    mutable double length_ = 0;
    mutable std::string encoded_; // until decoded
    mutable std::shared_ptr<SoundDecodeJob> ahead_; // a decoding started by decodeAhead
};

} // namespace engine
