#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/Items/LayerEffect.h"

namespace engine {
class FrameClip;
}

// Plays the still frame of one fire layer going out, then hands its completion to the fire.
class FireExtinguisher : public IDeleteable {
public:
    using External = LayerEffect::Answer;
    using Internal = LayerEffect::PieceEnd;

    FireExtinguisher(std::shared_ptr<engine::FrameClip> clip, int layer);

    void Start(Internal internalOnComplete, External externalOnComplete);
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds);
    void Delete() override;

private:
    std::shared_ptr<engine::FrameClip> mWallClipRef;
    int mLayer;
    bool mIsActive = false;
    Internal mInternalOnComplete;
    External mExternalOnComplete;
};
