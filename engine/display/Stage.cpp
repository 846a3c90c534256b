/*
 * Acts as the root container with a fixed size: it passes time to its subtree as an event,
 * announces resizes on itself alone, and answers hits and bounds from the stage size.
 */
#include "engine/display/Stage.h"

#include "engine/events/ResizeEvent.h"

namespace engine {

Stage::Stage(float width, float height, std::uint32_t color)
    : stageWidth_(width), stageHeight_(height), color_(color), viewPort_(0, 0, width, height) {}

void Stage::setStageSize(float width, float height) {
    stageWidth_ = width;
    stageHeight_ = height;
}

void Stage::advanceTime(double seconds) {
    // One event object is reused for each frame, so listeners see its time overwritten by the next
    // call.
    enterFrame_.setPassedTime(seconds);
    broadcastEvent(enterFrame_);
}

void Stage::dispatchResize(int width, int height) {
    ResizeEvent event(width, height);
    dispatchEvent(event);
}

std::shared_ptr<DisplayObject> Stage::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (localPoint.x < 0 || localPoint.y < 0 || localPoint.x > stageWidth_ || localPoint.y > stageHeight_)
        return nullptr;
    if (auto hit = DisplayObjectContainer::hitTest(localPoint)) return hit;
    // A point inside the stage that hits no child belongs to the stage itself.
    return shared_from_this();
}

void Stage::getBounds(const DisplayObject* targetSpace, Rectangle& out, bool) const {
    transformedBounds(Rectangle(0, 0, stageWidth_, stageHeight_), targetSpace, out);
}

} // namespace engine
