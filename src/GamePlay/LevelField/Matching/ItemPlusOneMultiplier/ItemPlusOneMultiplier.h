/*
 * Declares a reusable effect built once from its two textures and then started on a layer at a
 * position, with a delay and a callback that receives the effect itself. The owner drives it
 * through advanceTime, which overrides nothing here, and can ask IsActive and ShownImage between
 * steps.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"

namespace engine {
class DisplayObjectContainer;
class Image;
class Texture;
}

// The blinking "+1": two images taking turns by quarters of the track while its scale follows.
class ItemPlusOneMultiplier : public IDeleteable {
public:
    using Callback = std::function<void(ItemPlusOneMultiplier&)>;

    ItemPlusOneMultiplier(const std::shared_ptr<engine::Texture>& first, const std::shared_ptr<engine::Texture>& second);

    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double delay, Callback onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    // Empty, so state left over from an earlier run is not cleared by this call.
    void Reset() {}
    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }
    // 0 for the first image, 1 for the second.
    int ShownImage() const;
    void Delete() override;

private:
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::Image> mFirstImage;
    std::shared_ptr<engine::Image> mSecondImage;
    double mDelay = 0;
    bool mIsActive = false;
    Callback mOnComplete;
    SingleAnimation mAnimation;
};
