#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/geom/Point.h"

namespace engine {
class Texture;
}

// What a nine-slice image draws: the texture, where it is cut (fractions of its width
// and height) and which texture coordinate each of the 4 x 4 mesh points takes. A skin
// may be shared by several images; replacing its texture is how a button changes state.
class PopupSkin {
public:
    using UVGrid = std::array<std::array<engine::Point, 4>, 4>;

    // Without a grid, point (r, c) samples (HorzCoords[c], VertCoords[r]). A grid of its
    // own lets a skin mirror its texture.
    PopupSkin(double horzCut1, double horzCut2, double vertCut1, double vertCut2,
              std::shared_ptr<engine::Texture> texture, const std::optional<UVGrid>& uvs = std::nullopt);

    // Row r from the top, column c from the left.
    const UVGrid& UVs() const { return mUVs; }
    const std::shared_ptr<engine::Texture>& TextureInstance() const { return mTexture; }
    void TextureInstance(std::shared_ptr<engine::Texture> texture) { mTexture = std::move(texture); }
    const std::array<double, 4>& HorzCoords() const { return mHorzCoords; }
    void HorzCoords(const std::array<double, 4>& coords) { mHorzCoords = coords; }
    const std::array<double, 4>& VertCoords() const { return mVertCoords; }
    void VertCoords(const std::array<double, 4>& coords) { mVertCoords = coords; }

private:
    UVGrid mUVs;
    std::shared_ptr<engine::Texture> mTexture;
    std::array<double, 4> mHorzCoords;
    std::array<double, 4> mVertCoords;
};
