/*
 * Declares the marker sprite of the selected cell: one container, four corner images, a running
 * time and a cell size. ItemsSwapper drives it with board columns and rows, not pixels:
 * OnUserClicksOnItem for each newly selected cell, Reset when the selection is dropped, which also
 * happens as soon as a swap request passes its first checks.
 */
#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Image;
}

// The pulsing frame of four corners on the cell a first tap selected.
class ItemSelector : public ISpriteChild, public IDeleteable, public IPlacementUpdater, public engine::Animatable {
public:
    ItemSelector();
    void OnUserClicksOnItem(int column, int row);
    void Reset();
    bool IsShown() const;
    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void Delete() override;

private:
    void PlaceCorners(double inset);

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::Image> mCorners[4];
    double mTime = 0;
    double mCellSize = 40;
};
