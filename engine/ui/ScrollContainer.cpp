/*
 * Turns touches into scrolling of a child container that is moved by the negated scroll position
 * inside a clip rectangle. onTouch() follows one finger from press to release and, once it drags,
 * records samples from which the release speed comes; advanceTime() then carries the motion on
 * through stepAxis() until both axes rest. Both paths, and setScrollPosition(), end in moveTo(),
 * which alone writes the position, updates the bars and dispatches the scroll event. dragging_ and
 * animating_ decide who moves the content, and a drag takes precedence.
 */
#include "engine/ui/ScrollContainer.h"

#include "engine/input/TouchEvent.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A critically damped spring pulls content back to the edge: stiff enough to settle in
// about half a second, without bouncing.
constexpr float SPRING_STIFFNESS = 180.0f;
// Critical damping for a unit mass is twice the root of the stiffness, here about 26.8; less would
// let the content swing past the edge.
const float SPRING_DAMPING = 2.0f * std::sqrt(SPRING_STIFFNESS);
// Longest time step of the spring, which is integrated explicitly and could grow unstable over a
// long frame.
constexpr double MAX_STEP = 1.0 / 120.0;
constexpr double RELEASE_WINDOW = 0.1; // seconds of finger movement that set the fling speed
constexpr float STOP_SPEED = 2.0f;     // points per second
} // namespace

std::shared_ptr<ScrollContainer> ScrollContainer::create(float viewWidth, float viewHeight)
{
    auto container = std::make_shared<ScrollContainer>(viewWidth, viewHeight);
    // Children need the parent's shared handle, which the constructor cannot give.
    container->addChild(container->content_);
    // The container owns this listener, so a strong handle in it would keep the container alive
    // for ever.
    std::weak_ptr<ScrollContainer> weak = container;
    container->addEventListener(Event::TOUCH, [weak](Event& event) {
        if (auto self = weak.lock())
            self->onTouch(static_cast<TouchEvent&>(event));
    });
    return container;
}

ScrollContainer::ScrollContainer(float viewWidth, float viewHeight)
    : content_(std::make_shared<DisplayObjectContainer>()), viewWidth_(viewWidth), viewHeight_(viewHeight)
{
    setClipRect(Rectangle(0, 0, viewWidth_, viewHeight_));
}

void ScrollContainer::setViewSize(float width, float height)
{
    viewWidth_ = width;
    viewHeight_ = height;
    setClipRect(Rectangle(0, 0, width, height));
    updateBars();
}

void ScrollContainer::setVerticalScrollBar(std::shared_ptr<Texture> track, std::shared_ptr<Texture> thumb)
{
    if (verticalBar_)
        removeChild(verticalBar_);
    verticalBar_ = thumb ? ScrollBar::create(ScrollBar::Direction::Vertical, std::move(track), std::move(thumb)) : nullptr;
    if (verticalBar_)
        addChild(verticalBar_);
    updateBars();
}

void ScrollContainer::setHorizontalScrollBar(std::shared_ptr<Texture> track, std::shared_ptr<Texture> thumb)
{
    if (horizontalBar_)
        removeChild(horizontalBar_);
    horizontalBar_ =
        thumb ? ScrollBar::create(ScrollBar::Direction::Horizontal, std::move(track), std::move(thumb)) : nullptr;
    if (horizontalBar_)
        addChild(horizontalBar_);
    updateBars();
}

float ScrollContainer::maxScrollX() const
{
    // Measured in the content's own space, so the current scroll offset does not enter. Content
    // reaching to 400 in a view of 300 can scroll 100; smaller or empty content cannot scroll.
    Rectangle bounds;
    content_->getBounds(content_.get(), bounds);
    return content_->numChildren() ? std::max(0.0f, bounds.right() - viewWidth_) : 0.0f;
}

float ScrollContainer::maxScrollY() const
{
    Rectangle bounds;
    content_->getBounds(content_.get(), bounds);
    return content_->numChildren() ? std::max(0.0f, bounds.bottom() - viewHeight_) : 0.0f;
}

void ScrollContainer::setScrollPosition(float x, float y)
{
    animating_ = false;
    velocityX_ = velocityY_ = 0;
    moveTo(std::clamp(x, 0.0f, maxScrollX()), std::clamp(y, 0.0f, maxScrollY()));
}

