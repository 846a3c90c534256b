/*
 * Plays the break of one wall layer: a dust cloud and a set of shards, drawn as children of the
 * wall's container. Start attaches the images and launches both animations, advanceTime feeds
 * them, and their frame callbacks copy track values onto the images. A null frame marks the end of
 * a track and detaches its image. Once the dust and the last shard have ended, in whichever order,
 * TryComplete closes the run and reports the layer.
 */
#include "GamePlay/Items/WallItem/WallDestroyerAnimation.h"

#include <numbers>
#include <string>
#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/Utils/VectorUtils.h"
#include "GamePlay/Items/ItemResources.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

WallDestroyerAnimation::WallDestroyerAnimation(std::shared_ptr<engine::DisplayObjectContainer> wallSprite, int layer)
    : mWallItemSpriteRef(std::move(wallSprite))
    , mLayer(layer)
    , mDustImage(ItemResources::NewImage("wallDust"))
{
    mDustAnimation.InitFromGlobalPool("WallDust");
    const auto& dust = *mDustAnimation.GetSingleAnimationData();
    // The first frame's scales are kept as the base for the offsets that OnDustFrame adds to later
    // frames.
    mDustFirstScaleX = dust.GetFrameData(0).scaleX;
    mDustFirstScaleY = dust.GetFrameData(0).scaleY;
    // Holds a bare `this`, so the callback must not outlive the object; Delete drops it.
    mDustCallback = [this](SingleAnimation&, const AnimationFrameData* frame) { OnDustFrame(frame); };

    mPiecesAnimation.InitFromGlobalPool("WallPieces");
    const int count = mPiecesAnimation.CountTracks();
    // Every shard picture twice, the last once for an odd count, in a shuffled order.
    std::vector<int> textures;
    // Five tracks give 0, 0, 1, 1, 2 before the shuffle.
    for (int i = 0; i < count; ++i)
        textures.push_back(i / 2);
    VectorUtils::Shuffle(textures, count);
    // Image, first scale and callback of a track share the index k, and OnPieceFrame finds them
    // again through the player's ID. The lists must keep the same length and order.
    for (int k = 0; k < count; ++k) {
        mPieceImages.push_back(ItemResources::NewImage("wallDestroyPieces_" + std::to_string(textures[static_cast<size_t>(k)]), false));
        mFirstPieceScales.push_back(mPiecesAnimation.GetTrackPlayer(k).GetSingleAnimationData()->GetFrameData(0).scaleX);
        mPiecesAnimationCallbacks.push_back([this](SingleAnimation& player, const AnimationFrameData* frame) { OnPieceFrame(player, frame); });
    }
}

void WallDestroyerAnimation::Start(Internal internalOnComplete, External externalOnComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("WallDestroyer::Start - called when is active");
    // The wall's container may already be gone; the run then goes on with its images unattached,
    // so the callbacks still come.
    const auto sprite = mWallItemSpriteRef.lock();
    mIsActive = true;
    mDustComplete = false;
    // Counters are set before the animations start, because their callbacks count down and test
    // them.
    mPiecesToComplete = static_cast<int>(mPieceImages.size());
    mInternalOnComplete = std::move(internalOnComplete);
    mExternalOnComplete = std::move(externalOnComplete);
    mDustImage->setAlpha(0);
    if (sprite)
        sprite->addChild(mDustImage);
    const auto& dust = *mDustAnimation.GetSingleAnimationData();
    mDustAnimation.Start(dust.DefaultDelay(), dust.DefaultDuration(), mDustCallback);
    for (const auto& piece : mPieceImages) {
        // Shards start at scale 0, so they stay unseen until their track delivers its first frame.
        piece->setScale(0);
        if (sprite)
            sprite->addChild(piece);
    }
    mPiecesAnimation.Start(nullptr, nullptr, &mPiecesAnimationCallbacks);
}

void WallDestroyerAnimation::OnDustFrame(const AnimationFrameData* frame)
{
    if (frame) {
        mDustImage->setAlpha(static_cast<float>(frame->alpha));
        // Adds 1.3 times what the first frame lacks to full size. A first scale of 0.4 adds 1.3 *
        // 0.6 = 0.78, so that frame is drawn at 1.18.
        mDustImage->setScaleX(static_cast<float>(frame->scaleX + 1.3 * (1 - mDustFirstScaleX)));
        mDustImage->setScaleY(static_cast<float>(frame->scaleY + 1.3 * (1 - mDustFirstScaleY)));
        return;
    }
    mDustImage->removeFromParent();
    mDustComplete = true;
    TryComplete();
}

void WallDestroyerAnimation::OnPieceFrame(SingleAnimation& player, const AnimationFrameData* frame)
{
    auto& piece = *mPieceImages[static_cast<size_t>(player.ID())];
    if (frame) {
        // Track positions are in hundredths of a cell: x = 50 with a cell size of 80 puts the
        // shard at 40.
        const double cell = ItemResources::CellSize() / 100;
        // Shifts the track so that its first frame is drawn at scale 1. With a first scale of 0.3,
        // a later 0.5 is drawn at 0.5 + 0.7 = 1.2.
        const double grow = 1 - mFirstPieceScales[static_cast<size_t>(player.ID())];
        piece.setX(static_cast<float>(frame->x * cell));
        piece.setY(static_cast<float>(frame->y * cell));
        piece.setScaleX(static_cast<float>(frame->scaleX + grow));
        piece.setScaleY(static_cast<float>(frame->scaleY + grow));
        // Tracks store degrees, the image takes radians.
        piece.setRotation(static_cast<float>(frame->rotation * std::numbers::pi / 180));
        return;
    }
    piece.removeFromParent();
    if (--mPiecesToComplete < 0)
        UtilFunctions::FatalError("WallDestroyerAnimation::PieceAnimationCallback - counter is under zero:" + std::to_string(mPiecesToComplete));
    TryComplete();
}

void WallDestroyerAnimation::TryComplete()
{
    if (!mIsActive || !mDustComplete || mPiecesToComplete != 0)
        return;
    // Cleared before the callbacks are given out, so they see an idle effect and may start it
    // again.
    mIsActive = false;
    LayerEffect::End(mInternalOnComplete, mExternalOnComplete, mLayer);
}

void WallDestroyerAnimation::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mDustAnimation.advanceTime(seconds);
    mPiecesAnimation.advanceTime(seconds);
}

// Does nothing during a run, since Start and the frame callbacks then decide which images are
// attached.
void WallDestroyerAnimation::AttachImages(bool attached)
{
    const auto sprite = mWallItemSpriteRef.lock();
    if (!sprite || mIsActive)
        return;
    if (attached) {
        sprite->addChild(mDustImage);
        for (const auto& piece : mPieceImages)
            sprite->addChild(piece);
        return;
    }
    mDustImage->removeFromParent();
    for (const auto& piece : mPieceImages)
        piece->removeFromParent();
}

// Drops the animations and the callbacks that hold `this`, then takes the images out of the wall's
// container. Completion is not reported for a run cut short here. Start must not follow, as the
// dust image is gone.
void WallDestroyerAnimation::Delete()
{
    mDustAnimation.Delete();
    mPiecesAnimation.Delete();
    mPiecesAnimationCallbacks.clear();
    mDustCallback = nullptr;
    mInternalOnComplete = nullptr;
    mExternalOnComplete = nullptr;
    if (mDustImage)
        mDustImage->removeFromParent();
    for (const auto& piece : mPieceImages)
        piece->removeFromParent();
    mPieceImages.clear();
    mDustImage.reset();
    mIsActive = false;
}
