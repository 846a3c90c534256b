#pragma once

#include "engine/text/TextFilter.h"

#include <memory>
#include <string>

namespace engine {
class TextField;
}

// Titles of the HUD parts: standard text fields that follow the player's language.
struct HUDTitle {
    static std::shared_ptr<engine::TextField> Make(const std::string& key, int width, int height, double size,
        unsigned colour, bool bold, engine::TextFilterList filters);
    // The dark brown glow around the web panel's white titles.
    static engine::GlowFilter WebGlow();
};
