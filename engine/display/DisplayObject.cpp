/*
 * Keeps an object's place, scale, skew and rotation, and turns them into matrices for bounds, hit
 * tests and conversion between coordinate spaces. Transform setters only mark the matrix stale;
 * transformationMatrix rebuilds it at the next use, and getTransformationMatrix chains these
 * matrices up the parent links. Counts of enter-frame listeners are pushed to the ancestors
 * whenever a listener or a parent changes. Objects must be owned by a shared_ptr, since root,
 * hitTest and removeFromParent call shared_from_this.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/render/BlendMode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

DisplayObject::DisplayObject() : blendMode_(BlendMode::AUTO) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(float radians) {
    constexpr float pi = std::numbers::pi_v<float>;
    // NaN and infinities are ignored, so the old angle stays.
    if (!std::isfinite(radians)) return;
    if (radians < -pi || radians > pi) {
        // 4 becomes fmod(7.14, 6.28) = 0.86, less pi gives -2.28, the same angle. fmod keeps the
        // sign of its input, so from below the remainder is negative and pi is added instead: -4
        // gives 2.28.
        radians = std::fmod(radians + pi, 2.0f * pi);
        radians += radians < 0.0f ? pi : -pi;
    }
    if (radians != rotation_) {
        rotation_ = radians;
        transformDirty_ = true;
    }
}

void DisplayObject::setAlpha(float v) { alpha_ = std::clamp(v, 0.0f, 1.0f); }

void DisplayObject::setBlendMode(std::string mode) {
    if (mode != BlendMode::AUTO) BlendMode::get(mode); // rejects unknown names now, not at render
    blendMode_ = std::move(mode);
}

std::shared_ptr<DisplayObject> DisplayObject::root() {
    std::shared_ptr<DisplayObject> current = shared_from_this();
    while (auto up = current->parent()) current = up;
    return current;
}

std::shared_ptr<Stage> DisplayObject::stage() { return std::dynamic_pointer_cast<Stage>(root()); }

const Matrix& DisplayObject::transformationMatrix() const {
    if (!transformDirty_) return transform_;
    transformDirty_ = false;
    if (skewX_ == 0.0f && skewY_ == 0.0f) {
        float cs = 1.0f, sn = 0.0f;
        if (rotation_ != 0.0f) { cs = std::cos(rotation_); sn = std::sin(rotation_); }
        // Without skew the whole chain has a short closed form. The offset keeps the pivot on the
        // position: with x 100, pivot 10, scale 2 and no rotation, tx is 80 and local 10 lands on
        // 2 * 10 + 80 = 100.
        float a = scaleX_ * cs, b = scaleX_ * sn, c = -scaleY_ * sn, d = scaleY_ * cs;
        transform_.setTo(a, b, c, d, x_ - pivotX_ * a - pivotY_ * c, y_ - pivotX_ * b - pivotY_ * d);
        return transform_;
    }
    Matrix m;
    m.translate(-pivotX_, -pivotY_);
    m.scale(scaleX_, scaleY_);
    float sinX = std::sin(skewX_), cosX = std::cos(skewX_), sinY = std::sin(skewY_), cosY = std::cos(skewY_);
    m.setTo(m.a * cosY - m.b * sinX, m.a * sinY + m.b * cosX, m.c * cosY - m.d * sinX, m.c * sinY + m.d * cosX,
            m.tx * cosY - m.ty * sinX, m.tx * sinY + m.ty * cosX);
    m.rotate(rotation_);
    m.translate(x_, y_);
    transform_ = m;
    return transform_;
}

void DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace, Matrix& out) const {
    out.identity();
    if (targetSpace == this) return;
    auto parentPtr = parent();
    if (targetSpace && targetSpace == parentPtr.get()) {
        out = transformationMatrix();
        return;
    }
    // Up to the root (or to targetSpace if it is an ancestor).
    const DisplayObject* current = this;
    // Keeps the parent alive while current points to it, as parent() returns only a temporary
    // owner.
    std::shared_ptr<DisplayObjectContainer> holder;
    while (current && current != targetSpace) {
        out.concat(current->transformationMatrix());
        holder = current->parent();
        current = holder.get();
    }
    if (current == targetSpace || !targetSpace) return;
    // targetSpace is elsewhere: go from the root down to it by inverting its own path.
    Matrix targetToRoot;
    const DisplayObject* t = targetSpace;
    while (t) {
        targetToRoot.concat(t->transformationMatrix());
        holder = t->parent();
        t = holder.get();
    }
    if (targetToRoot.invert()) out.concat(targetToRoot);
}

void DisplayObject::transformedBounds(const Rectangle& local, const DisplayObject* targetSpace, Rectangle& out) const {
    Matrix m;
    getTransformationMatrix(targetSpace, m);
    // All four corners are needed, since rotation or skew can make any of them the outermost.
    Point p0 = m.transformPoint(local.x, local.y);
    out.setTo(p0.x, p0.y, 0, 0);
    out.extend(m.transformPoint(local.right(), local.y).x, m.transformPoint(local.right(), local.y).y);
    Point p2 = m.transformPoint(local.x, local.bottom());
    out.extend(p2.x, p2.y);
    Point p3 = m.transformPoint(local.right(), local.bottom());
    out.extend(p3.x, p3.y);
}

void DisplayObject::getBounds(const DisplayObject* targetSpace, Rectangle& out, bool) const {
    transformedBounds(Rectangle(), targetSpace, out);
}

Rectangle DisplayObject::bounds() const {
    Rectangle r;
    getBounds(parent().get(), r);
    return r;
}

float DisplayObject::width() const { return bounds().width; }
float DisplayObject::height() const { return bounds().height; }

void DisplayObject::setWidth(float value) {
    // Measure unscaled so that a zero scale can be recovered from.
    float saved = scaleX_;
    scaleX_ = 1.0f;
    transformDirty_ = true;
    float actual = width();
    scaleX_ = saved;
    if (actual != 0.0f) setScaleX(value / actual);
    // Needed even if setScaleX saw no change, because the matrix was cached with scale 1 while
    // measuring. An unrotated object 50 wide at scale 1 and set to 100 gets scale 2; one of zero
    // width keeps its old scale.
    transformDirty_ = true;
}

void DisplayObject::setHeight(float value) {
    float saved = scaleY_;
    scaleY_ = 1.0f;
    transformDirty_ = true;
    float actual = height();
    scaleY_ = saved;
    if (actual != 0.0f) setScaleY(value / actual);
    transformDirty_ = true;
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(const Point& localPoint) {
    if (!visible_ || !touchable_) return nullptr;
    Rectangle r;
    // Own space is the target, so the matrix is the identity and the point needs no conversion.
    getBounds(this, r);
    return r.contains(localPoint) ? shared_from_this() : nullptr;
}

Point DisplayObject::localToGlobal(const Point& localPoint) const {
    Matrix m;
    getTransformationMatrix(nullptr, m);
    return m.transformPoint(localPoint);
}

Point DisplayObject::globalToLocal(const Point& globalPoint) const {
    Matrix m;
    getTransformationMatrix(nullptr, m);
    // A zero scale somewhere up the chain leaves no inverse; the result is then a default Point.
    if (!m.invert()) return Point();
    return m.transformPoint(globalPoint);
}

void DisplayObject::removeFromParent() {
    if (auto p = parent()) p->removeChild(shared_from_this());
}

void DisplayObject::dispose() { removeEventListeners(); }

void DisplayObject::render(Renderer&, float) {}

void DisplayObject::setParent(const std::shared_ptr<DisplayObjectContainer>& parent) {
    // Counts move with the subtree: one with 3 listeners takes 3 from the old parent and its
    // ancestors, then adds 3 to the new line. The subtraction must come before parent_ is
    // overwritten, as that link is the way to the old parent.
    if (enterFrameInTree_ > 0)
        if (auto old = parent_.lock()) old->countEnterFrameBelow(-enterFrameInTree_);
    parent_ = parent;
    if (enterFrameInTree_ > 0 && parent) parent->countEnterFrameBelow(enterFrameInTree_);
}

void DisplayObject::listenersChanged(const std::string& type, int delta) {
    if (type != Event::ENTER_FRAME) return;
    ownEnterFrame_ += delta;
    countEnterFrameBelow(delta);
}

void DisplayObject::countEnterFrameBelow(int delta) {
    enterFrameInTree_ += delta;
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) p->enterFrameInTree_ += delta;
}

std::shared_ptr<EventDispatcher> DisplayObject::bubbleParent() const { return parent(); }

} // namespace engine
