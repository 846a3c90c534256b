/*
 * Flies an arrow outwards from the end of each arm of a shape. Start finds the arm ends, places
 * one image per arm and starts its delayed track; the tracks then drive OnFrame, and advanceTime
 * reports completion once none is left running. Image, track, start, side and delay of an arrow
 * share one slot index, which is also the track's ID.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeArrows.h"

#include <cmath>
#include <cstdlib>

#include "Common/Units/Direction.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

ShapeArrows::ShapeArrows(std::string name, int slots, double spreadSpeed, int originIndex, const std::shared_ptr<engine::Texture>& arrow,
                         ShapeEffectsStage stage)
    : mName(std::move(name)), mSpreadSpeed(spreadSpeed), mOriginIndex(originIndex), mStage(std::move(stage))
{
    for (int i = 0; i < slots; ++i) {
        mImages.push_back(ImageRoutines::NewDefaultImage(arrow));
        // The ID has to equal the index in the vectors, since OnFrame finds the image, side and
        // start through it.
        mTracks.push_back(std::make_unique<SingleAnimation>(i));
        mTracks.back()->InitFromGlobalPool("MatchDirrectionArrow");
        mStarts.push_back(0);
        mSides.push_back(Direction::UNKNOWN);
        mDelays.push_back(0);
    }
}

// Finds the farthest cell on each side of the origin, then fills slots in the order left, right,
// up, down. If there are fewer slots than arms, the later sides get no arrow.
void ShapeArrows::Start(ShapeData& shape, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError(mName + "::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    auto& cells = shape.GetIntCoordsVectorInstance();
    const IntPoint origin = cells.GetElementRef(mOriginIndex);
    // The far end of each arm, by index: left, right, up, down; -1 where there is no arm.
    int ends[4] = {-1, -1, -1, -1};
    for (int i = 0; i < shape.Size(); ++i) {
        if (i == mOriginIndex) continue;
        const IntPoint c = cells.GetElementRef(i);
        auto further = [&](int side, bool isFurther) {
            if (ends[side] < 0 || isFurther) ends[side] = i;
        };
        // The test for an existing end guards the lookup, because the argument is evaluated before
        // the lambda runs and the index may still be -1. With the origin at x 3 and cells at x 2
        // and 1, the end moves from the first to the second.
        if (c.y == origin.y && c.x < origin.x) further(0, ends[0] >= 0 && c.x < cells.GetElementRef(ends[0]).x);
        if (c.y == origin.y && c.x > origin.x) further(1, ends[1] >= 0 && c.x > cells.GetElementRef(ends[1]).x);
        if (c.x == origin.x && c.y < origin.y) further(2, ends[2] >= 0 && c.y < cells.GetElementRef(ends[2]).y);
        if (c.x == origin.x && c.y > origin.y) further(3, ends[3] >= 0 && c.y > cells.GetElementRef(ends[3]).y);
    }
    static constexpr int SIDES[4] = {Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::DOWN};
    // The picture has to point right, as that side is not rotated. With y growing downwards, a
    // negative quarter turn points up.
    static constexpr double ROTATIONS[4] = {M_PI, 0, -M_PI / 2, M_PI / 2};
    const auto layer = mStage.layer.lock();
    mUsedSlots = 0;
    for (int side = 0; side < 4 && mUsedSlots < static_cast<int>(mImages.size()); ++side) {
        if (ends[side] < 0) continue;
        const IntPoint end = cells.GetElementRef(ends[side]);
        const auto slot = static_cast<size_t>(mUsedSlots++);
        auto& image = *mImages[slot];
        image.setX(static_cast<float>(mStage.CellCentre(end.x)));
        image.setY(static_cast<float>(mStage.CellCentre(end.y)));
        // At scale zero the arrow stays invisible on the layer until its first frame sets a scale.
        image.setScale(0);
        image.setRotation(static_cast<float>(ROTATIONS[side]));
        if (layer) layer->addChild(mImages[slot]);
        mSides[slot] = SIDES[side];
        // Only the coordinate along the flight is kept, x for the two horizontal sides and y for
        // the vertical ones. The other one never changes.
        mStarts[slot] = side < 2 ? image.x() : image.y();
        const int distance = std::abs(end.x - origin.x) + std::abs(end.y - origin.y);
        // The spread speed is a time per cell, so a larger value is slower. An end 2 cells away
        // with a value of 0.1 starts after 0.3.
        mDelays[slot] = (distance + 1) * mSpreadSpeed;
        auto& track = *mTracks[slot];
        track.Start(mDelays[slot], track.GetSingleAnimationData()->DefaultDuration(),
                    [this](SingleAnimation& player, const AnimationFrameData* frame) { OnFrame(player, frame); });
    }
}

void ShapeArrows::OnFrame(SingleAnimation& track, const AnimationFrameData* frame)
{
    const auto slot = static_cast<size_t>(track.ID());
    auto& image = *mImages[slot];
    if (!frame) {
        image.removeFromParent();
        return;
    }
    image.setScaleX(static_cast<float>(frame->scaleX));
    image.setScaleY(static_cast<float>(frame->scaleY));
    image.setAlpha(static_cast<float>(frame->alpha));
    // The track gives the distance in hundredths of a cell: 50 with a cell size of 40 moves the
    // arrow 20 from its start.
    const double way = frame->x / 100 * mStage.cellSize;
    switch (mSides[slot]) {
    case Direction::LEFT: image.setX(static_cast<float>(mStarts[slot] - way)); break;
    case Direction::RIGHT: image.setX(static_cast<float>(mStarts[slot] + way)); break;
    case Direction::UP: image.setY(static_cast<float>(mStarts[slot] - way)); break;
    default: image.setY(static_cast<float>(mStarts[slot] + way)); break;
    }
}

void ShapeArrows::advanceTime(double seconds)
{
    if (!mIsActive || DelayedTrack::AdvanceAll(mTracks, seconds)) return;
    // The flag is cleared before the callback, so that a callback which calls Start again passes
    // the active check.
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete);
}

void ShapeArrows::Delete()
{
    mIsActive = false;
    // The callback is dropped without being called, so a cancelled run never reports completion.
    mOnComplete = nullptr;
    for (auto& track : mTracks) track->Stop();
    for (auto& image : mImages) image->removeFromParent();
}
