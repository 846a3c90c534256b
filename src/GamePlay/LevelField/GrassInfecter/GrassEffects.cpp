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

// One image per track, added from the last track to the first so that track 0 is on top.
template <class TextureOf>
void MakePieces(MultipleAnimation& animation, engine::DisplayObjectContainer& sprite, std::vector<std::shared_ptr<engine::Image>>& images,
                std::vector<MultipleAnimation::Callback>& callbacks, MultipleAnimation::Callback handler, TextureOf textureOf)
{
    const int count = animation.GetMultipleAnimationData()->CountSingleAnimationsData();
    for (int i = 0; i < count; ++i) {
        images.push_back(ImageRoutines::NewDefaultImage(textureOf(i)));
        callbacks.push_back(handler);
    }
    for (int i = count - 1; i >= 0; --i) sprite.addChild(images[static_cast<size_t>(i)]);
}

void PlaceOnCell(engine::DisplayObjectContainer& layer, const std::shared_ptr<engine::DisplayObject>& object, const GrassStage& stage,
                 int x, int y)
{
    layer.addChild(object);
    object->setX(static_cast<float>(stage.CellCentre(x)));
    object->setY(static_cast<float>(stage.CellCentre(y)));
    CoordinatesNormalization::NormalizeCoords(object);
}

}  // namespace

GrassMultiplierBk::GrassMultiplierBk(const std::vector<std::shared_ptr<engine::Texture>>& pieces, const GrassStage& stage)
    : mStage(stage), mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    mAnimation.InitFromGlobalPool("GrassMultiplierBk");
    MakePieces(
        mAnimation, *mSprite, mPiecesImage, mAnimationCallbacks,
        [this](SingleAnimation& track, const AnimationFrameData* frame) { OnFrame(track, frame); },
        [&pieces](int i) { return pieces.at(static_cast<size_t>(i)); });
}

void GrassMultiplierBk::Start(int x, int y, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("GrassMultiplierBk::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    if (const auto layer = mStage.underItems.lock()) PlaceOnCell(*layer, mSprite, mStage, x, y);
    // The pieces are never hidden: a pre-roll places those that start at once before the
    // first drawing, and the extra count keeps a track that ends within it from finishing.
    const int tracks = static_cast<int>(mPiecesImage.size());
    mPiecesToComplete = tracks + 1;
    mAnimation.Start(nullptr, nullptr, &mAnimationCallbacks);
    mAnimation.advanceTime(0.000001);
    mAnimation.Stop();
    mPiecesToComplete = tracks;
    mAnimation.Start(nullptr, nullptr, &mAnimationCallbacks);
}

void GrassMultiplierBk::OnFrame(SingleAnimation& track, const AnimationFrameData* frame)
{
    if (!frame) {
        if (--mPiecesToComplete > 0) return;
        mSprite->removeFromParent();
        mIsActive = false;
        DelayedTrack::Finish(mOnComplete);
        return;
    }
    auto& piece = *mPiecesImage[static_cast<size_t>(track.ID())];
    piece.setX(static_cast<float>(mStage.ArtX(frame->x)));
    piece.setY(static_cast<float>(mStage.ArtY(frame->y)));
    piece.setScaleX(static_cast<float>(frame->scaleX));
    piece.setScaleY(static_cast<float>(frame->scaleY));
}

void GrassMultiplierBk::advanceTime(double seconds)
{
    if (mIsActive) mAnimation.advanceTime(seconds);
}

void GrassMultiplierBk::Delete()
{
    mAnimation.Stop();
    mSprite->removeFromParent();
    mIsActive = false;
    mOnComplete = nullptr;
}

GrassSparkles::GrassSparkles(const std::vector<std::shared_ptr<engine::Texture>>& dots, const GrassStage& stage)
    : mStage(stage), mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    mAnimation.InitFromGlobalPool("GrassMultiplierSparklesFX");
    MakePieces(
        mAnimation, *mSprite, mPiecesImage, mAnimationCallback,
        [this](SingleAnimation& track, const AnimationFrameData* frame) { OnFrame(track, frame); },
        [&dots](int i) { return dots.at(static_cast<size_t>(i % 3)); });
}

void GrassSparkles::Start(int x, int y, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("GrassSparkles::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    if (const auto layer = mStage.topEffects.lock()) PlaceOnCell(*layer, mSprite, mStage, x, y);
    for (auto& image : mPiecesImage) image->setVisible(false);
    mPiecesToComplete = static_cast<int>(mPiecesImage.size());
    mAnimation.Start(nullptr, nullptr, &mAnimationCallback);
}

void GrassSparkles::OnFrame(SingleAnimation& track, const AnimationFrameData* frame)
{
    auto& image = *mPiecesImage[static_cast<size_t>(track.ID())];
    if (!frame) {
        image.setVisible(false);
        if (--mPiecesToComplete > 0) return;
        mSprite->removeFromParent();
        mIsActive = false;
        DelayedTrack::Finish(mOnComplete);
        return;
    }
    image.setVisible(true);
    image.setX(static_cast<float>(mStage.ArtX(frame->x)));
    image.setY(static_cast<float>(mStage.ArtY(frame->y)));
    image.setRotation(static_cast<float>(frame->rotation * M_PI / 180));
    image.setAlpha(static_cast<float>(frame->alpha));
    image.setScaleX(static_cast<float>(frame->scaleX * SPARKLES_SCALE));
    image.setScaleY(static_cast<float>(frame->scaleY * SPARKLES_SCALE));
}

void GrassSparkles::advanceTime(double seconds)
{
    if (mIsActive) mAnimation.advanceTime(seconds);
}

void GrassSparkles::Delete()
{
    mAnimation.Stop();
    mSprite->removeFromParent();
    mIsActive = false;
    mOnComplete = nullptr;
}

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
            mItemRef->SetScale(1, 1);
            mItemRef->SetPos(mStartX, mStartY);
            mItemRef.reset();
            mIsActive = false;
            DelayedTrack::Finish(mOnComplete);
            return;
        }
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
