#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/EnterFrameEvent.h"

#include <cstdint>
#include <memory>

namespace engine {

// The root of the display list: a logical size in stage units, shown scaled into a
// viewport of pixels. Its own transform stays the identity.
class Stage : public DisplayObjectContainer {
public:
    Stage(float width, float height, std::uint32_t color = 0x000000);
    static std::shared_ptr<Stage> create(float width, float height, std::uint32_t color = 0x000000) {
        return std::make_shared<Stage>(width, height, color);
    }

    float stageWidth() const { return stageWidth_; }
    float stageHeight() const { return stageHeight_; }
    void setStageSize(float width, float height);

    // The pixel rectangle of the back buffer the stage is drawn into.
    const Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const Rectangle& pixels) { viewPort_ = pixels; }
    // Pixels per stage unit.
    float contentScaleFactor() const { return stageWidth_ > 0 ? viewPort_.width / stageWidth_ : 1.0f; }

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb; }

    // How many touches are down on the stage (kept by the touch processor).
    int touchCount() const { return touchCount_; }
    void setTouchCount(int count) { touchCount_ = count; }

    // Sends "enterFrame" to every listener on the stage.
    void advanceTime(double seconds);
    // Tells listeners of the stage that the window is now width × height pixels.
    void dispatchResize(int width, int height);

    // Anything inside the stage area hits at least the stage itself.
    std::shared_ptr<DisplayObject> hitTest(const Point& localPoint) override;
    void getBounds(const DisplayObject* targetSpace, Rectangle& out, bool includeInvisible = false) const override;
    using DisplayObject::getBounds;

private:
    float stageWidth_;
    float stageHeight_;
    std::uint32_t color_;
    Rectangle viewPort_;
    int touchCount_ = 0;
    EnterFrameEvent enterFrame_;
};

} // namespace engine
