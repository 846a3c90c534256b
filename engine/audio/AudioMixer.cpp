#include "engine/audio/AudioMixer.h"

#include "engine/app/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedFlag.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

// What the audio thread shares with the main thread: which play runs on each channel,
// and the plays whose channel has ended since the last poll.
struct SharedState {
    std::mutex mutex;
    std::vector<std::uint64_t> channelPlay;
    std::vector<std::uint64_t> ended;
};

SharedState& shared()
{
    static SharedState state;
    return state;
}

void onChannelFinished(int channel)
{
    SharedState& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (channel >= 0 && static_cast<std::size_t>(channel) < s.channelPlay.size() && s.channelPlay[channel] != 0)
        s.ended.push_back(s.channelPlay[channel]);
}

int mixVolume(double volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

} // namespace

struct AudioMixer::Play {
    int channel = -1;
    std::shared_ptr<Sound> sound;
    Mix_Chunk* tail = nullptr; // the part from the start position, over the sound's samples
    std::function<void()> onComplete;
};

std::shared_ptr<AudioMixer> AudioMixer::instance()
{
    // Never null: without any device the mixer stays closed and every call does nothing.
    static std::shared_ptr<AudioMixer> mixer = [] {
        std::shared_ptr<AudioMixer> m(new AudioMixer());
        m->open();
        return m;
    }();
    if (mixer->isOpen())
        MainThreadPoll::add(mixer);
    return mixer;
}

bool AudioMixer::openDevice(std::string& failure)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        failure = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool AudioMixer::open()
{
    std::string failure;
    if (!openDevice(failure)) {
        // A machine without a sound device still plays the game: SDL's silent driver
        // keeps every sound's length and end report, so nothing but the sound changes.
        const std::string reason = failure;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openDevice(failure)) {
            Log::warning("AudioMixer: no sound device (" + reason + "), and no silent one (" + failure +
                         "): sounds are skipped");
            return false;
        }
        silent_ = true;
        Log::warning("AudioMixer: no sound device (" + reason + "): the game runs silent");
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        Log::warning(std::string("AudioMixer: no MP3 decoder: ") + Mix_GetError());
    // The mixer marks a paused channel with the tick count of the pause, so a pause in
    // the first millisecond after start-up (tick 0) would not hold.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    {
        std::lock_guard<std::mutex> lock(shared().mutex);
        shared().ended.reserve(256);
    }
    ended_.reserve(256);
    Mix_ChannelFinished(onChannelFinished);
    setChannelCount(DEFAULT_CHANNELS);
    return true;
}

