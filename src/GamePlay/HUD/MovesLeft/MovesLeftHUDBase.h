#pragma once

#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/anim/Animatable.h"
#include "engine/geom/Point.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class DisplayObject;
class Image;
class TextField;
}
class RasterDigitText;
class MovesLeftCountWarningAnimation;

// What both moves counters share: the number shown (the moves left less the bonus moves
// started), the low-moves warning at five or fewer, the "+N" float and the pulse.
class MovesLeftHUDBase : public HUDSpriteChild<IMovesLeftHUD>,
                         public engine::Animatable,
                         public std::enable_shared_from_this<MovesLeftHUDBase> {
public:
    static constexpr int WARNING_MOVES = 5;
    static constexpr unsigned ADDED_MOVES_COLOUR = 0x3A7B04;

    void UpdateHUD() override;
    void IncBonusMovesStarted() override { ++mBonusMovesStarted; }
    void OnGameEnded() override;
    void GetGlobalPosition(engine::Point& out) override;
    void advanceTime(double seconds) override;
    void Delete() override;

    int ShownMoves() const;
    const std::shared_ptr<RasterDigitText>& Digits() const { return mDigits; }
    const std::shared_ptr<engine::Image>& Background() const { return mBackground; }
    const std::shared_ptr<engine::TextField>& Title() const { return mTitle; }
    const std::shared_ptr<MovesLeftCountWarningAnimation>& Warning() const { return mWarning; }

protected:
    MovesLeftHUDBase() = default;
    // Makes the digits and the warning; the variant builds the rest around them.
    void MakeDigits(const std::string& prefix, double x, double y);
    void MakeWarning();
    // Joins the gameplay clock; called by the variant's factory once it is shared.
    void Register();
    // The "+N" text from a stage point, drifting dx, dy a frame.
    void FloatText(int count, const engine::Point& stagePoint, double dx, double dy) const;
    // Swells the object to 1.4 and back, then calls back.
    static void Pulse(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> onComplete);
    virtual void AfterNumberUpdate() {}

    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<RasterDigitText> mDigits;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<MovesLeftCountWarningAnimation> mWarning;
    int mBonusMovesStarted = 0;
};
