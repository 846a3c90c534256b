/*
 * Shows an animated image on the cells of a shape, spreading from an origin cell. Start gives each
 * chosen cell a slot and a delay, OnFrame applies the track's scale and alpha to the image of that
 * slot, and advanceTime calls the completion callback when the tracks are done. Images and tracks
 * are created once and reused by every run.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeCellImages.h"

#include <cstdlib>

#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

ShapeCellImages::ShapeCellImages(const Settings& settings, const std::shared_ptr<engine::Texture>& texture, ShapeEffectsStage stage)
    : mSettings(settings), mStage(std::move(stage))
{
    for (int i = 0; i < settings.slots; ++i) {
        mImages.push_back(ImageRoutines::NewDefaultImage(texture));
        mTracks.push_back(std::make_unique<SingleAnimation>(i));
        mTracks.back()->InitFromGlobalPool(settings.track);
        mDelays.push_back(0);
    }
}

// Returns the number of slots used. Cells left over when the slots run out get no image.
int ShapeCellImages::Start(ShapeData& shape, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError(mSettings.name + "::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    auto& cells = shape.GetIntCoordsVectorInstance();
    const IntPoint origin = cells.GetElementRef(mSettings.originIndex);
    const auto layer = mStage.layer.lock();
    int slot = 0;
    for (int i = 0; i < shape.Size() && slot < mSettings.slots; ++i) {
        // Skipping the origin uses up no slot, so slot and cell index can differ: with origin 0
        // left out, cell 1 takes slot 0.
        if (i == mSettings.originIndex && !mSettings.originToo) continue;
        const IntPoint cell = cells.GetElementRef(i);
        // Counts steps along the row plus steps along the column. The origin has distance 0 and
        // starts without delay; a cell 3 steps away waits three times the spread speed.
        const int distance = std::abs(cell.x - origin.x) + std::abs(cell.y - origin.y);
        auto& image = *mImages[static_cast<size_t>(slot)];
        image.setX(static_cast<float>(mStage.CellCentre(cell.x)));
        image.setY(static_cast<float>(mStage.CellCentre(cell.y)));
        image.setScale(0);
        // Without a layer the images are not shown, but the tracks still start and the run can
        // complete.
        if (layer) layer->addChild(mImages[static_cast<size_t>(slot)]);
        auto& track = *mTracks[static_cast<size_t>(slot)];
        mDelays[static_cast<size_t>(slot)] = distance * mSettings.spreadSpeed;
        track.Start(mDelays[static_cast<size_t>(slot)], track.GetSingleAnimationData()->DefaultDuration(),
                    [this](SingleAnimation& player, const AnimationFrameData* frame) { OnFrame(player, frame); });
        ++slot;
    }
    return slot;
}

void ShapeCellImages::OnFrame(SingleAnimation& track, const AnimationFrameData* frame)
{
    auto& image = *mImages[static_cast<size_t>(track.ID())];
    if (!frame) {
        image.removeFromParent();
        return;
    }
    // The factor scales the whole animation: a frame scale of 0.5 with a factor of 2 shows the
    // image at 1. It leaves alpha alone.
    image.setScaleX(static_cast<float>(frame->scaleX * mSettings.scaleFactor));
    image.setScaleY(static_cast<float>(frame->scaleY * mSettings.scaleFactor));
    image.setAlpha(static_cast<float>(frame->alpha));
}

void ShapeCellImages::advanceTime(double seconds)
{
    if (!mIsActive || DelayedTrack::AdvanceAll(mTracks, seconds)) return;
    // Cleared first so that the completion callback may start the next run.
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete);
}

// Ends a run early without calling its callback, and takes the images off the layer because no
// further frame will do it.
void ShapeCellImages::Delete()
{
    mIsActive = false;
    mOnComplete = nullptr;
    for (auto& track : mTracks) track->Stop();
    for (auto& image : mImages) image->removeFromParent();
}
