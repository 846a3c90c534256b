#pragma once

#include "engine/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class Quad;
class TextField;
}

// The console's flat dark look, shared by its screens and controls.
class ConsoleKit {
public:
    ConsoleKit() = delete;

    static constexpr std::uint32_t BACKGROUND = 0x333333;
    static constexpr std::uint32_t HEADER = 0x1F1F1F;
    static constexpr std::uint32_t ACCENT = 0x2E8BC0;
    static constexpr std::uint32_t CONTROL = 0x4A4A4A;
    static constexpr std::uint32_t CONTROL_DOWN = 0x5C5C5C;
    static constexpr std::uint32_t TEXT = 0xFFFFFF;
    static constexpr std::uint32_t DIM_TEXT = 0xB8B8B8;
    static constexpr float HEADER_HEIGHT = 34;
    static constexpr float ROW_HEIGHT = 34;
    static constexpr float BUTTON_HEIGHT = 28;

    static std::shared_ptr<engine::Quad> Background(float width, float height, std::uint32_t color = BACKGROUND);
    static std::shared_ptr<engine::TextField> Label(float width, float height, const std::string& text,
        float size = 12, std::uint32_t color = TEXT, engine::HAlign align = engine::HAlign::Left);
    // A header bar of the given width with its title centred.
    static std::shared_ptr<engine::DisplayObjectContainer> Header(const std::string& title, float width);
    // Whether the event is one touch ending on the object.
    static bool TappedOn(engine::Event& event, engine::DisplayObject& object);
};
