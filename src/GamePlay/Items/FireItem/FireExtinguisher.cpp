/*
 * Plays a clip once for a given layer number and reports its end through LayerEffect::End, with
 * the two callbacks handed to Start. The clip moves on only as advanceTime is called. Delete drops
 * the callbacks, so a clip cut short reports nothing.
 */
#include "GamePlay/Items/FireItem/FireExtinguisher.h"

#include <utility>

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/FrameClip.h"

FireExtinguisher::FireExtinguisher(std::shared_ptr<engine::FrameClip> clip, int layer)
    : mWallClipRef(std::move(clip))
    , mLayer(layer)
{
}

void FireExtinguisher::Start(Internal internalOnComplete, External externalOnComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FireExtinguisher::Start - called when is active");
    mIsActive = true;
    mInternalOnComplete = std::move(internalOnComplete);
    mExternalOnComplete = std::move(externalOnComplete);
    CoordinatesNormalization::NormalizeCoords(mWallClipRef);
    // Played once: its completion is the layer's end.
    mWallClipRef->setLoop(false);
    mWallClipRef->setCurrentFrame(0);
    mWallClipRef->play();
}

void FireExtinguisher::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mWallClipRef->advanceTime(seconds);
    if (!mWallClipRef->isComplete())
        return;
    // Cleared before the callbacks run, so that they already see IsActive() as false.
    mIsActive = false;
    LayerEffect::End(mInternalOnComplete, mExternalOnComplete, mLayer);
}

void FireExtinguisher::Delete()
{
    mInternalOnComplete = nullptr;
    mExternalOnComplete = nullptr;
    mWallClipRef.reset();
    mIsActive = false;
}
