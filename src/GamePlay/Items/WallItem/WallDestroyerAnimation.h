/*
 * Declares the effect that breaks one wall layer, made once per layer and startable again after
 * each finished run. Start takes two completion callbacks and the owner drives the run through
 * advanceTime. Two conditions, dust finished and no shards left, must both hold before the run
 * ends.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/Items/LayerEffect.h"
#include "engine/anim/Animatable.h"

namespace engine {
class DisplayObjectContainer;
class Image;
}

// The dust and shards of one wall layer breaking, drawn inside the wall's container.
class WallDestroyerAnimation : public IDeleteable, public engine::Animatable {
public:
    using External = LayerEffect::Answer;
    using Internal = LayerEffect::PieceEnd;

    WallDestroyerAnimation(std::shared_ptr<engine::DisplayObjectContainer> wallSprite, int layer);

    void Start(Internal internalOnComplete, External externalOnComplete);
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds) override;
    void Delete() override;
    int PiecesCount() const { return static_cast<int>(mPieceImages.size()); }
    // Puts the dust and shards into the wall's container, or takes them out, outside a run.
    void AttachImages(bool attached);

private:
    void OnDustFrame(const AnimationFrameData* frame);
    void OnPieceFrame(SingleAnimation& player, const AnimationFrameData* frame);
    void TryComplete();

    // Weak, because the wall owns both this effect and the container; the effect must not keep the
    // container alive.
    std::weak_ptr<engine::DisplayObjectContainer> mWallItemSpriteRef;
    // Counted from 1, the bottom layer, and handed back with the completion.
    int mLayer;
    SingleAnimation mDustAnimation;
    std::shared_ptr<engine::Image> mDustImage;
    std::vector<std::shared_ptr<engine::Image>> mPieceImages;
    MultipleAnimation mPiecesAnimation;
    std::vector<MultipleAnimation::Callback> mPiecesAnimationCallbacks;
    SingleAnimation::Callback mDustCallback;
    // Scale of each track's first frame, indexed by track like mPieceImages.
    std::vector<double> mFirstPieceScales;
    double mDustFirstScaleX = 1;
    double mDustFirstScaleY = 1;
    bool mDustComplete = false;
    // Shards still flying; set to the image count at each Start.
    int mPiecesToComplete = 0;
    bool mIsActive = false;
    Internal mInternalOnComplete;
    External mExternalOnComplete;
};
