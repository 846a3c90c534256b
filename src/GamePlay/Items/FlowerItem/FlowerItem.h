/*
 * Declares a level piece that loses one layer per call and reports each loss through a callback,
 * with a short swell, timed by advanceTime, before the last report.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "GamePlay/Items/LayerEffect.h"
#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class Image;
}

// A static piece of three layers that, once bare, is collected by the goal for flowers.
class FlowerItem : public VisibleItem {
public:
    static constexpr int MAX_LAYERS = 3;
    static constexpr double SWELL_TIME = 0.4;
    using LayerDone = LayerEffect::Answerer::WithPiece;

    FlowerItem();

    int LayersCount() const { return mLayers; }
    // Both overloads turn their callback into an Answerer, so DestroyLayer handles a single type.
    void DestroyTopMostLayer(LayerDone onLayerDone) { DestroyLayer(std::move(onLayerDone)); }
    void DestroyTopMostLayer(LayerEffect::Answerer::Plain onLayerDone) { DestroyLayer(std::move(onLayerDone)); }
    bool IsSwelling() const { return mSwellTime >= 0; }

    void advanceTime(double seconds) override;
    void Reset() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void ShowLayer();
    void DestroyLayer(LayerEffect::Answerer answer);

    int mLayers = MAX_LAYERS;
    LayerEffect::Answerer mOnComplete;
    std::array<std::shared_ptr<engine::Image>, MAX_LAYERS> mLayersImages;
    // Seconds into the swell, from 0 to SWELL_TIME; negative when none is running, which is what
    // IsSwelling tests.
    double mSwellTime = -1;
};