void ScrollContainer::moveTo(float x, float y)
{
    // An axis that is switched off is held at 0. There is no clamping here, since drags and the
    // spring pass positions beyond the edges.
    if (!horizontal_)
        x = 0;
    if (!vertical_)
        y = 0;
    if (x == scrollX_ && y == scrollY_)
        return;
    scrollX_ = x;
    scrollY_ = y;
    content_->setX(-x);
    content_->setY(-y);
    updateBars();
    dispatchEventWith(SCROLL);
}

void ScrollContainer::updateBars()
{
    Rectangle bounds;
    content_->getBounds(content_.get(), bounds);
    // With two bars each is shortened by the other's thickness, so they do not overlap in the
    // corner.
    const bool both = verticalBar_ && horizontalBar_;
    if (verticalBar_) {
        const float length = viewHeight_ - (both ? horizontalBar_->thickness() : 0.0f);
        verticalBar_->setX(viewWidth_ - verticalBar_->thickness());
        verticalBar_->setY(0);
        verticalBar_->update(length, viewHeight_, bounds.bottom(), scrollY_, maxScrollY());
    }
    if (horizontalBar_) {
        const float length = viewWidth_ - (both ? verticalBar_->thickness() : 0.0f);
        horizontalBar_->setX(0);
        horizontalBar_->setY(viewHeight_ - horizontalBar_->thickness());
        horizontalBar_->update(length, viewWidth_, bounds.right(), scrollX_, maxScrollX());
    }
}

std::shared_ptr<DisplayObject> ScrollContainer::hitTest(const Point& localPoint)
{
    if (auto hit = DisplayObjectContainer::hitTest(localPoint))
        return hit;
    if (visible() && touchable() && localPoint.x >= 0 && localPoint.y >= 0 && localPoint.x < viewWidth_ &&
        localPoint.y < viewHeight_)
        return shared_from_this();
    return nullptr;
}

void ScrollContainer::onTouch(TouchEvent& event)
{
    if (releasingItem_) {
        event.stopPropagation(); // the item's own farewell, not a touch of ours
        return;
    }
    // While no finger is held only a new press counts; after that only the finger with the stored
    // id is followed, so a second one changes nothing.
    std::shared_ptr<Touch> touch = touchId_ < 0 ? event.getTouch(*this, TouchPhase::Began)
                                                : event.getTouch(*this, std::nullopt, touchId_);
    if (!touch)
        return;
    const Point p = touch->location(this);
    auto sample = [&] {
        sampleTime_[sampleNext_] = touch->timestamp();
        sampleX_[sampleNext_] = p.x;
        sampleY_[sampleNext_] = p.y;
        sampleNext_ = (sampleNext_ + 1) % SAMPLES;
        sampleCount_ = std::min(sampleCount_ + 1, SAMPLES);
    };

    switch (touch->phase()) {
    case TouchPhase::Began:
        touchId_ = touch->id();
        pressX_ = p.x;
        pressY_ = p.y;
        // A finger on moving content catches it.
        animating_ = false;
        velocityX_ = velocityY_ = 0;
        pressScrollX_ = scrollX_;
        pressScrollY_ = scrollY_;
        sampleCount_ = sampleNext_ = 0;
        sample();
        break;
    case TouchPhase::Moved: {
        if (!dragging_) {
            const bool pastX = horizontal_ && std::fabs(p.x - pressX_) > DRAG_THRESHOLD;
            const bool pastY = vertical_ && std::fabs(p.y - pressY_) > DRAG_THRESHOLD;
            if (!pastX && !pastY)
                break;
            dragging_ = true;
            takeOverTouch(touch);
            // Start from here, so the content does not jump by the threshold.
            pressX_ = p.x;
            pressY_ = p.y;
            pressScrollX_ = scrollX_;
            pressScrollY_ = scrollY_;
        }
        // With a maximum of 100, a target of -30 becomes -9.9 and one of 130 becomes 109.9.
        auto follow = [](float target, float max) {
            if (target < 0)
                return target * EDGE_RESISTANCE;
            if (target > max)
                return max + (target - max) * EDGE_RESISTANCE;
            return target;
        };
        moveTo(follow(pressScrollX_ - (p.x - pressX_), maxScrollX()),
               follow(pressScrollY_ - (p.y - pressY_), maxScrollY()));
        sample();
        break;
    }
    case TouchPhase::Ended: {
        touchId_ = -1;
        if (!dragging_)
            break;
        dragging_ = false;
        // Speed over the moves of the last moments before the release; a finger that
        // rested before lifting gives none.
        const double now = touch->timestamp();
        const int newest = (sampleNext_ + SAMPLES - 1) % SAMPLES;
        int oldest = -1;
        // Walks back from the newest sample and stops at the first one older than the window; none
        // may qualify, which leaves oldest at -1.
        for (int i = 0; i < sampleCount_; ++i) {
            const int index = (newest + SAMPLES - i) % SAMPLES;
            if (now - sampleTime_[index] > RELEASE_WINDOW + 1e-6)
                break;
            oldest = index;
        }
        const double span = oldest >= 0 ? sampleTime_[newest] - sampleTime_[oldest] : 0.0;
        // A single sample spans no time and would divide by zero, so the speed is then left
        // unchanged. A finger moving from y 200 to 170 in 0.05 s gives +600.
        if (span > 0) {
            velocityX_ = horizontal_ ? static_cast<float>(-(sampleX_[newest] - sampleX_[oldest]) / span) : 0.0f;
            velocityY_ = vertical_ ? static_cast<float>(-(sampleY_[newest] - sampleY_[oldest]) / span) : 0.0f;
        }
        // Set even without speed, because the content may have been let go beyond an edge and must
        // spring back.
        animating_ = true;
        break;
    }
    default:
        break;
    }
}

