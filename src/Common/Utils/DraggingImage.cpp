/*
 * Moves an image with the finger and logs its position on release. Create attaches the touch
 * listener, which passes each touch event to OnTouch.
 */
#include "Common/Utils/DraggingImage.h"

#include "engine/core/Log.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/input/TouchEvent.h"

std::shared_ptr<DraggingImage> DraggingImage::Create(std::shared_ptr<engine::Texture> texture)
{
    auto image = std::make_shared<DraggingImage>(std::move(texture));
    // The image holds its listener, so a shared pointer captured there would keep the image alive
    // forever.
    std::weak_ptr<DraggingImage> weak = image;
    image->addEventListener(engine::Event::TOUCH, [weak](engine::Event& event) {
        if (auto self = weak.lock()) {
            self->OnTouch(static_cast<engine::TouchEvent&>(event));
        }
    });
    return image;
}

// Attaches no listener, so an image built directly does not react to drags.
DraggingImage::DraggingImage(std::shared_ptr<engine::Texture> texture) : engine::Image(std::move(texture)) {}

void DraggingImage::OnTouch(engine::TouchEvent& event)
{
    // Exactly one finger on the screen, the releasing one included.
    int fingers = 0;
    for (const auto& touch : event.allTouches()) {
        fingers += touch->phase() == engine::TouchPhase::Hover ? 0 : 1;
    }
    if (fingers != 1) {
        return;
    }
    if (auto moved = event.getTouch(*this, engine::TouchPhase::Moved)) {
        // Measured in the parent's space, as x and y are; the image's position jumps to the
        // finger, wherever it was grabbed.
        const engine::Point at = moved->location(parent().get());
        setX(at.x);
        setY(at.y);
        event.stopImmediatePropagation();
    } else if (event.getTouch(*this, engine::TouchPhase::Ended)) {
        engine::Log::info("X:");
        engine::Log::info(std::to_string(x()));
        engine::Log::info("Y:");
        engine::Log::info(std::to_string(y()));
    }
}
