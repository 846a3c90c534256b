#include "Common/AnimationUtils/PartFigure.h"

#include <numbers>
#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/Utils/ImageRoutines.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

PartFigure::PartFigure(std::shared_ptr<engine::DisplayObjectContainer> container, const std::string& group,
                       std::vector<std::shared_ptr<engine::Image>> pieces, std::vector<std::shared_ptr<engine::Image>> layers,
                       Placement placement)
    : mContainer(std::move(container)), mPieces(std::move(pieces)), mLayers(std::move(layers)), mPlacement(placement)
{
    mAnimation.InitFromGlobalPool(group);
    // Sized from the data, so a group whose track count differs from the parts fails the
    // player's size check when it starts.
    mCallbacks.assign(static_cast<size_t>(mAnimation.CountTracks()),
                      [this](SingleAnimation& track, const AnimationFrameData* frame) { OnTrack(track, frame); });
    mPoseCallbacks.assign(static_cast<size_t>(mAnimation.CountTracks()), [this](SingleAnimation& track, const AnimationFrameData* frame) {
        if (frame && static_cast<size_t>(track.ID()) < mPieces.size())
            Place(*mPieces[static_cast<size_t>(track.ID())], track.ID(), *frame);
    });
}

std::shared_ptr<engine::Image> PartFigure::NewPart(const std::shared_ptr<engine::Texture>& texture, bool mirrored)
{
    auto image = ImageRoutines::NewDefaultImage(texture);
    if (mirrored)
        ImageRoutines::FlipImageHorz(*image);
    image->setVisible(false);
    return image;
}

void PartFigure::Lay()
{
    mContainer->removeChildren();
    for (const auto& layer : mLayers) {
        layer->setVisible(false);
        mContainer->addChild(layer);
    }
}

void PartFigure::ApplyStartPose()
{
    mAnimation.InitOnStart(mCallbacks);
}

void PartFigure::ApplyEndPose()
{
    mAnimation.InitOnEnd(mCallbacks);
}

void PartFigure::ShowStartPose()
{
    Lay();
    mAnimation.InitOnStart(mPoseCallbacks);
}

void PartFigure::ShowEndPose()
{
    Lay();
    mAnimation.InitOnEnd(mPoseCallbacks);
}

void PartFigure::Run(bool advanceAtOnce, std::function<void()> onEnded)
{
    Stop();
    mIsRunning = true;
    mOnEnded = std::move(onEnded);
    Lay();
    mAnimation.Start(nullptr, nullptr, &mCallbacks);
    if (advanceAtOnce)
        mAnimation.advanceTime(0);
}

void PartFigure::Stop()
{
    mAnimation.Stop();
    mTracksEnded = 0;
    mIsRunning = false;
    mAllEnded = false;
    mOnEnded = nullptr;
}

void PartFigure::advanceTime(double seconds)
{
    if (!mIsRunning)
        return;
    mAnimation.advanceTime(seconds);
    if (mAllEnded && mIsRunning)
        ReportEnd();
}

void PartFigure::ReportEnd()
{
    mIsRunning = false;
    mAllEnded = false;
    mTracksEnded = 0;
    if (auto ended = std::exchange(mOnEnded, nullptr))
        ended();
}

void PartFigure::OnTrack(SingleAnimation& track, const AnimationFrameData* frame)
{
    if (mHook)
        mHook(track, frame);
    const auto index = static_cast<size_t>(track.ID());
    if (index >= mPieces.size())
        return;
    engine::Image& image = *mPieces[index];
    if (frame) {
        Place(image, track.ID(), *frame);
        return;
    }
    if (!mIsRunning)
        return;
    if (mHideOnTrackEnd)
        image.setVisible(false);
    if (++mTracksEnded < mAnimation.CountTracks())
        return;
    if (mEndAfterStep)
        mAllEnded = true;
    else
        ReportEnd();
}

void PartFigure::Place(engine::Image& image, int track, const AnimationFrameData& frame) const
{
    const double factor = static_cast<size_t>(track) < mFactors.size() ? mFactors[static_cast<size_t>(track)] : 1.0;
    image.setVisible(true);
    image.setX(static_cast<float>(frame.x * mPlacement.scale - mPlacement.offsetX));
    image.setY(static_cast<float>(frame.y * mPlacement.scale - mPlacement.offsetY));
    image.setScaleX(static_cast<float>(frame.scaleX * factor));
    image.setScaleY(static_cast<float>(frame.scaleY * factor));
    image.setRotation(static_cast<float>(frame.rotation * std::numbers::pi / 180.0));
    if (mPlacement.applyAlpha)
        image.setAlpha(static_cast<float>(frame.alpha));
}

void PartFigure::Delete()
{
    mAnimation.Stop();
    mAnimation.Delete();
    mCallbacks.clear();
    mPoseCallbacks.clear();
    mOnEnded = nullptr;
    mHook = nullptr;
    for (const auto& layer : mLayers)
        layer->removeFromParent();
    mLayers.clear();
    mPieces.clear();
}