void ScrollContainer::takeOverTouch(const std::shared_ptr<Touch>& touch)
{
    // The item under the finger (a button) saw the press; it now sees the touch end far
    // outside itself, so it lets go without triggering, and the rest of the drag is ours.
    auto item = touch->target();
    if (item && item.get() != this) {
        auto farewell = std::make_shared<Touch>(*touch);
        farewell->setPhase(TouchPhase::Ended);
        farewell->resetLocation(-1.0e6f, -1.0e6f);
        TouchEvent ended({farewell}, {farewell});
        // dispatchEvent() can bring this ended touch back to onTouch(), which would otherwise take
        // it for the release and end the drag.
        releasingItem_ = true;
        item->dispatchEvent(ended);
        releasingItem_ = false;
    }
    touch->setTarget(shared_from_this());
}

void ScrollContainer::stepAxis(float& position, float& velocity, float max, double dt)
{
    // Inside the range the edge equals the position and overshoot is 0; beyond it, edge is the
    // limit that was passed.
    const float edge = std::clamp(position, 0.0f, max);
    const float overshoot = position - edge;
    const float t = static_cast<float>(dt);
    if (overshoot != 0.0f) {
        velocity += (-SPRING_STIFFNESS * overshoot - SPRING_DAMPING * velocity) * t;
        const float next = position + velocity * t;
        // Back at the edge, or close enough to rest there.
        if ((next - edge) * overshoot <= 0.0f || (std::fabs(next - edge) < 0.5f && std::fabs(velocity) < 10.0f)) {
            // A negative product above means the step would cross the edge; landing exactly on it
            // keeps later steps out of the spring.
            position = edge;
            velocity = 0;
        } else {
            position = next;
        }
        return;
    }
    position += velocity * t;
    // Raised to dt, the decay does not depend on the frame rate: a speed of 100 is about 5 after
    // one second, however that second is divided.
    velocity *= static_cast<float>(std::pow(FLING_FRICTION, dt));
    if (std::fabs(velocity) < STOP_SPEED)
        velocity = 0;
}

void ScrollContainer::advanceTime(double seconds)
{
    const float maxX = maxScrollX();
    const float maxY = maxScrollY();
    if (!dragging_ && !animating_ && (scrollX_ > maxX || scrollY_ > maxY))
        animating_ = true; // the content shrank under the view
    if (!animating_ || dragging_) {
        // The content may have grown or shrunk without scrolling, so the thumbs are refreshed here
        // too.
        updateBars();
        return;
    }
    float x = scrollX_, y = scrollY_;
    // A frame of 0.02 s is split into two steps of 1/120 and a rest of about 0.0033.
    for (double left = seconds; left > 0; left -= MAX_STEP) {
        const double dt = std::min(left, MAX_STEP);
        if (horizontal_)
            stepAxis(x, velocityX_, maxX, dt);
        if (vertical_)
            stepAxis(y, velocityY_, maxY, dt);
    }
    moveTo(x, y);
    // Zero speed alone is not enough: content released beyond an edge can start with none and
    // still has to come back.
    const bool resting = velocityX_ == 0 && velocityY_ == 0 && x >= 0 && x <= maxX && y >= 0 && y <= maxY;
    if (resting)
        animating_ = false;
}

} // namespace engine
