/*
 * Creates images with common defaults and mirrors them by rewriting the texture coordinates of
 * their corners, which leaves position, size and pivot alone.
 */
#include "Common/Utils/ImageRoutines.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/render/BlendMode.h"

namespace {

// Corners 0 top left, 1 top right, 2 bottom left, 3 bottom right.
void SetCorners(engine::Image& image, float u0, float v0, float u1, float v1, float u2, float v2, float u3, float v3)
{
    // u runs from 0 at the left to 1 at the right, v from 0 at the top to 1 at the bottom.
    image.setTexCoords(0, u0, v0);
    image.setTexCoords(1, u1, v1);
    image.setTexCoords(2, u2, v2);
    image.setTexCoords(3, u3, v3);
}

} // namespace

std::shared_ptr<engine::Image> ImageRoutines::NewDefaultImage(const std::shared_ptr<engine::Texture>& texture,
                                                              bool centrePivot)
{
    if (!texture) {
        UtilFunctions::FatalError("ImageRoutines::texture - texture is null");
    }
    auto image = engine::Image::create(texture);
    image->readjustSize();
    if (CommonConstants::DEBUG_IMAGE_TEXTURES) {
        image->setBlendMode(engine::BlendMode::NONE);
    }
    image->setTouchable(false);
    if (centrePivot) {
        // Half of the size that readjustSize has just set, so this has to follow it.
        CoordinatesNormalization::SetNormalizedPivot(*image, image->width() / 2.0, image->height() / 2.0);
    }
    return image;
}

void ImageRoutines::FlipImageHorz(engine::Image& image)
{
    // The top left corner now samples u = 1, the texture's right edge, while v stays as it was.
    SetCorners(image, 1, 0, 0, 0, 1, 1, 0, 1);
}

void ImageRoutines::FlipImageVert(engine::Image& image)
{
    SetCorners(image, 0, 1, 1, 1, 0, 0, 1, 0);
}

void ImageRoutines::FlipImageHorzVert(engine::Image& image)
{
    // Both axes swap, which equals a half turn: the top left corner samples (1, 1).
    SetCorners(image, 1, 1, 0, 1, 1, 0, 0, 0);
}

void ImageRoutines::SetDefaultUV(engine::Image& image)
{
    SetCorners(image, 0, 0, 1, 0, 0, 1, 1, 1);
}
