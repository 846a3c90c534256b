#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/bitmap/Shape.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
class Image;
class Texture;
}

// The lessons' darkening: a multiply-blended picture over the whole stage, grey but for
// the holes the lesson's shape function draws (white fills, stage coordinates). One
// small bitmap whatever the screen: the holes only need to be as sharp as a 512 grid.
class FullScreenMask : public IPlacementUpdater, public IDeleteable, public LayerSpriteChild {
public:
    static constexpr int TEXTURE_SIZE = 512;
    using ShapeFunction = std::function<engine::Shape()>;

    explicit FullScreenMask(ShapeFunction shapeFunction);
    ~FullScreenMask() override;
    FullScreenMask(const FullScreenMask&) = delete;
    FullScreenMask& operator=(const FullScreenMask&) = delete;

    void FadeIn(double seconds, std::function<void()> onComplete);
    void FadeOut(double seconds, std::function<void()> onComplete);
    void RedrawMask();

    void OnResize() override { RedrawMask(); }
    void OnNormalizeCoords() override;
    void Delete() override;

    bool IsActive() const { return mIsActive; }
    const engine::Bitmap& MaskBitmap() const { return mBitmap; }
    const std::shared_ptr<engine::Image>& MaskImage() const { return mImage; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    void EndFade();

    ShapeFunction mShapeFunction;
    engine::Bitmap mBitmap;
    std::shared_ptr<engine::Texture> mTexture;
    std::shared_ptr<engine::Image> mImage;
    std::uint32_t mShadeColor = 0;
    bool mIsActive = false;
    bool mFadingOut = false;
    std::function<void()> mOnComplete;
    engine::EventDispatcher::ListenerId mContextListener = 0;
};
