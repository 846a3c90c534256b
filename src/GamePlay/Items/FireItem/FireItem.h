#pragma once

#include <array>
#include <functional>
#include <memory>

#include "GamePlay/Items/LayerEffect.h"
#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class DisplayObjectContainer;
class FrameClip;
}
class CallbacksOrdering;
class FireCounter;
class FireExtinguisher;

// A static fire of one to three layers; a full fire counts down and re-ignites its
// neighbours when its counter reaches zero.
class FireItem : public VisibleItem {
public:
    static constexpr int MAX_LAYERS = 3;
    using LayerDone = LayerEffect::Answerer::WithPiece;

    FireItem();

    // Reads layers and counter of its cell from the level file; fatal without a record.
    void OnItemPlacedInLevel() override;
    int LayersCount() const { return mLayers; }
    // Fatal outside 1 to 3.
    void LayersCount(int layers);
    void ExtinguishTopMostLayer(LayerDone onLayerDone) { Extinguish(std::move(onLayerDone)); }
    void ExtinguishTopMostLayer(LayerEffect::Answerer::Plain onLayerDone) { Extinguish(std::move(onLayerDone)); }
    bool HaveCounter() const { return mLayers == MAX_LAYERS; }
    void SetCounterMax(int max);
    bool DecrementCounter(std::function<void()> onComplete);
    bool CanInfect() const;
    void ResetCounterIfIsZero();
    bool Infect(std::function<void()> onComplete);
    const FireCounter& Counter() const { return *mFireCounter; }

    void advanceTime(double seconds) override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void ShowLayers();
    void Extinguish(LayerEffect::Answerer answer);
    void OnLayerOut(int layer);

    int mLayers = 1;
    std::array<std::shared_ptr<engine::FrameClip>, MAX_LAYERS> mIdleStateClips;
    std::array<std::shared_ptr<engine::FrameClip>, MAX_LAYERS> mExtinguishClips;
    std::array<std::shared_ptr<FireExtinguisher>, MAX_LAYERS> mFireExtinguishers;
    std::shared_ptr<engine::DisplayObjectContainer> mClipsSprite;
    std::shared_ptr<FireCounter> mFireCounter;
    std::shared_ptr<CallbacksOrdering> mCallbacksOrdering;
    // Index: layer - 1; each waits here for its layer, so the effects' callbacks hold only `this`.
    std::array<LayerEffect::Answerer, MAX_LAYERS> mLayerAnswers;
};