AudioMixer::~AudioMixer()
{
    if (frequency_ == 0)
        return;
    unfollowLifecycle();
    stopAll();
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::setChannelCount(int count)
{
    if (!isOpen())
        return;
    stopAll();
    count = std::max(1, count);
    Mix_AllocateChannels(count);
    std::lock_guard<std::mutex> lock(shared().mutex);
    shared().channelPlay.assign(static_cast<std::size_t>(count), 0);
}

std::shared_ptr<SoundChannel> AudioMixer::play(const std::shared_ptr<Sound>& sound, double startSeconds,
                                               int loops, double volume, std::function<void()> onComplete)
{
    if (!sound || !isOpen())
        return nullptr;
    auto* chunk = static_cast<Mix_Chunk*>(sound->chunk());
    if (!chunk)
        return nullptr; // bytes that looked like a sound but do not decode
    const std::uint32_t frames = chunk->alen / static_cast<std::uint32_t>(frameBytes_);
    const auto startFrame = static_cast<std::uint32_t>(
        std::clamp(startSeconds, 0.0, sound->length()) * frequency_);
    if (startFrame >= frames)
        return nullptr; // nothing left to play from there

    // A channel that neither plays nor waits to report its end. (Never ask the mixer here:
    // it takes the audio lock, which the audio thread holds while it reports ends.)
    int channel = -1;
    const std::uint64_t playId = nextPlayId_++;
    {
        SharedState& s = shared();
        std::lock_guard<std::mutex> lock(s.mutex);
        for (std::size_t i = 0; i < s.channelPlay.size(); ++i)
            if (s.channelPlay[i] == 0) {
                channel = static_cast<int>(i);
                s.channelPlay[i] = playId;
                break;
            }
    }
    if (channel < 0)
        return nullptr;

    auto record = std::make_unique<Play>();
    record->channel = channel;
    record->sound = sound;
    record->onComplete = std::move(onComplete);
    Mix_Chunk* toPlay = chunk;
    if (startFrame > 0) {
        const std::uint32_t offset = startFrame * static_cast<std::uint32_t>(frameBytes_);
        record->tail = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        toPlay = record->tail ? record->tail : chunk;
    }
    // Mixer loops are repeats after the first play; -1 plays on for ever.
    const int repeats = loops >= INT32_MAX ? -1 : std::max(loops, 1) - 1;
    Mix_Volume(channel, active_ ? mixVolume(volume) : 0);
    if (Mix_PlayChannel(channel, toPlay, repeats) < 0) {
        Log::warning(std::string("AudioMixer: cannot play: ") + Mix_GetError());
        if (record->tail)
            Mix_FreeChunk(record->tail);
        std::lock_guard<std::mutex> lock(shared().mutex);
        shared().channelPlay[static_cast<std::size_t>(channel)] = 0;
        return nullptr;
    }
    if (!active_) {
        Mix_Pause(channel);
        Mix_Volume(channel, mixVolume(volume));
    }
    plays_.emplace(playId, std::move(record));
    auto handle = std::make_shared<SoundChannel>(weak_from_this(), playId, channel);
    handle->setVolume(volume);
    return handle;
}

void AudioMixer::finish(std::uint64_t playId, bool byItself)
{
    auto it = plays_.find(playId);
    if (it == plays_.end())
        return;
    std::unique_ptr<Play> record = std::move(it->second);
    plays_.erase(it);
    if (!byItself)
        Mix_HaltChannel(record->channel); // its end report names a play that is gone
    {
        std::lock_guard<std::mutex> lock(shared().mutex);
        auto& slot = shared().channelPlay[static_cast<std::size_t>(record->channel)];
        if (slot == playId)
            slot = 0;
    }
    if (record->tail)
        Mix_FreeChunk(record->tail);
    if (byItself && record->onComplete) {
        auto onComplete = std::move(record->onComplete);
        record.reset();
        onComplete();
    }
}

void AudioMixer::stop(std::uint64_t playId) { finish(playId, false); }

void AudioMixer::stopAll()
{
    while (!plays_.empty())
        finish(plays_.begin()->first, false);
}

void AudioMixer::setVolume(std::uint64_t playId, double volume)
{
    auto it = plays_.find(playId);
    if (it != plays_.end())
        Mix_Volume(it->second->channel, mixVolume(volume));
}

bool AudioMixer::playing(std::uint64_t playId) const { return plays_.count(playId) != 0; }

void AudioMixer::deactivate()
{
    if (!active_)
        return;
    active_ = false;
    if (isOpen())
        Mix_Pause(-1);
}

void AudioMixer::activate()
{
    if (active_)
        return;
    active_ = true;
    if (isOpen())
        Mix_Resume(-1);
}

void AudioMixer::followLifecycle(const std::shared_ptr<Lifecycle>& lifecycle)
{
    unfollowLifecycle();
    lifecycle_ = lifecycle;
    if (!lifecycle)
        return;
    std::weak_ptr<AudioMixer> weak = weak_from_this();
    activateListener_ = lifecycle->addEventListener(Lifecycle::ACTIVATE, [weak](Event&) {
        if (auto self = weak.lock())
            self->activate();
    });
    deactivateListener_ = lifecycle->addEventListener(Lifecycle::DEACTIVATE, [weak](Event&) {
        if (auto self = weak.lock())
            self->deactivate();
    });
    if (lifecycle->active())
        activate();
    else
        deactivate();
}

void AudioMixer::unfollowLifecycle()
{
    if (auto lifecycle = lifecycle_.lock()) {
        lifecycle->removeEventListener(Lifecycle::ACTIVATE, activateListener_);
        lifecycle->removeEventListener(Lifecycle::DEACTIVATE, deactivateListener_);
    }
    lifecycle_.reset();
}

void AudioMixer::poll()
{
    if (polling_)
        return;
    const ScopedFlag guard(polling_);
    {
        SharedState& s = shared();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.ended.empty())
            return;
        ended_.swap(s.ended);
    }
    // In the order the channels ended; a callback may play or stop other sounds.
    for (std::size_t i = 0; i < ended_.size(); ++i)
        finish(ended_[i], true);
    ended_.clear();
}

} // namespace engine
