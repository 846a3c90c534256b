#pragma once

#include <functional>
#include <memory>

#include "Common/AnimationUtils/PartFigureGroup.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "GamePlay/Items/FoxItem/FoxFigure.h"
#include "engine/anim/Animatable.h"

// The fox reaching out to snatch its neighbours; drawn for LEFT, mirrored for RIGHT.
class RotatingFox : public IDeleteable, public LayerSpriteChild, public engine::Animatable {
public:
    static constexpr double ANIMATION_SCALE = FoxFigure::ANIMATION_SCALE;
    static constexpr const char* TRIGGER_TRACK = "snatchTrail";

    RotatingFox();

    // onNeedToStartRotation once, when the trail's track first reports; at the end onFoxDone
    // and then onComplete.
    void Start(int direction, std::function<void()> onNeedToStartRotation, std::function<void()> onFoxDone,
               std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    bool IsMirrored() const;
    void advanceTime(double seconds) override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mSprite; }

private:
    void OnSnatchEnded();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    FoxFigure::PartImages mParts;
    std::shared_ptr<PartFigureGroup> mFoxSnatchAnimation;
    bool mIsInFoxSnatchAnimation = false;
    std::function<void()> mOnNeedToStartRotationCallBack;
    std::function<void()> mOnNeedToShowCloudsCallBack;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
