#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimationData.h"
#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"

// Plays a track group: one SingleAnimation per track, its ID the track index. The group
// reports no end of its own; owners count the end calls of its tracks.
class MultipleAnimation : public IDeleteable, public engine::Animatable {
public:
    using Callback = SingleAnimation::Callback;

    void InitFromGlobalPool(const std::string& name);
    void InitFromReference(std::shared_ptr<const MultipleAnimationData> data);

    // Lists are indexed by track; a null delay or duration list means the tracks'
    // defaults.
    void Start(const std::vector<double>* delays, const std::vector<double>* durations,
               const std::vector<Callback>* callbacks);
    // Shows the first frames of the tracks that start first (within 0.002 s).
    void InitOnStart(const std::vector<Callback>& callbacks, const std::vector<double>* delays = nullptr);
    // Shows the last frames of the tracks that end last (within 0.002 s).
    void InitOnEnd(const std::vector<Callback>& callbacks, const std::vector<double>* delays = nullptr,
                   const std::vector<double>* durations = nullptr);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mIsActive; }
    void Stop();
    const std::shared_ptr<const MultipleAnimationData>& GetMultipleAnimationData() const { return mData; }
    int CountTracks() const { return static_cast<int>(mPlayers.size()); }
    SingleAnimation& GetTrackPlayer(int index) { return *mPlayers.at(static_cast<size_t>(index)); }

    void Delete() override;

private:
    double TrackDelay(int i, const std::vector<double>* delays) const;
    double TrackDuration(int i, const std::vector<double>* durations) const;

    std::shared_ptr<const MultipleAnimationData> mData;
    // Shared so that a player survives a callback that deletes the group mid-step.
    std::vector<std::shared_ptr<SingleAnimation>> mPlayers;
    bool mIsActive = false;
};
