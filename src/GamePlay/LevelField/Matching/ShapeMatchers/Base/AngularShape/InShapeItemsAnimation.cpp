/*
 * Scales the pieces on a shape's arms in a wave that spreads from the anchor. Start gives each arm
 * cell a slot with its piece, its direction and a delayed track; OnFrame applies the track's key
 * frames to the piece; advanceTime completes once no track is running.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/InShapeItemsAnimation.h"

#include <cstdlib>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShape.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

namespace AngularShapeFX {

InShapeItemsAnimation::InShapeItemsAnimation(ShapeEffectsStage stage) : mStage(std::move(stage))
{
    for (int i = 0; i < MAX_ANIMATED_ITEMS_IN_SHAPE; ++i) {
        mItems.emplace_back();
        mVertical.push_back(false);
        // The track's ID is its slot index, by which OnFrame finds the piece and direction again.
        mTracks.push_back(std::make_unique<SingleAnimation>(i));
        mTracks.back()->InitFromGlobalPool("InMatchItemDeformation");
    }
}

void InShapeItemsAnimation::Start(ShapeData& shape, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("InShapeItemsAnimation::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    auto& cells = shape.GetIntCoordsVectorInstance();
    const IntPoint anchor = cells.GetElementRef(0);
    // Cell 0 is the anchor and is not animated, so cell i uses slot i - 1. Cells beyond the 14
    // slots are left out.
    for (int i = 1; i < shape.Size() && i <= MAX_ANIMATED_ITEMS_IN_SHAPE; ++i) {
        const IntPoint cell = cells.GetElementRef(i);
        const auto slot = static_cast<size_t>(i - 1);
        // Without a piece the slot stays null; its track still runs, but OnFrame skips it.
        mItems[slot] = mStage.pieceAt ? mStage.pieceAt(cell.x, cell.y) : nullptr;
        mVertical[slot] = cell.x == anchor.x;
        // On an arm one of the two differences is 0, so this is the number of steps from the
        // anchor. A cell 3 steps away starts after 3 * 0.1 = 0.3.
        const int distance = std::abs(cell.x - anchor.x) + std::abs(cell.y - anchor.y);
        auto& track = *mTracks[slot];
        track.Start(distance * AngularShape::ANIMATION_SPREAD_SPEED, track.GetSingleAnimationData()->DefaultDuration(),
                    [this](SingleAnimation& player, const AnimationFrameData* frame) { OnFrame(player, frame); });
    }
}

void InShapeItemsAnimation::OnFrame(SingleAnimation& track, const AnimationFrameData* frame)
{
    const auto slot = static_cast<size_t>(track.ID());
    auto& item = mItems[slot];
    if (!item) return;
    // A null frame puts the piece back to normal size at the centre of the cell it belongs to now,
    // then releases it.
    if (!frame) {
        item->SetScale(1, 1);
        item->SetPos(mStage.CellCentre(item->LevelX()), mStage.CellCentre(item->LevelY()));
        item.reset();
        return;
    }
    // A frame of 1.2 by 0.8 becomes 0.8 by 1.2 on a vertical arm, so one animation serves both
    // directions.
    if (mVertical[slot])
        item->SetScale(frame->scaleY, frame->scaleX);
    else
        item->SetScale(frame->scaleX, frame->scaleY);
}

void InShapeItemsAnimation::advanceTime(double seconds)
{
    if (!mIsActive || DelayedTrack::AdvanceAll(mTracks, seconds)) return;
    // Idle before the completion runs, so that it may start the next shape.
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete);
}

void InShapeItemsAnimation::Delete()
{
    mIsActive = false;
    mOnComplete = nullptr;
    for (auto& track : mTracks) track->Stop();
    for (auto& item : mItems) item.reset();
}

}  // namespace AngularShapeFX
