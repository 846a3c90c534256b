#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class Image;
}

// The end of the honey chain: a jar that pops up where beehives collapse and goes straight
// to the goal that collects honey. It takes no touches.
class HoneyItem : public VisibleItem {
public:
    static constexpr double MOBILE_ANIMATION_SCALE = 0.2997043606799704;
    using Callback = std::function<void(const std::shared_ptr<VisibleItem>&)>;

    HoneyItem();

    void StartSpawnAnimation(Callback callback);
    bool IsInSpawnAnimation() const { return mIsActive; }
    // A jar of the starting grid has no appearing: it shows the appearing's final pose.
    void OnItemPlacedInLevel() override;
    static double AnimationScale(bool mobile);

    void advanceTime(double seconds) override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void AddImages();
    void OnTrackEnd();
    void ApplyFrame(engine::Image& image, const AnimationFrameData& frame) const;

    std::shared_ptr<engine::Image> mHoneyJarImage;
    std::shared_ptr<engine::Image> mHoneyJarBackgroundImage;
    std::shared_ptr<engine::Image> mHoneyJarCoverImage;
    std::shared_ptr<engine::Image> mHoneyJarSurfaceImage;
    MultipleAnimation mSpawnAnimation;
    int mSpawnAnimationPiecesCompleted = 0;
    bool mIsActive = false;
    Callback mOnComplete;
    std::vector<MultipleAnimation::Callback> mCallbacks;
    std::vector<std::shared_ptr<engine::Image>> mImagesByTrack;
    double mScale = MOBILE_ANIMATION_SCALE;
};
