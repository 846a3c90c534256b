/*
 * Holds the state of one sound: what plays, on which channel, how its volume is moving and what to
 * run at its end. The code that plays the sound fills in the fields after taking a record from the
 * pool.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Sound;
class SoundChannel;
}

// The record of one playing sound. Records come from one pool; only the pool makes them.
class SoundStruct {
public:
    // std::make_shared needs a public constructor, so that constructor asks for a token whose own
    // constructor is private to SoundStruct.
    class PoolToken {
        friend class SoundStruct;
        PoolToken() = default;
    };
    explicit SoundStruct(PoolToken) {}

    static std::shared_ptr<SoundStruct> GetFromPool();
    static void ReleaseToPool(const std::shared_ptr<SoundStruct>& record);
    static std::size_t PoolSize() { return Pool().size(); }
    void SetDefault();

    std::shared_ptr<engine::Sound> mp3Sound;
    std::shared_ptr<engine::SoundChannel> mp3PlayingChannel;
    // Seconds for a full swing between volume 0 and 1; 0 means an instant change.
    double fadeTime = 0;
    double currentVolume = 0;
    double targetVolume = 1;
    // Marks a track to be stopped and released once its volume is almost 0.
    bool removeOnFadeOut = false;
    std::function<void()> onComplete;

private:
    static std::vector<std::shared_ptr<SoundStruct>>& Pool();
};
