/*
 * Builds the avatar picture from two centred images and runs a particle trail around it. The trail
 * controller holds the avatar weakly and reads its position on each advance to place new sparkles.
 * Particles move between a live list and a pool, while their images stay children of the
 * controller and are only hidden or shown. Stopping the trail, or losing the avatar, ends the
 * births but lets the live sparkles fade out.
 */
#include "Menu/MapPage/MapElements/MovingAvatar.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Utils/RandomSource.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/render/BlendMode.h"

#include <cmath>

namespace {
// Counted per call of advanceTime, whatever dt is, so the density of the trail follows the frame
// rate.
constexpr int BORN_PER_ADVANCE = 2;

std::shared_ptr<engine::Image> CentredImage(const std::shared_ptr<engine::Texture>& texture)
{
    if (!texture)
        return nullptr;
    auto image = engine::Image::create(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    return image;
}
} // namespace

std::shared_ptr<MovingAvatar> MovingAvatar::Create()
{
    auto avatar = std::make_shared<MovingAvatar>();
    avatar->Build();
    return avatar;
}

void MovingAvatar::Build()
{
    const auto resources = ZestrelGame::MenuResourcesInstance();
    if (resources) {
        mPlaceholder = CentredImage(resources->GetEmptyAvatar());
        mFrame = CentredImage(resources->GetAvatarFrame());
    }
    // The frame is added second so that it is drawn over the picture. Either member stays null
    // when its texture is missing, which is why later uses check it.
    if (mPlaceholder)
        addChild(mPlaceholder);
    if (mFrame)
        addChild(mFrame);
    setTouchable(false);
}

void MovingAvatar::setAvatar()
{
    setVisible(true);
    if (mPlaceholder)
        mPlaceholder->setVisible(true);
}

void MovingAvatar::Delete()
{
    removeChildren();
    mPlaceholder.reset();
    mFrame.reset();
    removeFromParent();
}

AvatarFXController::AvatarFXController(std::weak_ptr<MovingAvatar> avatar)
    : mAvatar(std::move(avatar))
{
    setBlendMode(engine::BlendMode::ADD);
    setTouchable(false);
    // A particle with a DieSpeed of 0.4 lives 2.5 seconds; two births per advance at 60 advances a
    // second then keep about 300 alive, well within this reserve.
    mPool.reserve(512);
    mLive.reserve(512);
}

void AvatarFXController::advanceTime(double dt)
{
    for (size_t i = 0; i < mLive.size();) {
        Particle& particle = mLive[i];
        // Time runs at 15 radians a second and the sine is taken without its sign, so a sparkle
        // flashes about every 0.21 seconds while alpha fades it out.
        particle.time += 15 * dt;
        particle.alpha -= particle.DieSpeed * dt;
        particle.ImageInstance->setAlpha(static_cast<float>(particle.alpha * std::abs(std::sin(particle.time))));
        particle.ImageInstance->setScale(static_cast<float>(particle.alpha * particle.MaxScale));
        if (particle.alpha <= 0) {
            // Kept as a hidden child: leaving the display list would allocate every time.
            particle.ImageInstance->setVisible(false);
            mPool.push_back(std::move(particle));
            // The last live particle fills the gap, and i stays put so that this one is advanced
            // too. The check avoids moving the last element onto itself.
            if (i != mLive.size() - 1)
                mLive[i] = std::move(mLive.back());
            mLive.pop_back();
            continue;
        }
        ++i;
    }
    const auto avatar = mAvatar.lock();
    if (!mEnabled || !avatar)
        return;
    for (int n = 0; n < BORN_PER_ADVANCE; ++n) {
        Particle particle;
        if (!mPool.empty()) {
            particle = std::move(mPool.back());
            mPool.pop_back();
        } else {
            const auto resources = ZestrelGame::MenuResourcesInstance();
            const auto texture = resources ? resources->GetAvatarFXParticle() : nullptr;
            if (!texture)
                return;
            particle.ImageInstance = CentredImage(texture);
            particle.ImageInstance->setScale(0.7f);
        }
        // A pooled particle comes back with alpha at or below 0 and an old time, so both are set
        // anew.
        particle.alpha = 1;
        particle.time = 0;
        particle.ImageInstance->setAlpha(1);
        particle.MaxScale = 0.9 + 0.3 * RandomSource::Cosmetic();
        particle.ImageInstance->setScale(static_cast<float>(particle.MaxScale));
        particle.DieSpeed = 0.4 + 0.5 * RandomSource::Cosmetic();
        const double spread = MenuConstants::AVATAR_SIZE * 1.4;
        // The offset reaches 0.7 of the avatar size to either side when the random value runs from
        // 0 to 1. The avatar's own coordinates are used for a child of this container, so both
        // must share one coordinate space.
        particle.ImageInstance->setX(static_cast<float>(avatar->x() + (0.5 - RandomSource::Cosmetic()) * spread));
        particle.ImageInstance->setY(static_cast<float>(avatar->y() + (0.5 - RandomSource::Cosmetic()) * spread));
        particle.ImageInstance->setVisible(true);
        // Pooled images are still children from their first life; only new ones need adding.
        if (particle.ImageInstance->parent().get() != this)
            addChild(particle.ImageInstance);
        mLive.push_back(std::move(particle));
    }
}

void AvatarFXController::Delete()
{
    removeChildren();
    mLive.clear();
    mPool.clear();
    mAvatar.reset();
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->remove(this);
    removeFromParent();
}
