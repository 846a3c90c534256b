#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/Interfaces/IDeleteable.h"
#include "engine/anim/Animatable.h"

// Plays one keyframe track without interpolation: each step hands the owner the upcoming
// key frame, and at the end a null frame. Owners advance it from their own step; it is
// never put on a clock itself.
class SingleAnimation : public IDeleteable, public engine::Animatable {
public:
    using Callback = std::function<void(SingleAnimation&, const AnimationFrameData*)>;

    explicit SingleAnimation(int id = 0) : mID(id) {}

    void InitFromGlobalPool(const std::string& name);
    void InitFromReference(std::shared_ptr<const SingleAnimationData> data);

    void Start(double delay, double duration, Callback callback);
    void InitFirstFrame(const Callback& callback);
    void InitLastFrame(const Callback& callback);
    void advanceTime(double seconds) override;
    bool IsActive() const { return mIsActive; }
    void Stop();
    int ID() const { return mID; }
    const std::shared_ptr<const SingleAnimationData>& GetSingleAnimationData() const { return mData; }

    void Delete() override;

private:
    int mID = 0;
    std::shared_ptr<const SingleAnimationData> mData;
    double mRemainingDelay = 0;
    double mElapsed = 0;
    double mDuration = 0;
    int mCurrentFrame = -1;
    bool mIsStarted = false;
    bool mIsActive = false;
    Callback mCallback;
    // Counts starts and stops, to tell whether a frame callback replaced the playback.
    unsigned mGeneration = 0;
};
