/*
 * Plays a multi-track animation on three images that share one container, after a delay. Each
 * track reports to OnFrame, which finds the image by the track's ID, while advanceTime counts the
 * delay down, feeds the animation and ends the burst once the animation is no longer active. The
 * burst joins no clock itself, so its holder must call advanceTime.
 */
#include "GamePlay/LevelField/Matching/ItemDotsFX/ItemBurstFX.h"

#include <cmath>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace {
// The two scales multiply: a frame scale of 1 shows an image at 0.3 * 4 = 1.2, while a frame
// offset of 100 moves it only 30.
constexpr float CONTAINER_SCALE = 0.3f;
constexpr double IMAGE_SCALE = 4;
}  // namespace

ItemBurstFX::ItemBurstFX(const std::vector<std::shared_ptr<engine::Texture>>& textures, const std::string& group, bool alphaFollows,
                         std::string name)
    : mSprite(std::make_shared<engine::DisplayObjectContainer>()), mAlphaFollows(alphaFollows), mName(std::move(name))
{
    mSprite->setTouchable(false);
    for (int i = 0; i < IMAGES_COUNT; ++i) {
        // at throws when fewer than three textures are given.
        auto image = ImageRoutines::NewDefaultImage(textures.at(static_cast<size_t>(i)));
        mSprite->addChild(image);
        mImages.push_back(std::move(image));
        mCallbacks.emplace_back([this](SingleAnimation& track, const AnimationFrameData* frame) { OnFrame(track, frame); });
    }
    mAnimation.InitFromGlobalPool(group);
}

void ItemBurstFX::Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double delay, Callback onComplete,
                        double timeMultiplier)
{
    if (mIsActive) UtilFunctions::FatalError(mName + "::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mDelay = delay;
    mTimeMultiplier = timeMultiplier;
    layer->addChild(mSprite);
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
    mSprite->setScale(0);
    mSprite->setRotation(static_cast<float>(RandomSource::Cosmetic() * 2 * M_PI));
    mAnimation.Start(nullptr, nullptr, &mCallbacks);
}

void ItemBurstFX::OnFrame(SingleAnimation& track, const AnimationFrameData* frame)
{
    mSprite->setScale(CONTAINER_SCALE);
    auto& image = *mImages.at(static_cast<size_t>(track.ID()));
    // The end of one track hides only its own image; the other tracks may still be running.
    if (!frame) {
        image.setScale(0);
        return;
    }
    image.setScaleX(static_cast<float>(IMAGE_SCALE * frame->scaleX));
    image.setScaleY(static_cast<float>(IMAGE_SCALE * frame->scaleY));
    image.setX(static_cast<float>(frame->x));
    image.setY(static_cast<float>(frame->y));
    image.setRotation(static_cast<float>(frame->rotation * M_PI / 180));
    if (mAlphaFollows) image.setAlpha(static_cast<float>(frame->alpha));
}

void ItemBurstFX::advanceTime(double seconds)
{
    if (!mIsActive) return;
    // The multiplier shortens the delay as well: at 2, a delay of 0.4 is over after 0.2 seconds.
    const double step = seconds * mTimeMultiplier;
    mDelay -= step;
    if (mDelay > 0) return;
    mAnimation.advanceTime(step);
    if (mAnimation.IsActive()) return;
    mSprite->removeFromParent();
    mIsActive = false;
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete) onComplete(*this);
}

// Ends the burst at once without calling back, since onComplete is called only from advanceTime.
void ItemBurstFX::StopBurst()
{
    mSprite->removeFromParent();
    mAnimation.Stop();
    mIsActive = false;
    mOnComplete = nullptr;
}

void ItemBurstFX::Delete()
{
    // The animation stops before the images go, because OnFrame looks them up with at, which
    // throws on an emptied list. For the same reason a deleted burst cannot play again.
    StopBurst();
    mAnimation.Delete();
    for (auto& image : mImages) image->removeFromParent();
    mImages.clear();
}
