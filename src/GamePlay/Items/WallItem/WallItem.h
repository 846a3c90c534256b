#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "GamePlay/Items/LayerEffect.h"
#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class Image;
}
class CallbacksOrdering;
class WallDestroyerAnimation;

// A static piece of one to three layers; each hit breaks the top one with dust and shards.
class WallItem : public VisibleItem {
public:
    static constexpr int MAX_LAYERS = 3;
    using LayerDone = LayerEffect::Answerer::WithPiece;

    WallItem();

    // Reads the layer count of its cell from the level file (1 without a record).
    void OnItemPlacedInLevel() override;
    int LayersCount() const { return mLayers; }
    // Fatal outside 1 to 3.
    void LayersCount(int layers);
    void DestroyTopMostLayer(LayerDone onLayerDone) { DestroyLayer(std::move(onLayerDone)); }
    void DestroyTopMostLayer(LayerEffect::Answerer::Plain onLayerDone) { DestroyLayer(std::move(onLayerDone)); }
    bool IsShaking() const { return mShakeAnimation.IsActive(); }

    void advanceTime(double seconds) override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void ShowLayers();
    void DestroyLayer(LayerEffect::Answerer answer);
    void OnLayerEffectDone(int layer);

    int mLayers = 1;
    std::array<std::shared_ptr<engine::Image>, MAX_LAYERS> mWallLayersImages;
    std::array<std::shared_ptr<WallDestroyerAnimation>, MAX_LAYERS> mWallDestroyerAnimations;
    SingleAnimation mShakeAnimation;
    SingleAnimation::Callback mShakeCallback;
    std::shared_ptr<CallbacksOrdering> mCallbacksOrdering;
    int mDelayedSoundToken = -1;
    // Index: layer - 1; each waits here for its layer, so the effects' callbacks hold only `this`.
    std::array<LayerEffect::Answerer, MAX_LAYERS> mLayerAnswers;
};
