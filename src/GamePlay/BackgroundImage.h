/*
 * Declares a wrapper that owns one image and offers it to the layout, the display list and the
 * teardown through three interfaces.
 */
#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"

namespace engine {
class Image;
}

// The full-screen picture of the chapter behind the level, drawn without blending.
class BackgroundImage : public IPlacementUpdater, public IDeleteable, public ISpriteChild {
public:
    BackgroundImage();

    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    // Null once Delete has run, so callers should test it.
    const std::shared_ptr<engine::Image>& Image() const { return mImage; }

private:
    // Set in the constructor and cleared by Delete; a null here is how the methods know there is
    // nothing left to draw.
    std::shared_ptr<engine::Image> mImage;
};
