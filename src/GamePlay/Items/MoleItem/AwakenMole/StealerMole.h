#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "GamePlay/Items/MoleItem/MoleParts.h"

// The mole leaping out of its burrow towards one neighbour and back.
class StealerMole : public HUDSpriteChild<IDeleteable, ISpriteChild> {
public:
    static constexpr double ANIMATION_SCALE = MoleParts::ANIMATION_SCALE;
    // Fraction of the "body" track at which the grabbed piece starts to fly in.
    static constexpr double GRAB_TIME = 0.42;

    StealerMole();
    void Start(int direction, std::function<void()> onGrab, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    PartFigure& GroupOf(int direction);
    void OnTrack(SingleAnimation& track, const AnimationFrameData* frame);

    MoleParts mParts;
    std::unique_ptr<PartFigure> mSnatchTopAnimation;
    std::unique_ptr<PartFigure> mSnatchDownAnimation;
    std::unique_ptr<PartFigure> mSnatchLeftAnimation;
    std::unique_ptr<PartFigure> mSnatchRightAnimation;
    PartFigure* mCurrentAnimationRef = nullptr;
    std::function<void()> mOnNeedToShowCloudsCallBack;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
