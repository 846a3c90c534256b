/*
 * Makes the HUD's titles and their glow. The translation key supplies the first text and is then
 * registered together with the field, which ties the field to the key beyond this first lookup.
 */
#include "GamePlay/HUD/HUDTitle.h"

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/text/TextField.h"

#include <cmath>

std::shared_ptr<engine::TextField> HUDTitle::Make(const std::string& key, int width, int height, double size,
    unsigned colour, bool bold, engine::TextFilterList filters)
{
    auto title = TextFieldRoutines::NewDefaultTextField(width, height, UtilFunctions::GetTranslatedString(key), size, colour, bold);
    TextFieldRoutines::RegisterTextField(title, key);
    title->setFilters(std::move(filters));
    return title;
}

engine::GlowFilter HUDTitle::WebGlow()
{
    engine::GlowFilter glow;
    glow.color = 0x6A2D07;
    glow.alpha = 1;
    // The blur grows with the scale factor, so the outline keeps its proportion to the text: a
    // factor of 2 gives about 2.83.
    glow.blurX = glow.blurY = static_cast<float>(std::sqrt(2.0) * CoordinatesNormalization::ScaleFactor());
    glow.strength = 20;
    glow.quality = 2;
    return glow;
}
