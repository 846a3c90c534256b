#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/IInMatchItemExplosion.h"

namespace engine {
class Image;
class Texture;
}
class AnimationFrameData;

// The body shared by the big and the small ring; they differ only in their settings.
class InMatchItemExplosion : public IInMatchItemExplosion {
public:
    struct Settings {
        int particlesCount;
        std::string track;
        // Extra scale: low + u * spread, or, when a further draw exceeds choice, high + u * highSpread.
        double low, spread, choice, high, highSpread;
        bool fades;
    };

    InMatchItemExplosion(const Settings& settings, const std::shared_ptr<engine::Texture>& particle);

    void Reset() override {}
    void Start(const std::shared_ptr<engine::DisplayObjectContainer>& layer, double x, double y, double minRadius, double maxRadius,
               double scaleBase, double delay, Callback onComplete) override;
    bool IsActive() const override { return mIsActive; }
    void advanceTime(double seconds) override;
    void Delete() override;

    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }

private:
    void OnFrame(const AnimationFrameData* frame);

    Settings mSettings;
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    double mMaxRadius = 0;
    double mMinRadius = 0;
    bool mIsActive = false;
    Callback mOnComplete;
    std::vector<std::shared_ptr<engine::Image>> mParticleImages;
    std::vector<double> mRadiusRandomMultiplier;
    std::vector<double> mAngleRandomValue;
    std::vector<double> mScaleRandomMultiplier;
    SingleAnimation mAnimation;
};
