/*
 * Settles the texture coordinates once, at construction; later changes to the cuts leave this grid
 * as it is.
 */
#include "Common/PopupsBase/PopupSkin.h"

#include <utility>

PopupSkin::PopupSkin(double horzCut1, double horzCut2, double vertCut1, double vertCut2,
                     std::shared_ptr<engine::Texture> texture, const std::optional<UVGrid>& uvs)
    : mTexture(std::move(texture)), mHorzCoords{0, horzCut1, horzCut2, 1}, mVertCoords{0, vertCut1, vertCut2, 1}
{
    if (uvs) {
        mUVs = *uvs;
        return;
    }
    // With cuts of 0.25 and 0.75 on both axes, point (1, 2) samples (0.75, 0.25).
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            mUVs[r][c].setTo(static_cast<float>(mHorzCoords[c]), static_cast<float>(mVertCoords[r]));
        }
    }
}
