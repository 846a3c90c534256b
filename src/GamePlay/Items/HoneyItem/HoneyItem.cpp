/*
 * Builds a honey jar from four images and either plays its appearing or shows the last pose at
 * once. The animation's tracks call back with key frames, which are laid on the image of the same
 * index, and with a null frame when a track ends. The last ending clears the active flag and hands
 * the piece to the caller's callback. Calling StartSpawnAnimation while an appearing runs is
 * fatal.
 */
#include "GamePlay/Items/HoneyItem/HoneyItem.h"

#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/ItemResources.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

HoneyItem::HoneyItem()
    : VisibleItem(Item::HONEY)
    , mHoneyJarImage(ItemResources::NewImage("HoneyJar"))
    , mHoneyJarBackgroundImage(ItemResources::NewImage("HoneyJarBackground"))
    , mHoneyJarCoverImage(ItemResources::NewImage("HoneyJarCover"))
    , mHoneyJarSurfaceImage(ItemResources::NewImage("HoneyJarSurface"))
    , mScale(AnimationScale(ZestrelGame::IsMobile()))
{
    mSprite->setTouchable(false);
    mSpawnAnimation.InitFromGlobalPool("HoneyJar");
    // Indexed by track ID, so this order has to match the tracks of the HoneyJar animation; the
    // drawing order is set separately in AddImages.
    mImagesByTrack = {mHoneyJarImage, mHoneyJarBackgroundImage, mHoneyJarCoverImage, mHoneyJarSurfaceImage};
    for (int i = 0; i < mSpawnAnimation.CountTracks(); ++i)
        mCallbacks.push_back([this](SingleAnimation& player, const AnimationFrameData* frame) {
            if (frame)
                ApplyFrame(*mImagesByTrack[static_cast<size_t>(player.ID())], *frame);
            else
                OnTrackEnd();
        });
}

// Off mobile the factor is 1.6 / 2.03125, about 0.788, which turns 0.2997 into about 0.236.
double HoneyItem::AnimationScale(bool mobile)
{
    // The web board lays the jar out at its own scale.
    return mobile ? MOBILE_ANIMATION_SCALE : MOBILE_ANIMATION_SCALE * 1.6 / (650.0 / 320.0);
}

void HoneyItem::ApplyFrame(engine::Image& image, const AnimationFrameData& frame) const
{
    ItemResources::ApplyFrame(image, frame, mScale);
    // The shared helper leaves alpha alone and StartSpawnAnimation zeroes it, so without this line
    // the jar would stay invisible.
    image.setAlpha(static_cast<float>(frame.alpha));
}

void HoneyItem::AddImages()
{
    for (const auto& image : {mHoneyJarBackgroundImage, mHoneyJarSurfaceImage, mHoneyJarImage, mHoneyJarCoverImage})
        mSprite->addChild(image);
}

void HoneyItem::StartSpawnAnimation(Callback callback)
{
    if (mIsActive)
        UtilFunctions::FatalError("HoneyItem::StartSpawnAnimation - called when is active");
    mIsActive = true;
    mOnComplete = std::move(callback);
    mSpawnAnimationPiecesCompleted = 0;
    AddImages();
    // Transparent until a key frame of its own track arrives, so no part shows before it is posed.
    for (const auto& image : mImagesByTrack)
        image->setAlpha(0);
    mSpawnAnimation.Start(nullptr, nullptr, &mCallbacks);
}

void HoneyItem::OnTrackEnd()
{
    if (++mSpawnAnimationPiecesCompleted < mSpawnAnimation.CountTracks())
        return;
    for (const auto& image : mImagesByTrack)
        image->setVisible(true);
    mSpawnAnimation.InitOnEnd(mCallbacks);
    // Cleared before the callback, which may therefore start a new appearing.
    mIsActive = false;
    if (auto callback = std::exchange(mOnComplete, nullptr))
        callback(shared_from_this());
}

void HoneyItem::OnItemPlacedInLevel()
{
    if (mIsActive)
        return;
    AddImages();
    for (int i = 0; i < mSpawnAnimation.CountTracks(); ++i) {
        auto& player = mSpawnAnimation.GetTrackPlayer(i);
        player.InitLastFrame(mCallbacks[static_cast<size_t>(i)]);
    }
}

void HoneyItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    if (mIsActive)
        mSpawnAnimation.advanceTime(seconds);
}

void HoneyItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
}

void HoneyItem::Delete()
{
    if (IsDeleted())
        return;
    mSpawnAnimation.Delete();
    mCallbacks.clear();
    mImagesByTrack.clear();
    mOnComplete = nullptr;
    mHoneyJarImage.reset();
    mHoneyJarBackgroundImage.reset();
    mHoneyJarCoverImage.reset();
    mHoneyJarSurfaceImage.reset();
    VisibleItem::Delete();
}
