#include "ZestrelConsole/screens/components/ConsoleKit.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/geom/Rectangle.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

std::shared_ptr<engine::Quad> ConsoleKit::Background(float width, float height, std::uint32_t color)
{
    return engine::Quad::create(width, height, color);
}

std::shared_ptr<engine::TextField> ConsoleKit::Label(
    float width, float height, const std::string& text, float size, std::uint32_t color, engine::HAlign align)
{
    engine::TextFormat format;
    format.size = size;
    format.color = color;
    format.hAlign = align;
    auto field = engine::TextField::create(width, height, text, format);
    field->setTouchable(false);
    return field;
}

std::shared_ptr<engine::DisplayObjectContainer> ConsoleKit::Header(const std::string& title, float width)
{
    auto header = std::make_shared<engine::DisplayObjectContainer>();
    header->addChild(Background(width, HEADER_HEIGHT, HEADER));
    auto line = Background(width, 2, ACCENT);
    line->setY(HEADER_HEIGHT - 2);
    header->addChild(line);
    auto text = Label(width - 120, HEADER_HEIGHT - 2, title, 14, TEXT, engine::HAlign::Center);
    text->setBold(true);
    text->setX(60);
    header->addChild(text);
    return header;
}

bool ConsoleKit::TappedOn(engine::Event& event, engine::DisplayObject& object)
{
    const auto touches = static_cast<engine::TouchEvent&>(event).getTouches(object);
    if (touches.size() != 1 || touches.front()->phase() != engine::TouchPhase::Ended)
        return false;
    engine::Rectangle bounds;
    object.getBounds(object.stage().get(), bounds);
    const auto point = touches.front()->location(nullptr);
    return bounds.contains(point.x, point.y);
}
