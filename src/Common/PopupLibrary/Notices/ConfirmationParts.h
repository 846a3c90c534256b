#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class DisplayObjectContainer;
class Image;
class TextField;
}
class TiledButton3;

// The parts the short wooden popups share: the header plate with its title, and a button
// with a white glowing label on one texture.
class ConfirmationParts {
public:
    ConfirmationParts() = delete;
    static std::shared_ptr<engine::Image> AddHeader(engine::DisplayObjectContainer& popup, float frameWidth,
        const std::string& titleKey, float titleMargin, std::shared_ptr<engine::TextField>& title);
    // The same plate with a title the popup sets itself, so it is not re-translated.
    static std::shared_ptr<engine::Image> AddHeaderWithText(engine::DisplayObjectContainer& popup, float frameWidth,
        const std::string& text, float titleMargin, std::shared_ptr<engine::TextField>& title);
    static std::shared_ptr<TiledButton3> NewButton(const std::string& texture, const std::string& labelKey,
        float labelWidth, float labelHeight, std::uint32_t glow, float width);
    // The 270 × 140 question of a key group: its title, message and the red yes and green
    // no buttons on their plates ("<group>/title", "/message", "/yesButton", "/noButton").
    static void AddQuestion(engine::DisplayObjectContainer& popup, const std::string& group,
        std::shared_ptr<engine::TextField>& title, std::shared_ptr<TiledButton3>& yes, std::shared_ptr<TiledButton3>& no);
};
