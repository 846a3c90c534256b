/*
 * Paints the darkening into a bitmap in memory, uploads it to a texture and shows it through one
 * image stretched over the stage. Construction, a resize and a new graphics context all lead to
 * RedrawMask, which builds the pixels afresh from the shape function. Both fades share one active
 * flag and one completion, so the next fade has to wait until EndFade has cleared the flag. After
 * Delete a redraw returns early, but the fades need the image and must not be started any more.
 */
#include "GamePlay/Tutorials/FullScreenMask.h"

#include <algorithm>

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Tutorials/LessonClocks.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/geom/Matrix.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Gpu.h"
#include "engine/render/Texture.h"

FullScreenMask::FullScreenMask(ShapeFunction shapeFunction)
    : mShapeFunction(std::move(shapeFunction))
    , mBitmap(TEXTURE_SIZE, TEXTURE_SIZE, 0xFF000000)
{
    mTexture = engine::Texture::fromBitmap(mBitmap, 1.0f, false);
    mImage = engine::Image::create(mTexture);
    // The image covers the whole stage, so taking touches would keep them from the board beneath.
    mImage->setTouchable(false);
    // Multiplying by white leaves the picture beneath unchanged and multiplying by grey darkens
    // it, which is why a white fill works as a hole.
    mImage->setBlendMode(engine::BlendMode::MULTIPLY);
    mImage->setVisible(false);
    // The device restores the texture's last pixels by itself; the holes are drawn again
    // because the stage may have changed meanwhile.
    mContextListener = engine::Gpu::instance().addEventListener(engine::Event::CONTEXT_CREATED,
                                                                [this](engine::Event&) { RedrawMask(); });
    RedrawMask();
}

FullScreenMask::~FullScreenMask()
{
    // The listener captures this object, so it may not outlive it. After Delete the id is 0 and
    // there is nothing left to remove.
    if (mContextListener)
        engine::Gpu::instance().removeEventListener(engine::Event::CONTEXT_CREATED, mContextListener);
}

std::shared_ptr<engine::DisplayObject> FullScreenMask::SpriteChildObject() const { return mImage; }

void FullScreenMask::RedrawMask()
{
    // Without a context nothing can be uploaded; the CONTEXT_CREATED listener calls this again
    // once there is one.
    if (!mImage || !engine::Gpu::instance().hasContext())
        return;
    // The square takes the longer side so that it covers the stage both ways: a 1024 by 768 stage
    // gives 1024, and each texel then spans 2 stage units.
    const float side = static_cast<float>(std::max(VisibleStage::Width(), VisibleStage::Height()));
    // The side is a divisor below. The negated test turns away NaN as well as zero.
    if (!(side > 0))
        return;
    // Zero stands for not computed yet. Black at alpha 204 of 255 over white leaves about 51 of
    // 255 in each channel, so the real shade cannot be mistaken for it.
    if (mShadeColor == 0) {
        // The shade over white is one colour: blended once, not per texel of every redraw.
        engine::Bitmap texel(1, 1, 0xFFFFFFFF);
        texel.fillRect(0, 0, 1, 1, 0xCC000000);
        mShadeColor = texel.getPixel(0, 0);
    }
    mBitmap.fill(mShadeColor);
    if (mShapeFunction) {
        engine::Matrix toTexels;
        // The inverse of the image's scale: with a side of 1024, a hole edge at stage x 300 is
        // drawn at texel 150 and appears at 300 again.
        toTexels.scale(TEXTURE_SIZE / side, TEXTURE_SIZE / side);
        mBitmap.drawShape(mShapeFunction(), toTexels);
    }
    try {
        mTexture->uploadBitmap(mBitmap);
    } catch (const std::exception&) {
        // A failed upload leaves the old holes; the image is still sized to the stage.
    }
    mImage->setScaleX(side / TEXTURE_SIZE);
    mImage->setScaleY(side / TEXTURE_SIZE);
}

void FullScreenMask::FadeIn(double seconds, std::function<void()> onComplete)
{
    // There is room for one completion only; a second fade would overwrite the first one's and its
    // caller would never be told.
    if (mIsActive)
        UtilFunctions::FatalError("FullScreenMask::FadeIn - called when is active");
    // The state is set before Fade is called because, with no clock, Fade runs EndFade before it
    // returns.
    mIsActive = true;
    mFadingOut = false;
    mOnComplete = std::move(onComplete);
    mImage->setAlpha(0);
    mImage->setVisible(true);
    LessonClocks::Fade(LessonClocks::Tutorial(), mImage, seconds, 1, engine::Transitions::LINEAR, [this]() { EndFade(); });
}

void FullScreenMask::FadeOut(double seconds, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FullScreenMask::FadeOut - called when is active");
    mIsActive = true;
    mFadingOut = true;
    mOnComplete = std::move(onComplete);
    mImage->setAlpha(1);
    mImage->setVisible(true);
    // Fading out runs on the gameplay clock while fading in uses the tutorial clock, so Delete has
    // to cancel on both.
    LessonClocks::Fade(LessonClocks::Gameplay(), mImage, seconds, 0, engine::Transitions::LINEAR, [this]() { EndFade(); });
}

void FullScreenMask::EndFade()
{
    if (mFadingOut)
        mImage->setVisible(false);
    // Cleared before the completion runs, so the completion can start the next fade without
    // meeting the fatal error.
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void FullScreenMask::OnNormalizeCoords()
{
    if (mImage)
        CoordinatesNormalization::NormalizeCoords(mImage);
}

void FullScreenMask::Delete()
{
    if (mContextListener) {
        engine::Gpu::instance().removeEventListener(engine::Event::CONTEXT_CREATED, mContextListener);
        // Keeps the destructor from removing the same listener again.
        mContextListener = 0;
    }
    if (mImage) {
        // A running fade's completion captures this object and EndFade uses the image, so fades
        // are dropped before the image goes. The caller's completion is not run.
        LessonClocks::StopFades(mImage);
        mImage->removeFromParent();
        mImage->dispose();
    }
    if (mTexture)
        mTexture->dispose();
    mImage.reset();
    mTexture.reset();
    // Lets go of the 512 by 512 pixels even if the object itself lives on.
    mBitmap = engine::Bitmap(1, 1);
    mShapeFunction = nullptr;
    mOnComplete = nullptr;
    mIsActive = false;
}
