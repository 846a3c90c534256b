#include "Common/AnimationUtils/PartFigureGroup.h"

#include <numbers>
#include <string>

#include "Common/Utils/UtilFunctions.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

PartFigureGroup::PartFigureGroup(const std::string& groupName, std::shared_ptr<engine::DisplayObjectContainer> container,
                                 std::vector<std::shared_ptr<engine::Image>> drawingOrder,
                                 std::vector<std::shared_ptr<engine::Image>> trackParts, Canvas canvas, std::function<void()> onEnded)
    : mContainer(std::move(container))
    , mDrawingOrder(std::move(drawingOrder))
    , mTrackParts(std::move(trackParts))
    , mCanvas(canvas)
    , mOnEnded(std::move(onEnded))
    , mPlayer(std::make_shared<MultipleAnimation>())
{
    mPlayer->InitFromGlobalPool(groupName);
    if (mPlayer->CountTracks() != static_cast<int>(mTrackParts.size()))
        UtilFunctions::FatalError("PartFigureGroup - " + groupName + " has " + std::to_string(mPlayer->CountTracks()) + " tracks for " +
                                  std::to_string(mTrackParts.size()) + " parts");
    // The players hold these for as long as the group lives; they never outlive it.
    const int count = mPlayer->CountTracks();
    mCallbacks.assign(static_cast<size_t>(count), [this](SingleAnimation& track, const AnimationFrameData* frame) { OnTrack(track, frame); });
    mPoseCallbacks.assign(static_cast<size_t>(count), [this](SingleAnimation& track, const AnimationFrameData* frame) {
        if (frame && track.ID() < static_cast<int>(mTrackParts.size()))
            Place(*mTrackParts[static_cast<size_t>(track.ID())], *frame);
    });
}

int PartFigureGroup::TrackCount() const
{
    return mPlayer ? mPlayer->CountTracks() : 0;
}

void PartFigureGroup::AddPartsHidden()
{
    mContainer->removeChildren();
    for (const auto& part : mDrawingOrder) {
        part->setVisible(false);
        mContainer->addChild(part);
    }
}

void PartFigureGroup::Restart()
{
    Stop();
    mIsPlaying = true;
    AddPartsHidden();
    mPlayer->Start(nullptr, nullptr, &mCallbacks);
    mPlayer->advanceTime(0);
}

void PartFigureGroup::Stop()
{
    mIsPlaying = false;
    mAllEnded = false;
    mEndedTracks = 0;
    if (mPlayer)
        mPlayer->Stop();
}

void PartFigureGroup::Advance(double seconds)
{
    if (!mIsPlaying)
        return;
    mPlayer->advanceTime(seconds);
    // The end is handled once the whole group has stepped, so a restart from the owner's
    // end handler does not step the new run twice in one frame.
    if (mAllEnded && mIsPlaying) {
        mIsPlaying = false;
        mAllEnded = false;
        mEndedTracks = 0;
        if (mOnEnded)
            mOnEnded();
    }
}

void PartFigureGroup::ShowFirstFrames()
{
    AddPartsHidden();
    mPlayer->InitOnStart(mPoseCallbacks);
}

void PartFigureGroup::ShowLastFrames()
{
    AddPartsHidden();
    mPlayer->InitOnEnd(mPoseCallbacks);
}

void PartFigureGroup::OnTrack(SingleAnimation& track, const AnimationFrameData* frame)
{
    if (mHook)
        mHook(track, frame);
    const int id = track.ID();
    if (id >= static_cast<int>(mTrackParts.size()))
        return;
    auto& part = *mTrackParts[static_cast<size_t>(id)];
    if (frame) {
        Place(part, *frame);
        return;
    }
    part.setVisible(false);
    if (++mEndedTracks == TrackCount())
        mAllEnded = true;
}

void PartFigureGroup::Place(engine::Image& part, const AnimationFrameData& frame) const
{
    const double s = mCanvas.scale;
    part.setVisible(true);
    part.setX(static_cast<float>(frame.x * s - mCanvas.width * s * 0.5));
    part.setY(static_cast<float>(frame.y * s - mCanvas.height * s * 0.5));
    part.setScaleX(static_cast<float>(frame.scaleX));
    part.setScaleY(static_cast<float>(frame.scaleY));
    part.setRotation(static_cast<float>(frame.rotation * std::numbers::pi / 180.0));
}

void PartFigureGroup::Delete()
{
    Stop();
    if (mPlayer)
        mPlayer->Delete();
    mPlayer.reset();
    mCallbacks.clear();
    mPoseCallbacks.clear();
    mOnEnded = nullptr;
    mHook = nullptr;
    mDrawingOrder.clear();
    mTrackParts.clear();
    mContainer.reset();
}
