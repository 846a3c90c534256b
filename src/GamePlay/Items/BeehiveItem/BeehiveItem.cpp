/*
 * Animates a beehive with three figures, spawn, breathing and honey drop, of which one plays at a
 * time. Idle life is a loop: drops repeat until enough idle time has passed, then one breathing
 * plays and the drops resume. Spawning interrupts the loop and returns to it. Each figure joins
 * pooled animation tracks to images, and its end handler counts finished tracks before choosing
 * what comes next. The flags for the active figure steer advanceTime, so they must be cleared
 * before another figure starts.
 */
#include "GamePlay/Items/BeehiveItem/BeehiveItem.h"

#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/ItemResources.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

BeehiveItem::BeehiveItem()
    : VisibleItem(Item::BEEHIVE)
    , mHiveBodyImage(ItemResources::NewImage("BeehiveBody"))
    , mHiveDoorImage(ItemResources::NewImage("BeehiveDoor"))
    , mDrop1Image(ItemResources::NewImage("HoneyDrop1"))
    , mDrop2Image(ItemResources::NewImage("HoneyDrop2"))
{
    mHiveBodyImage->setTouchable(true);
    const auto body = mHiveBodyImage, door = mHiveDoorImage, drop1 = mDrop1Image, drop2 = mDrop2Image;
    // The first list is indexed by track number, the second gives the drawing order from back to
    // front. Here track 2 moves the second drop, which OnSpawnTrackEnd relies on; in the honey
    // drop figure that is track 1.
    InitFigure(mSpawn, "BeehiveSpawn", {door, drop1, drop2, body}, {body, door, drop1, drop2}, &BeehiveItem::OnSpawnTrackEnd);
    InitFigure(mBreathing, "BeehiveBreathing", {body, door, drop1}, {body, door, drop1}, &BeehiveItem::OnBreathingTrackEnd);
    InitFigure(mHoneyDrop, "HoneyDrop", {drop1, drop2}, {drop2, drop1}, &BeehiveItem::OnHoneyDropTrackEnd);
    DrawBreathingDelay();
    EnterIdle();
}

void BeehiveItem::InitFigure(Figure& figure, const char* name, std::vector<std::shared_ptr<engine::Image>> byTrack,
                             std::vector<std::shared_ptr<engine::Image>> added, void (BeehiveItem::*onEnd)(int track))
{
    figure.animation.InitFromGlobalPool(name);
    figure.byTrack = std::move(byTrack);
    figure.added = std::move(added);
    figure.onEnd = onEnd;
    // Two pointers only: the players copy their callback at every start without allocating.
    Figure* const self = &figure;
    for (int i = 0; i < figure.animation.CountTracks(); ++i)
        figure.callbacks.push_back([this, self](SingleAnimation& player, const AnimationFrameData* frame) {
            // A null frame marks the end of a track. The captured pointers stay valid because the
            // figures are members of this item.
            if (frame)
                ItemResources::ApplyFrame(*self->byTrack[static_cast<size_t>(player.ID())], *frame, ANIMATION_SCALE);
            else
                (this->*(self->onEnd))(player.ID());
        });
}

void BeehiveItem::DrawBreathingDelay()
{
    // Between drops this is compared with mIdleTime, in seconds. A draw of 0.5 gives 6 + 3 = 9.
    mBreathingDelay = 6 + RandomSource::Cosmetic() * 6;
}

// The figure's images, hidden, on top of the container (alone: in an emptied one), then its
// first frames.
void BeehiveItem::AddImages(Figure& figure, bool alone)
{
    if (alone)
        mSprite->removeChildren();
    for (const auto& image : figure.added) {
        image->setVisible(false);
        mSprite->addChild(image);
    }
    figure.animation.InitOnStart(figure.callbacks);
}

void BeehiveItem::ShowLastFrames(Figure& figure)
{
    figure.animation.InitOnEnd(figure.callbacks);
}

void BeehiveItem::EnterIdle()
{
    mBreathing.animation.Stop();
    mHoneyDrop.animation.Stop();
    mIsInBreathingAnimation = mIsInHoneyDropAnimation = false;
    mIdleTime = 0;
    // The honey drop figure brings only the two drops, so the breathing images go in first to
    // supply the body and the door.
    AddImages(mBreathing, true);
    StartHoneyDropAnimation();
}

void BeehiveItem::StartHoneyDropAnimation()
{
    if (mIsInBreathingAnimation)
        UtilFunctions::FatalError("BeehiveItem::StartHoneyDropAnimation - called when is active");
    mBreathing.animation.Stop();
    mHoneyDrop.animation.Stop();
    // The end handler counts up from here, so a leftover count would end the new run too early.
    mHoneyDrop.completed = 0;
    mIsInHoneyDropAnimation = true;
    AddImages(mHoneyDrop, false);
    // AddImages has just set up the first frames, so the second drop is hidden after it, not
    // before.
    mDrop2Image->setVisible(false);
    mHoneyDrop.animation.Start(nullptr, nullptr, &mHoneyDrop.callbacks);
}

