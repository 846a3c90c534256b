#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/anim/Animatable.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
class Image;
}

// The burst over a star mark when the score reaches it: spinning rays, small stars flying
// out, dust thrown up, a collapsing disc and a widening ring. Lasts 2.1 s, then calls back.
// It is on the gameplay clock only while it plays.
class StarReachedFX : public HUDSpriteChild<ISpriteChild, IPlacementUpdater, IDeleteable>,
                      public engine::Animatable,
                      public std::enable_shared_from_this<StarReachedFX> {
public:
    static constexpr double STARS_INITIAL_RADIUS = 10;
    static constexpr double DUST_INITIAL_RADIUS = 6;
    static constexpr double DISC_INITIAL_SCALE = 1.2;
    static constexpr double CIRCLE_INITIAL_SCALE = 0.8;
    static constexpr double DURATION = 2.1;
    static constexpr int STARS = 5;
    static constexpr int DUSTS = 5;
    static constexpr int RAYS = 8;

    StarReachedFX();

    double X() const;
    void X(double value);
    double Y() const;
    void Y(double value);
    void Rotate(double degrees);

    void Start(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds) override;

    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

    // For tests and the screenshots: the parts as they stand.
    const std::shared_ptr<engine::DisplayObjectContainer>& RaysLayer() const { return mRaysLayer; }
    const std::shared_ptr<engine::Image>& Disc() const { return mDisc; }
    const std::shared_ptr<engine::Image>& Circle() const { return mCircle; }
    const std::shared_ptr<engine::Image>& Star(int i) const { return mStars[static_cast<std::size_t>(i)]; }
    const std::shared_ptr<engine::Image>& Dust(int i) const { return mDusts[static_cast<std::size_t>(i)]; }

private:
    void Reset();
    void CallOnComplete();

    std::shared_ptr<engine::DisplayObjectContainer> mRaysLayer;
    std::shared_ptr<engine::Image> mDisc;
    std::shared_ptr<engine::Image> mCircle;
    std::array<std::shared_ptr<engine::Image>, STARS> mStars;
    std::array<std::shared_ptr<engine::Image>, DUSTS> mDusts;
    std::array<double, DUSTS> mDustX0{};
    std::array<double, DUSTS> mDustY0{};
    double mTime = 0;
    bool mIsActive = false;
    bool mDeleted = false;
    std::function<void()> mOnComplete;
};
