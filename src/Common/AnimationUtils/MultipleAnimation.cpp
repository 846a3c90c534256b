/*
 * Plays a group of tracks together, one SingleAnimation player for each track of the shared data.
 * An Init call from the pool or a reference creates the players, Start hands each its delay,
 * duration and callback, and advanceTime then drives them until none is active. InitOnStart and
 * InitOnEnd instead pose the tracks that begin first or finish last. Callbacks, delays and
 * durations are matched to tracks by index.
 */
#include "Common/AnimationUtils/MultipleAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

namespace {

// Moments closer than this count as equal, so rounding in delays and durations doesn't split
// tracks meant to coincide.
constexpr double SAME_MOMENT = 0.002;

} // namespace

void MultipleAnimation::InitFromGlobalPool(const std::string& name)
{
    auto data = ZestrelGame::AllAnimationsDataInstance();
    if (!data) {
        UtilFunctions::FatalError("MultipleAnimation::InitFromGlobalPool - animations data is not loaded: " + name);
    }
    InitFromReference(data->GetMultipleAnimationData(name));
}

void MultipleAnimation::InitFromReference(std::shared_ptr<const MultipleAnimationData> data)
{
    // Players are appended below, so a second set of data would mix with the first; Delete empties
    // both and makes a new Init possible.
    if (mData) {
        UtilFunctions::FatalError("MultipleAnimation::InitFromReference - instance is already initialized");
    }
    mData = std::move(data);
    for (int i = 0; i < mData->CountSingleAnimationsData(); ++i) {
        auto player = std::make_shared<SingleAnimation>(i);
        player->InitFromReference(mData->GetSingleAnimationData(i));
        mPlayers.push_back(std::move(player));
    }
}

double MultipleAnimation::TrackDelay(int i, const std::vector<double>* delays) const
{
    return delays ? (*delays)[static_cast<size_t>(i)] : mData->GetSingleAnimationData(i)->DefaultDelay();
}

double MultipleAnimation::TrackDuration(int i, const std::vector<double>* durations) const
{
    return durations ? (*durations)[static_cast<size_t>(i)] : mData->GetSingleAnimationData(i)->DefaultDuration();
}

// Null delays or durations mean the tracks' own defaults, but callbacks are required. A list that
// is given needs exactly one entry per track, and all sizes are checked before any player starts.
void MultipleAnimation::Start(const std::vector<double>* delays, const std::vector<double>* durations,
                              const std::vector<Callback>* callbacks)
{
    const int count = CountTracks();
    const std::string counts = ", " + std::to_string(count);
    if (mIsActive) {
        UtilFunctions::FatalError("MultipleAnimation::Start - called when is active");
    }
    if (!callbacks) {
        UtilFunctions::FatalError("MultipleAnimation::Start - callbackFunctions must not be null");
    }
    if (static_cast<int>(callbacks->size()) != count) {
        UtilFunctions::FatalError("MultipleAnimation::Start - callbackFunctions wrong size: "
                                  + std::to_string(callbacks->size()) + counts);
    }
    if (delays && static_cast<int>(delays->size()) != count) {
        UtilFunctions::FatalError("MultipleAnimation::Start - timeDelays wrong size: " + std::to_string(delays->size())
                                  + counts);
    }
    if (durations && static_cast<int>(durations->size()) != count) {
        UtilFunctions::FatalError("MultipleAnimation::Start - animationDurations wrong size: "
                                  + std::to_string(durations->size()) + counts);
    }
    mIsActive = true;
    for (int i = 0; i < count; ++i) {
        mPlayers[static_cast<size_t>(i)]->Start(TrackDelay(i, delays), TrackDuration(i, durations),
                                                (*callbacks)[static_cast<size_t>(i)]);
    }
}

void MultipleAnimation::InitOnStart(const std::vector<Callback>& callbacks, const std::vector<double>* delays)
{
    const int count = CountTracks();
    double earliest = 0;
    for (int i = 0; i < count; ++i) {
        const double delay = TrackDelay(i, delays);
        // The first track seeds the minimum. Starting from 0 alone, delays of 0.3 and 0.5 would
        // leave 0 as the earliest and no track would match.
        if (i == 0 || delay < earliest) {
            earliest = delay;
        }
    }
    for (int i = 0; i < count; ++i) {
        // With delays 0, 0.001 and 0.5 the first two tracks get their first frame and the third is
        // left alone.
        if (std::fabs(TrackDelay(i, delays) - earliest) < SAME_MOMENT) {
            mPlayers[static_cast<size_t>(i)]->InitFirstFrame(callbacks[static_cast<size_t>(i)]);
        }
    }
}

void MultipleAnimation::InitOnEnd(const std::vector<Callback>& callbacks, const std::vector<double>* delays,
                                  const std::vector<double>* durations)
{
    const int count = CountTracks();
    double latest = 0;
    for (int i = 0; i < count; ++i) {
        latest = std::max(latest, TrackDelay(i, delays) + TrackDuration(i, durations));
    }
    for (int i = 0; i < count; ++i) {
        // Ends are compared as delay plus duration: 0 + 1, 0.5 + 0.5 and 0.2 + 0.3 give a latest
        // end of 1, so only the first two tracks take their last frame.
        if (std::fabs(TrackDelay(i, delays) + TrackDuration(i, durations) - latest) < SAME_MOMENT) {
            mPlayers[static_cast<size_t>(i)]->InitLastFrame(callbacks[static_cast<size_t>(i)]);
        }
    }
}

void MultipleAnimation::advanceTime(double seconds)
{
    if (!mIsActive) {
        return;
    }
    bool anyActive = false;
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        // The copied pointer and the index loop keep this valid if a callback run by the player
        // calls Delete, which empties mPlayers: the player lives to the end of its step and the
        // loop then stops.
        const std::shared_ptr<SingleAnimation> player = mPlayers[i];
        player->advanceTime(seconds);
    }
    // Activity is read only after every player has advanced, so a track started or stopped by
    // another's callback is counted as it stands now.
    for (const auto& player : mPlayers) {
        anyActive = anyActive || player->IsActive();
    }
    if (!anyActive) {
        mIsActive = false;
    }
}

void MultipleAnimation::Stop()
{
    for (const auto& player : mPlayers) {
        player->Stop();
    }
    mIsActive = false;
}

void MultipleAnimation::Delete()
{
    for (const auto& player : mPlayers) {
        player->Delete();
    }
    mPlayers.clear();
    mPlayers.shrink_to_fit();
    mData.reset();
}
