#pragma once

#include "engine/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class DisplayObjectContainer;
class Image;
class TextField;
class Texture;
}
class TiledButton3TextParams;

// What every popup builds from: popup-sheet textures and the glowing popup text.
class PopupRoutines {
public:
    PopupRoutines() = delete;

    static constexpr float TEXT_BOX_FACTOR = 1.4f;

    // The popup texture of the name; a missing one is a fatal error naming it.
    static std::shared_ptr<engine::Texture> Texture(const std::string& name);
    static std::shared_ptr<engine::Image> NewImage(const std::string& name, bool centred = false);
    // A popup text: Roboto-Black, shrinking to fit, untouchable, with a glow of the colour.
    // Level popups make the box 1.4 times the layout size and show it at 1/1.4 (enlarged);
    // the field's position is then its top-left corner in layout units.
    static std::shared_ptr<engine::TextField> NewText(float width, float height, const std::string& text,
        float fontSize, std::uint32_t color, std::uint32_t glowColor, bool enlarged = false,
        engine::HAlign hAlign = engine::HAlign::Center, engine::VAlign vAlign = engine::VAlign::Center,
        float blurFactor = 1);
    // A white button label of the key with a glow of the colour in all three states.
    static std::shared_ptr<TiledButton3TextParams> NewButtonLabel(const std::string& key, float width, float height,
        int fontSize, std::uint32_t glowColor, float blurFactor = 1, double maxScale = 1);
    // √2 × the resource scale factor.
    static float GlowBlur();
};
