/*
 * Plays four effects on a field cell: two made of many image pieces, a glow, and a hop of the item
 * itself. Each is started with a completion callback, advanced by its owner while active, and
 * ended by null frames from its animation, after which it can be started again. Starting a running
 * effect is fatal. The active flag is cleared before the completion is reported, so the callback
 * already finds the effect idle. Delete stops an effect and drops its callback.
 */
#include "GamePlay/LevelField/GrassInfecter/GrassEffects.h"

#include <cmath>

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace {

constexpr double SPARKLES_SCALE = 1.3;

void PlaceOnCell(engine::DisplayObjectContainer& layer, const std::shared_ptr<engine::DisplayObject>& object, const GrassStage& stage,
                 int x, int y)
{
    layer.addChild(object);
    object->setX(static_cast<float>(stage.CellCentre(x)));
    object->setY(static_cast<float>(stage.CellCentre(y)));
    CoordinatesNormalization::NormalizeCoords(object);
}

}  // namespace

GrassPiecesFX::GrassPiecesFX(const GrassStage& stage, const std::string& group, const TextureOf& textureOf)
    : mStage(stage), mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    mAnimation.InitFromGlobalPool(group);
    const int count = mAnimation.GetMultipleAnimationData()->CountSingleAnimationsData();
    // Image and callback share the track's index, and the callback finds its image by track.ID(),
    // so the IDs must run from 0 to count - 1.
    for (int i = 0; i < count; ++i) {
        mPiecesImage.push_back(ImageRoutines::NewDefaultImage(textureOf(i)));
        mAnimationCallbacks.emplace_back([this](SingleAnimation& track, const AnimationFrameData* frame) {
            auto& piece = *mPiecesImage[static_cast<size_t>(track.ID())];
            if (frame) {
                OnFrame(piece, *frame);
                return;
            }
            OnEnd(piece);
            OnTrackEnded();
        });
    }
    // From the last track to the first, so that track 0 is drawn on top.
    for (int i = count - 1; i >= 0; --i) mSprite->addChild(mPiecesImage[static_cast<size_t>(i)]);
}

