/*
 * Holds the picture, size and place of an icon as plain values that TiledButton3 reads once,
 * during creation; later changes through the setters do not reach an icon already made.
 */
#pragma once

#include <memory>

namespace engine {
class Texture;
}

// One icon of a three-tile button: its shown size and where its centre stands, measured
// from the body's top left corner.
class TiledButton3IconParams {
public:
    TiledButton3IconParams(std::shared_ptr<engine::Texture> texture, double width, double height, double offsetX = 0,
                           double offsetY = 0)
        : mOffsetX(offsetX), mOffsetY(offsetY), mWidth(width), mHeight(height), mIconTexture(std::move(texture))
    {
    }

    // Resizing the button does not move the icon, since the offset is not tied to the body's width
    // or height.
    double OffsetX() const { return mOffsetX; }
    void OffsetX(double value) { mOffsetX = value; }
    double OffsetY() const { return mOffsetY; }
    void OffsetY(double value) { mOffsetY = value; }
    // Replaces the texture's own size: 32 x 32 shows a 64 x 64 texture at half size.
    double Width() const { return mWidth; }
    void Width(double value) { mWidth = value; }
    double Height() const { return mHeight; }
    void Height(double value) { mHeight = value; }
    const std::shared_ptr<engine::Texture>& IconTexture() const { return mIconTexture; }
    void IconTexture(std::shared_ptr<engine::Texture> value) { mIconTexture = std::move(value); }

private:
    double mOffsetX;
    double mOffsetY;
    double mWidth;
    double mHeight;
    std::shared_ptr<engine::Texture> mIconTexture;
};
