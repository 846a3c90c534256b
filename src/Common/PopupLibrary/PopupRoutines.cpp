/*
 * Supplies popups with textures, images, glowing text fields and button labels in one common
 * style. NewImage gets its picture through Texture, while NewText and NewButtonLabel both size
 * their glow from GlowBlur, so a change there shows in text and labels alike. Nothing is stored
 * between calls; the resource group and the scale factor are read from ZestrelGame each time.
 */
#include "Common/PopupLibrary/PopupRoutines.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ResourcesParameters.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include <cmath>

std::shared_ptr<engine::Texture> PopupRoutines::Texture(const std::string& name)
{
    std::shared_ptr<engine::Texture> texture;
    if (const auto group = ZestrelGame::PopupsResourcesInstance())
        texture = group->GetTexture(name);
    // An absent resource group leaves the pointer null too, so it ends in the same error as an
    // unknown name.
    if (!texture)
        UtilFunctions::FatalError("texture not exist: " + name);
    return texture;
}

std::shared_ptr<engine::Image> PopupRoutines::NewImage(const std::string& name, bool centred)
{
    auto image = std::make_shared<engine::Image>(Texture(name));
    // Half the size as pivot makes the image's position its middle: an 80 by 40 image gets the
    // pivot (40, 20).
    if (centred) {
        image->setPivotX(image->width() / 2);
        image->setPivotY(image->height() / 2);
    }
    return image;
}

float PopupRoutines::GlowBlur()
{
    // Without the parameters the factor stays 1 and the blur comes to about 1.41; a factor of 2
    // gives about 2.83.
    double factor = 1;
    if (const auto common = ZestrelGame::CommonParametersInstance())
        if (const auto resources = common->ResourcesParametersInstance())
            factor = resources->ResourceScaleFactor();
    return static_cast<float>(std::sqrt(2.0) * factor);
}

std::shared_ptr<engine::TextField> PopupRoutines::NewText(float width, float height, const std::string& text,
    float fontSize, std::uint32_t color, std::uint32_t glowColor, bool enlarged, engine::HAlign hAlign,
    engine::VAlign vAlign, float blurFactor)
{
    // For a width of 100 the enlarged box is 140 wide, and the scale of 1/1.4 below shows it as
    // 100 again. The font size is not multiplied, so size 28 appears as 20 at most.
    const float factor = enlarged ? TEXT_BOX_FACTOR : 1.0f;
    engine::TextFormat format;
    format.font = "Roboto-Black";
    format.size = fontSize;
    format.color = color;
    format.hAlign = hAlign;
    format.vAlign = vAlign;
    auto field = engine::TextField::create(width * factor, height * factor, text, format);
    field->setAutoScale(true);
    field->setTouchable(false);
    engine::GlowFilter glow;
    glow.color = glowColor;
    glow.alpha = 1;
    glow.blurX = glow.blurY = GlowBlur() * blurFactor;
    glow.strength = 10;
    glow.quality = 2;
    field->setFilters({glow});
    if (enlarged)
        field->setScale(1 / TEXT_BOX_FACTOR);
    return field;
}

std::shared_ptr<TiledButton3TextParams> PopupRoutines::NewButtonLabel(const std::string& key, float width, float height,
    int fontSize, std::uint32_t glowColor, float blurFactor, double maxScale)
{
    auto label = std::make_shared<TiledButton3TextParams>(
        UtilFunctions::GetTranslatedString(key), 0xFFFFFF, width, height, "Roboto-Black", fontSize);
    label->MaxScale(maxScale);
    engine::GlowFilter glow;
    glow.color = glowColor;
    glow.blurX = glow.blurY = GlowBlur() * blurFactor;
    glow.strength = 10;
    label->UpFilters({glow});
    label->OverFilters({glow});
    label->DownFilters({glow});
    return label;
}