void GrassPiecesFX::Begin(const std::string& name, const std::weak_ptr<engine::DisplayObjectContainer>& layer, int x, int y,
                          std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError(name + "::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // The layer is held weakly: if it is gone the sprite is not shown, but the tracks still run
    // and the effect still completes.
    if (const auto parent = layer.lock()) PlaceOnCell(*parent, mSprite, mStage, x, y);
}

void GrassPiecesFX::OnTrackEnded()
{
    // With three pieces due, the first two ends leave 2 and 1 and return here; the third leaves 0
    // and finishes the effect.
    if (--mPiecesToComplete > 0) return;
    mSprite->removeFromParent();
    mIsActive = false;
    DelayedTrack::Finish(mOnComplete);
}

void GrassPiecesFX::advanceTime(double seconds)
{
    if (mIsActive) mAnimation.advanceTime(seconds);
}

void GrassPiecesFX::Delete()
{
    mAnimation.Stop();
    mSprite->removeFromParent();
    mIsActive = false;
    mOnComplete = nullptr;
}

// The base constructor uses the lambda only while it runs, so capturing the vector by reference is
// enough. The at() call throws if the animation has more tracks than there are textures.
GrassMultiplierBk::GrassMultiplierBk(const std::vector<std::shared_ptr<engine::Texture>>& pieces, const GrassStage& stage)
    : GrassPiecesFX(stage, "GrassMultiplierBk", [&pieces](int i) { return pieces.at(static_cast<size_t>(i)); })
{
}

void GrassMultiplierBk::Start(int x, int y, std::function<void()> onComplete)
{
    Begin("GrassMultiplierBk", mStage.underItems, x, y, std::move(onComplete));
    // The pieces are never hidden: a pre-roll places those that start at once before the
    // first drawing, and the extra count keeps a track that ends within it from finishing.
    const int tracks = static_cast<int>(mPiecesImage.size());
    // With twelve tracks the count is 13, so even if all of them ended in the pre-roll it would
    // stop at 1, above the zero that completes the effect.
    mPiecesToComplete = tracks + 1;
    mAnimation.Start(nullptr, nullptr, &mAnimationCallbacks);
    mAnimation.advanceTime(0.000001);
    mAnimation.Stop();
    mPiecesToComplete = tracks;
    mAnimation.Start(nullptr, nullptr, &mAnimationCallbacks);
}

void GrassMultiplierBk::OnFrame(engine::Image& piece, const AnimationFrameData& frame)
{
    piece.setX(static_cast<float>(mStage.ArtX(frame.x)));
    piece.setY(static_cast<float>(mStage.ArtY(frame.y)));
    piece.setScaleX(static_cast<float>(frame.scaleX));
    piece.setScaleY(static_cast<float>(frame.scaleY));
}

// Three dot textures are shared out in turn, so tracks 0, 3 and 6 use the first.
GrassSparkles::GrassSparkles(const std::vector<std::shared_ptr<engine::Texture>>& dots, const GrassStage& stage)
    : GrassPiecesFX(stage, "GrassMultiplierSparklesFX", [&dots](int i) { return dots.at(static_cast<size_t>(i % 3)); })
{
}

void GrassSparkles::Start(int x, int y, std::function<void()> onComplete)
{
    Begin("GrassSparkles", mStage.topEffects, x, y, std::move(onComplete));
    // Each dot stays hidden until its own first frame, since a reused image still has the place
    // and look of the last run.
    for (auto& image : mPiecesImage) image->setVisible(false);
    mPiecesToComplete = static_cast<int>(mPiecesImage.size());
    mAnimation.Start(nullptr, nullptr, &mAnimationCallbacks);
}

void GrassSparkles::OnFrame(engine::Image& image, const AnimationFrameData& frame)
{
    image.setVisible(true);
    image.setX(static_cast<float>(mStage.ArtX(frame.x)));
    image.setY(static_cast<float>(mStage.ArtY(frame.y)));
    // The data is in degrees and setRotation takes radians: 90 becomes about 1.57.
    image.setRotation(static_cast<float>(frame.rotation * M_PI / 180));
    image.setAlpha(static_cast<float>(frame.alpha));
    // The factor enlarges the dot but not its path, so a frame scale of 0.5 is drawn at 0.65.
    image.setScaleX(static_cast<float>(frame.scaleX * SPARKLES_SCALE));
    image.setScaleY(static_cast<float>(frame.scaleY * SPARKLES_SCALE));
}

void GrassSparkles::OnEnd(engine::Image& image) { image.setVisible(false); }

GrassInfectingGlow::GrassInfectingGlow(const std::shared_ptr<engine::Texture>& glow, const GrassStage& stage)
    : mStage(stage), mImage(ImageRoutines::NewDefaultImage(glow))
{
    mAnimation.InitFromGlobalPool("GrassMultiplierShine");
}

void GrassInfectingGlow::Start(int x, int y, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("GrassInfectingGlow::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    // The glow hangs directly in the layer, not in a container on the cell, so the centre is kept
    // and added to each frame's offset.
    mStartX = mStage.CellCentre(x);
    mStartY = mStage.CellCentre(y);
    if (const auto layer = mStage.underItems.lock()) PlaceOnCell(*layer, mImage, mStage, x, y);
    mAnimation.Start(0, mAnimation.GetSingleAnimationData()->DefaultDuration(), [this](SingleAnimation&, const AnimationFrameData* frame) {
        if (!frame) {
            mImage->removeFromParent();
            mIsActive = false;
            DelayedTrack::Finish(mOnComplete);
            return;
        }
        mImage->setX(static_cast<float>(mStartX + mStage.ArtX(frame->x)));
        mImage->setY(static_cast<float>(mStartY + mStage.ArtY(frame->y)));
        mImage->setScaleX(static_cast<float>(frame->scaleX * SCALE));
        mImage->setScaleY(static_cast<float>(frame->scaleY * SCALE));
        mImage->setAlpha(static_cast<float>(frame->alpha));
    });
    // Hides the glow until a frame sets its scale; a reused image would otherwise show at the size
    // the last run left.
    mImage->setScale(0);
}

void GrassInfectingGlow::advanceTime(double seconds)
{
    if (mIsActive) mAnimation.advanceTime(seconds);
}

void GrassInfectingGlow::Delete()
{
    mAnimation.Stop();
    mImage->removeFromParent();
    mIsActive = false;
    mOnComplete = nullptr;
}

GrassInfectingItemAnimation::GrassInfectingItemAnimation(const GrassStage& stage) : mStage(stage)
{
    mAnimation.InitFromGlobalPool("GrassMultiplierItemAnimation");
    // Taken as ground level, so that the item's hop is measured from its own place and not from
    // the animation's.
    mFirstFrameY = mAnimation.GetSingleAnimationData()->GetFrameData(0).y;
}

void GrassInfectingItemAnimation::Start(const std::shared_ptr<VisibleItem>& item, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("GrassInfectingItemAnimation::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mItemRef = item;
    mStartX = item->X();
    mStartY = item->Y();
    mAnimation.Start(0, mAnimation.GetSingleAnimationData()->DefaultDuration(), [this](SingleAnimation&, const AnimationFrameData* frame) {
        if (!frame) {
            // The last frame need not be at rest, so scale and place are put back outright.
            mItemRef->SetScale(1, 1);
            mItemRef->SetPos(mStartX, mStartY);
            mItemRef.reset();
            mIsActive = false;
            DelayedTrack::Finish(mOnComplete);
            return;
        }
        // With a first frame y of 20, a frame y of 14 and an artFactor of 0.5, the item is set to
        // mStartY - 3.
        mItemRef->Y(mStartY + (frame->y - mFirstFrameY) * mStage.artFactor);
        mItemRef->SetScale(frame->scaleX, frame->scaleY);
    });
}

void GrassInfectingItemAnimation::advanceTime(double seconds)
{
    if (mIsActive) mAnimation.advanceTime(seconds);
}

void GrassInfectingItemAnimation::Delete()
{
    mAnimation.Stop();
    mItemRef.reset();
    mIsActive = false;
    mOnComplete = nullptr;
}
