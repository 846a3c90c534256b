/*
 * Supplies the gradient and logo as images when a texture is given and as a coloured quad or text
 * when it is null, so callers get an object either way.
 */
#include "LoadingScreens/LoadingScreenArt.h"

#include "Common/Constants/CommonConstants.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

#include <algorithm>

std::shared_ptr<engine::DisplayObject> LoadingScreenArt::Gradient(const std::shared_ptr<engine::Texture>& texture)
{
    if (texture) {
        auto image = engine::Image::create(texture);
        image->setBlendMode("none");
        return image;
    }
    // A deep green night sky over a lighter meadow glow.
    auto quad = engine::Quad::create(100, 100, 0x1B4D2E);
    quad->setVertexColor(0, 0x0E2A3F);
    quad->setVertexColor(1, 0x0E2A3F);
    quad->setVertexColor(2, 0x3F8A3A);
    quad->setVertexColor(3, 0x3F8A3A);
    return quad;
}

std::shared_ptr<engine::DisplayObject> LoadingScreenArt::Logo(const std::shared_ptr<engine::Texture>& texture)
{
    if (texture)
        return engine::Image::create(texture);
    engine::TextFormat format;
    format.font = std::string(CommonConstants::ROBOTO_FONT_NAME);
    format.size = 40;
    format.color = 0xFFD84A;
    format.bold = true;
    auto logo = engine::TextField::create(200, 60, "Zestrel", format);
    logo->setAutoScale(true);
    return logo;
}

void LoadingScreenArt::CoverCentred(engine::DisplayObject& gradient, float w, float h)
{
    const float side = 1.1f * std::max(w, h);
    // Width and height are measured at scale 1, so repeated calls do not build on the last scale.
    // On an 800 x 600 screen the side is 880, and a 100 x 100 gradient is scaled by 8.8.
    gradient.setScaleX(1);
    gradient.setScaleY(1);
    // The floor of 1 keeps an empty picture from dividing by zero.
    gradient.setScaleX(side / std::max(1.0f, gradient.width()));
    gradient.setScaleY(side / std::max(1.0f, gradient.height()));
    gradient.setX(w / 2);
    gradient.setY(h / 2);
}
