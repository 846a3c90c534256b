#pragma once

#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/ui/ScrollBar.h"

#include <memory>

namespace engine {

class Touch;
class TouchEvent;

// A clipped view of a larger content, dragged along one or both axes. A release with
// speed flings the content on, slowing down; content pulled past an edge follows the
// finger with resistance and springs back. Once a touch drags, the item it pressed sees
// it end outside itself (a button does not trigger). Put the items into content(); add the
// container to a clock (it animates in advanceTime). Dispatches "scroll" when the
// position changes.
class ScrollContainer : public DisplayObjectContainer, public Animatable {
public:
    static constexpr const char* SCROLL = "scroll";
    // Points a touch must move before it drags (smaller moves stay taps on the items).
    static constexpr float DRAG_THRESHOLD = 6.0f;
    // Share of the finger's travel that content follows beyond an edge.
    static constexpr float EDGE_RESISTANCE = 0.33f;
    // Share of the fling speed that remains after one second.
    static constexpr double FLING_FRICTION = 0.05;

    static std::shared_ptr<ScrollContainer> create(float viewWidth, float viewHeight);
    ScrollContainer(float viewWidth, float viewHeight);

    const std::shared_ptr<DisplayObjectContainer>& content() const { return content_; }
    void setViewSize(float width, float height);
    float viewWidth() const { return viewWidth_; }
    float viewHeight() const { return viewHeight_; }

    void setHorizontalScrollEnabled(bool on) { horizontal_ = on; }
    void setVerticalScrollEnabled(bool on) { vertical_ = on; }
    bool horizontalScrollEnabled() const { return horizontal_; }
    bool verticalScrollEnabled() const { return vertical_; }

    // Always-visible bars skinned from textures (track may be null); null thumb removes.
    void setVerticalScrollBar(std::shared_ptr<Texture> track, std::shared_ptr<Texture> thumb);
    void setHorizontalScrollBar(std::shared_ptr<Texture> track, std::shared_ptr<Texture> thumb);
    const std::shared_ptr<ScrollBar>& verticalScrollBar() const { return verticalBar_; }
    const std::shared_ptr<ScrollBar>& horizontalScrollBar() const { return horizontalBar_; }

    float scrollX() const { return scrollX_; }
    float scrollY() const { return scrollY_; }
    // Clamped to the content; stops any fling or spring.
    void setScrollPosition(float x, float y);
    float maxScrollX() const;
    float maxScrollY() const;
    // A finger drags the content, or it still moves by itself.
    bool isScrolling() const { return dragging_ || animating_; }
    bool isDragging() const { return dragging_; }
    float velocityX() const { return velocityX_; }
    float velocityY() const { return velocityY_; }

    void advanceTime(double seconds) override;
    // Empty parts of the view catch touches too, so the content can be dragged there.
    std::shared_ptr<DisplayObject> hitTest(const Point& localPoint) override;

private:
    void onTouch(TouchEvent& event);
    void takeOverTouch(const std::shared_ptr<Touch>& touch);
    void moveTo(float x, float y);
    void updateBars();
    void stepAxis(float& position, float& velocity, float max, double dt);

    std::shared_ptr<DisplayObjectContainer> content_;
    std::shared_ptr<ScrollBar> verticalBar_;
    std::shared_ptr<ScrollBar> horizontalBar_;
    float viewWidth_;
    float viewHeight_;
    bool horizontal_ = true;
    bool vertical_ = true;

    float scrollX_ = 0, scrollY_ = 0;
    float velocityX_ = 0, velocityY_ = 0;
    bool animating_ = false;

    int touchId_ = -1;
    bool releasingItem_ = false;
    bool dragging_ = false;
    float pressX_ = 0, pressY_ = 0;           // finger, in own coordinates
    float pressScrollX_ = 0, pressScrollY_ = 0;
    // Recent finger samples for the release speed: (time, x, y), a small ring.
    static constexpr int SAMPLES = 6;
    double sampleTime_[SAMPLES] = {};
    float sampleX_[SAMPLES] = {}, sampleY_[SAMPLES] = {};
    int sampleCount_ = 0, sampleNext_ = 0;
};

} // namespace engine