void BeehiveItem::OnHoneyDropTrackEnd(int track)
{
    if (track == 1)
        mDrop2Image->removeFromParent();
    // Tracks may end at different times, and only the last one goes on. With two tracks the first
    // end gives 1 < 2 and returns.
    if (++mHoneyDrop.completed < mHoneyDrop.animation.CountTracks())
        return;
    ShowLastFrames(mHoneyDrop);
    mHoneyDrop.animation.Stop();
    mIsInHoneyDropAnimation = false;
    // The delay is checked only between drops, so breathing doesn't cut one short. With a delay of
    // 9 and drops of 2 seconds, breathing starts after the fifth drop, at about 10.
    if (mIdleTime > mBreathingDelay)
        StartBreathingAnimation();
    else
        StartHoneyDropAnimation();
}

void BeehiveItem::StartBreathingAnimation()
{
    if (mIsInBreathingAnimation)
        UtilFunctions::FatalError("BeehiveItem::StartBreathingAnimation - called when is active");
    mBreathing.animation.Stop();
    mHoneyDrop.animation.Stop();
    mIsInHoneyDropAnimation = false;
    // Idle time grows only while drops play, so the next wait doesn't include the breathing
    // itself.
    mIdleTime = 0;
    mBreathing.completed = 0;
    mIsInBreathingAnimation = true;
    DrawBreathingDelay();
    AddImages(mBreathing, true);
    mBreathing.animation.Start(nullptr, nullptr, &mBreathing.callbacks);
}

void BeehiveItem::OnBreathingTrackEnd(int)
{
    if (++mBreathing.completed < mBreathing.animation.CountTracks())
        return;
    ShowLastFrames(mBreathing);
    mBreathing.animation.Stop();
    // Must be cleared before the next line, as StartHoneyDropAnimation treats a set flag as fatal.
    mIsInBreathingAnimation = false;
    StartHoneyDropAnimation();
}

void BeehiveItem::StartSpawnAnimation(Callback callback)
{
    if (mIsActive)
        UtilFunctions::FatalError("BeehiveItem::StartSpawnAnimation - called when is active");
    mIsActive = true;
    mOnComplete = std::move(callback);
    mBreathing.animation.Stop();
    mHoneyDrop.animation.Stop();
    // Spawning may break into either idle figure. A breathing flag left set would make the return
    // to drops at the end of the spawn fatal.
    mIsInBreathingAnimation = mIsInHoneyDropAnimation = false;
    mIdleTime = 0;
    mSpawn.completed = 0;
    AddImages(mSpawn, true);
    mSpawn.animation.Start(nullptr, nullptr, &mSpawn.callbacks);
}

void BeehiveItem::OnSpawnTrackEnd(int track)
{
    if (track == 2)
        mDrop2Image->removeFromParent();
    if (++mSpawn.completed < mSpawn.animation.CountTracks())
        return;
    ShowLastFrames(mSpawn);
    mSpawn.animation.Stop();
    // The idle loop is running and the item inactive before the callback is called, so the
    // callback may start another spawn. The exchange has emptied mOnComplete by then, leaving room
    // for the new one.
    StartHoneyDropAnimation();
    mIsActive = false;
    if (auto callback = std::exchange(mOnComplete, nullptr))
        callback(shared_from_this());
}

void BeehiveItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    if (mIsActive) {
        mSpawn.animation.advanceTime(seconds);
        // One figure advances per call, the spawn taking precedence. When it ends within this
        // call, the drops it started move on from the next tick.
        return;
    }
    if (mIsInBreathingAnimation) {
        mBreathing.animation.advanceTime(seconds);
        return;
    }
    if (mIsInHoneyDropAnimation) {
        mIdleTime += seconds;
        mHoneyDrop.animation.advanceTime(seconds);
    }
}

void BeehiveItem::Reset()
{
    VisibleItem::Reset();
    mSpawn.animation.Stop();
    mIsActive = false;
    // A spawn cut short by Reset doesn't report its completion.
    mOnComplete = nullptr;
    DrawBreathingDelay();
    EnterIdle();
}

void BeehiveItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    // Images outside the display tree are skipped, such as a second drop removed at the end of its
    // track.
    for (const auto& image : {mHiveBodyImage, mHiveDoorImage, mDrop1Image, mDrop2Image})
        if (image && image->parent())
            CoordinatesNormalization::NormalizeCoords(image);
}

void BeehiveItem::Delete()
{
    // A second call does nothing.
    if (IsDeleted())
        return;
    for (Figure* figure : {&mSpawn, &mBreathing, &mHoneyDrop}) {
        figure->animation.Delete();
        // The callbacks and lists go together with the animations, since the callbacks index
        // byTrack, which is emptied next.
        figure->callbacks.clear();
        figure->byTrack.clear();
        figure->added.clear();
    }
    mOnComplete = nullptr;
    mHiveBodyImage.reset();
    mHiveDoorImage.reset();
    mDrop1Image.reset();
    mDrop2Image.reset();
    VisibleItem::Delete();
}
