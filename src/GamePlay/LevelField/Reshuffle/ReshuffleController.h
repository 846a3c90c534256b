#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"

namespace GamePlay::LevelField {
class LevelData;
}
class HintTester;
class ItemsToReshuffleData;
class LevelFilling;
class ReshuffleVisualiser;

// The turn step for a board at rest without a possible swap: the plain berries, honeycombs
// and beehives get new cells, or, when no arrangement has a move, the flow stops and the
// level is lost unless its goals are met.
class ReshuffleController : public ISpriteChild, public IPlacementUpdater, public IDeleteable {
public:
    explicit ReshuffleController(int itemsCount);

    // A turn step: true when a reshuffle started (onComplete then comes once, when its
    // animation has ended); false when there was nothing to do or it was impossible.
    bool ReshuffleLevel(std::function<void()> onComplete);
    // Takes the shufflable pieces off the board, lets the filling place them again and pairs
    // the k-th piece of a type in the old reading order with the k-th cell of that type in
    // the new one. False when the filling found nothing: the board is then as it was.
    static bool RearrangeBoard(GamePlay::LevelField::LevelData& board, LevelFilling& filling, ItemsToReshuffleData& data);
    const ItemsToReshuffleData& ItemsToReshuffleDataInstance() const { return *mData; }

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    std::shared_ptr<ReshuffleVisualiser> mVisualiser;
    std::shared_ptr<ItemsToReshuffleData> mData;
};
