#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"

#include <array>
#include <memory>

namespace engine {
class Image;
}
class RasterDigitText;

// The low-moves warning: while it is on, a burst of glow, ring, four stars and a swell
// of the digits plays after every 1.5 s without an update. Its owner steps it.
class MovesLeftCountWarningAnimation : public HUDSpriteChild<ISpriteChild, IPlacementUpdater, IDeleteable> {
public:
    static constexpr double CIRCLE_INITIAL_SCALE = 0.3;
    static constexpr double STARS_PARTICLE_INITIAL_SCALE = 0.8;
    static constexpr double STARS_PARTICLE_INITIAL_RADIUS = 0;
    static constexpr double IDLE_TIME = 1.5;
    static constexpr int STARS = 4;

    explicit MovesLeftCountWarningAnimation(std::shared_ptr<RasterDigitText> digits);

    void TurnWarningOn();
    void TurnWarningOff();
    // Puts the digits back at rest at once; the rest of a running burst goes on.
    void TerminateRasterDigitTextAnimation();
    void advanceTime(double seconds);

    bool IsWarningOn() const { return mWarningOn; }
    bool IsBurstRunning() const { return mBurstRunning; }
    double IdleTime() const { return mIdleTime; }
    const std::shared_ptr<engine::Image>& Glow() const { return mGlow; }
    const std::shared_ptr<engine::Image>& Circle() const { return mCircle; }
    const std::shared_ptr<engine::Image>& Star(int i) const { return mStars[static_cast<std::size_t>(i)]; }

    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    enum Part { GLOW, CIRCLE, STARS_PART, DIGITS, PARTS };

    void StartBurst();
    void UpdateParts(double dt);
    void CompletePart(Part part);

    std::shared_ptr<RasterDigitText> mDigits;
    float mRestScaleX = 1;
    float mRestScaleY = 1;
    std::shared_ptr<engine::Image> mCircle;
    std::shared_ptr<engine::Image> mGlow;
    std::array<std::shared_ptr<engine::Image>, STARS> mStars;
    bool mWarningOn = false;
    double mIdleTime = 0;
    bool mBurstRunning = false;
    double mTimeInBurst = 0;
    std::array<bool, PARTS> mPartComplete{true, true, true, true};
};
