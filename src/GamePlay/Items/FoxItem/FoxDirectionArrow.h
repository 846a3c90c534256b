#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Image;
}

// The spinning arrow at the cell's bottom-left corner that tells which way the fox turns
// its ring: clockwise for RIGHT, counterclockwise for LEFT.
class FoxDirectionArrow : public IDeleteable, public LayerSpriteChild, public IPlacementUpdater, public engine::Animatable {
public:
    static constexpr double SPIN_SPEED = 3;

    FoxDirectionArrow();

    void SetDirection(int direction);
    int GetDirection() const { return mDirection; }
    void Show();
    void Hide();
    bool IsShown() const;
    double ArrowRotation() const;
    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    std::shared_ptr<engine::Image> mArrowImage;
    int mDirection = 0;
};
