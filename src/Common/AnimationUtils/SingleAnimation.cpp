#include "Common/AnimationUtils/SingleAnimation.h"

#include <sstream>
#include <utility>

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/AnimationUtils/AnimationXml.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

namespace {

// Near the end frame times and float sums disagree; past this the track counts as done.
constexpr double END_PROGRESS = 0.998;
constexpr double BEYOND_EVERY_FRAME = 1.1;

} // namespace

void SingleAnimation::InitFromGlobalPool(const std::string& name)
{
    auto data = ZestrelGame::AllAnimationsDataInstance();
    if (!data) {
        UtilFunctions::FatalError("SingleAnimation::InitFromGlobalPool - animations data is not loaded: " + name);
    }
    InitFromReference(data->GetSingleAnimationData(name));
}

void SingleAnimation::InitFromReference(std::shared_ptr<const SingleAnimationData> data)
{
    if (mData) {
        UtilFunctions::FatalError("SingleAnimation::InitFromReference - instance is already initialized");
    }
    mData = std::move(data);
}

void SingleAnimation::Start(double delay, double duration, Callback callback)
{
    if (mIsActive) {
        UtilFunctions::FatalError("SingleAnimation::Start - called when is active");
    }
    if (delay < 0) {
        UtilFunctions::FatalError("SingleAnimation::Start - wrong animation delay: " + AnimationXml::Text(delay));
    }
    if (duration <= 0) {
        UtilFunctions::FatalError("SingleAnimation::Start - wrong animation duration: "
                                  + AnimationXml::Text(duration));
    }
    if (!callback) {
        UtilFunctions::FatalError("SingleAnimation::Start - callbackFunc must not be null");
    }
    ++mGeneration;
    mIsActive = true;
    mIsStarted = false;
    mRemainingDelay = delay;
    mDuration = duration;
    mCallback = std::move(callback);
    mElapsed = 0;
    mCurrentFrame = -1;
}

void SingleAnimation::InitFirstFrame(const Callback& callback)
{
    callback(*this, &mData->GetFrameData(0));
}

void SingleAnimation::InitLastFrame(const Callback& callback)
{
    callback(*this, &mData->GetFrameData(mData->CountFrames() - 1));
}

void SingleAnimation::advanceTime(double seconds)
{
    if (!mIsActive) {
        return;
    }
    mRemainingDelay -= seconds;
    if (mRemainingDelay > 0) {
        return;
    }
    const double step = mIsStarted ? seconds : -mRemainingDelay;
    mElapsed += step;
    double progress = mElapsed / mDuration;
    if (progress > END_PROGRESS) {
        progress = BEYOND_EVERY_FRAME;
    }
    mIsStarted = true;

    const int count = mData->CountFrames();
    int i = mCurrentFrame < 0 ? 0 : mCurrentFrame;
    while (i < count && mData->GetFrameData(i).time <= progress) {
        ++i;
    }
    if (i >= count) {
        // Inactive and emptied before the call, so the end callback may start again.
        mIsActive = false;
        Callback callback = std::move(mCallback);
        mCallback = nullptr;
        callback(*this, nullptr);
        return;
    }
    if (i > mCurrentFrame) {
        mCurrentFrame = i;
        // Held outside the field while it runs: the callback may stop or restart this
        // player. Moving never allocates, so frame reports stay allocation-free.
        Callback callback = std::move(mCallback);
        mCallback = nullptr;
        const unsigned generation = mGeneration;
        callback(*this, &mData->GetFrameData(i));
        if (generation == mGeneration) {
            mCallback = std::move(callback);
        }
    }
}

void SingleAnimation::Stop()
{
    ++mGeneration;
    mIsActive = false;
    mCallback = nullptr;
}

void SingleAnimation::Delete()
{
    Stop();
    mData.reset();
}
