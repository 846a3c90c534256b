/*
 * Composes pictures and a mask into a render texture and shows it as a child image. Create builds
 * the object, hooks up restoring and makes the first Draw. Draw either completes the composition
 * or arranges a later Restore, through the context caller or a Gpu listener, and Restore clears
 * the texture and calls Draw again.
 */
#include "Common/Utils/RoundedMask.h"

#include <stdexcept>

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ServiceHooks.h"
#include "WhenContextExistCaller.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Gpu.h"
#include "engine/render/RenderTexture.h"

std::shared_ptr<RoundedMask> RoundedMask::Create(std::vector<Picture> picturesToMask, Picture maskPicture,
                                                 double maskWidth, double maskHeight)
{
    auto mask = std::make_shared<RoundedMask>(Key{}, std::move(picturesToMask), std::move(maskPicture), maskWidth,
                                              maskHeight);
    // The mask owns the texture that stores this hook, so a strong handle here would keep both
    // alive for good.
    std::weak_ptr<RoundedMask> weak = mask;
    mask->mResultTexture->setRestoreHook([weak] {
        if (auto self = weak.lock()) {
            self->Restore();
        }
    });
    // Draw may call shared_from_this, which works only once a shared_ptr owns the object, so it
    // cannot run in the constructor.
    mask->Draw();
    return mask;
}

RoundedMask::RoundedMask(Key, std::vector<Picture> picturesToMask, Picture maskPicture, double maskWidth,
                         double maskHeight)
    : mPicturesToMask(std::move(picturesToMask)), mMaskPicture(std::move(maskPicture)), mMaskWidth(maskWidth),
      mMaskHeight(maskHeight)
{
    mResultTexture = engine::RenderTexture::create(static_cast<float>(maskWidth), static_cast<float>(maskHeight), true,
                                                   static_cast<float>(CoordinatesNormalization::ScaleFactor()));
    // Multiplies what is drawn by the alpha already in the target and drops the target's own
    // colour.
    engine::BlendMode::registerMode(FOR_IMAGE_BLEND, engine::BlendFactor::DestinationAlpha, engine::BlendFactor::Zero);
    engine::BlendMode::registerMode(FOR_ALL_BLEND, engine::BlendFactor::SourceAlpha,
                                    engine::BlendFactor::OneMinusSourceAlpha);
}

RoundedMask::~RoundedMask()
{
    // The Gpu instance is shared, so the listener would otherwise stay registered after this
    // object is gone.
    StopWaiting();
}

std::shared_ptr<engine::Image> RoundedMask::PictureImage(const Picture& picture) const
{
    const auto& source = ServiceHooks::Get().popupAssetsTexture;
    auto texture = source ? source(picture.textureName) : nullptr;
    if (!texture) {
        // Draw catches this and queues another try, so a texture that is not there yet only delays
        // the picture.
        throw std::runtime_error("RoundedMask - texture is not loaded: " + picture.textureName);
    }
    return engine::Image::create(texture);
}

void RoundedMask::QueueRestore()
{
    auto caller = ZestrelGame::WhenContextExistCallerInstance();
    if (!caller) {
        return;
    }
    std::weak_ptr<RoundedMask> weak = std::static_pointer_cast<RoundedMask>(shared_from_this());
    caller->AddCall([weak] {
        if (auto self = weak.lock()) {
            self->Restore();
        }
    });
}

void RoundedMask::StopWaiting()
{
    // Zero means that no listener is registered, so repeated calls do nothing.
    if (mTexturesListener != 0) {
        engine::Gpu::instance().removeEventListener(engine::Event::CONTEXT_CREATED, mTexturesListener);
        mTexturesListener = 0;
    }
}

void RoundedMask::Draw()
{
    engine::Gpu& gpu = engine::Gpu::instance();
    if (!gpu.hasContext()) {
        QueueRestore();
        return;
    }
    // Textures made while the context was gone count as restored too, so fewer back than
    // lost is what "still restoring" means.
    if (gpu.restoredTextureCount() < gpu.lostTextureCount()) {
        // Draw can come here several times while textures are still returning; one listener is
        // enough.
        if (mTexturesListener == 0) {
            std::weak_ptr<RoundedMask> weak = std::static_pointer_cast<RoundedMask>(shared_from_this());
            mTexturesListener = gpu.addEventListener(engine::Event::CONTEXT_CREATED, [weak](engine::Event&) {
                if (auto self = weak.lock()) {
                    self->Restore();
                }
            });
        }
        return;
    }
    try {
        const float scale = static_cast<float>(CoordinatesNormalization::ScaleFactor());
        // The pictures are first blended with each other here, so that the mask is applied once to
        // the finished stack.
        auto scratch = engine::RenderTexture::create(static_cast<float>(mMaskWidth), static_cast<float>(mMaskHeight),
                                                     true, scale);
        for (const Picture& picture : mPicturesToMask) {
            auto image = PictureImage(picture);
            scratch->draw(*image, &picture.transform, 1.0f, engine::BlendMode::NORMAL);
        }
        auto maskImage = PictureImage(mMaskPicture);
        // The mask goes first because the next draw reads its alpha from the target. Where that
        // alpha is 0.25, a picture value of 0.8 ends up as 0.2.
        mResultTexture->draw(*maskImage, &mMaskPicture.transform, 1.0f, FOR_ALL_BLEND);
        auto scratchImage = engine::Image::create(scratch);
        const engine::Matrix identity;
        mResultTexture->draw(*scratchImage, &identity, 1.0f, FOR_IMAGE_BLEND);
        scratch->dispose();
        // Only the first successful pass adds a child; later ones reuse it.
        if (!mResultImage) {
            mResultImage = engine::Image::create(mResultTexture);
            addChild(mResultImage);
        } else {
            mResultImage->setTexture(mResultTexture);
        }
    } catch (...) {
        // Pictures still loading or a failed draw: try again on a later frame.
        QueueRestore();
    }
}

void RoundedMask::Restore()
{
    // Draw may need to register a new listener, and does so only when the id is zero.
    StopWaiting();
    // Draw blends the mask over whatever the texture holds, so leftovers of an earlier or broken
    // pass must go first.
    mResultTexture->clear();
    Draw();
}
