#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

#include <memory>
#include <string>

namespace engine {

class DisplayObjectContainer;
class Renderer;
class Stage;

// Base of everything on the display list. Always owned by shared_ptr (make them with
// std::make_shared); a parent holds its children, a child knows its parent weakly.
// The transform applies, in order: pivot, scale, skew, rotation, position.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    float x() const { return x_; }
    // Virtual, so an object that keeps a place of its own (a breathing button) learns every
    // placing, through whatever handle it comes.
    virtual void setX(float v) { if (v != x_) { x_ = v; transformDirty_ = true; } }
    float y() const { return y_; }
    virtual void setY(float v) { if (v != y_) { y_ = v; transformDirty_ = true; } }
    float pivotX() const { return pivotX_; }
    void setPivotX(float v) { if (v != pivotX_) { pivotX_ = v; transformDirty_ = true; } }
    float pivotY() const { return pivotY_; }
    void setPivotY(float v) { if (v != pivotY_) { pivotY_ = v; transformDirty_ = true; } }
    virtual float scaleX() const { return scaleX_; }
    virtual void setScaleX(float v) { if (v != scaleX_) { scaleX_ = v; transformDirty_ = true; } }
    virtual float scaleY() const { return scaleY_; }
    virtual void setScaleY(float v) { if (v != scaleY_) { scaleY_ = v; transformDirty_ = true; } }
    void setScale(float v) { setScaleX(v); setScaleY(v); }
    float skewX() const { return skewX_; }
    void setSkewX(float v) { if (v != skewX_) { skewX_ = v; transformDirty_ = true; } }
    float skewY() const { return skewY_; }
    void setSkewY(float v) { if (v != skewY_) { skewY_ = v; transformDirty_ = true; } }
    // Radians, kept within -pi..pi.
    float rotation() const { return rotation_; }
    void setRotation(float radians);
    virtual float alpha() const { return alpha_; }
    // Clamped to 0..1.
    virtual void setAlpha(float v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    // A registered blend mode name, or "auto" (the parent's mode; the default).
    const std::string& blendMode() const { return blendMode_; }
    void setBlendMode(std::string mode);

    std::shared_ptr<DisplayObjectContainer> parent() const { return parent_.lock(); }
    // The top of the parent chain (this object when it has no parent).
    std::shared_ptr<DisplayObject> root();
    // The stage this object is on, or null.
    std::shared_ptr<Stage> stage();

    // Transform from own space to the parent's.
    const Matrix& transformationMatrix() const;
    // Transform from own space to targetSpace's (null: the root's parent space, that is
    // stage coordinates for an object on the stage).
    void getTransformationMatrix(const DisplayObject* targetSpace, Matrix& out) const;

    // Bounds in targetSpace (null as above). Invisible children are left out unless asked.
    virtual void getBounds(const DisplayObject* targetSpace, Rectangle& out, bool includeInvisible = false) const;
    Rectangle bounds() const;

    // Size of the bounds in the parent's space; setting changes the scale to match.
    virtual float width() const;
    virtual void setWidth(float value);
    virtual float height() const;
    virtual void setHeight(float value);

    // The object under a point in own coordinates: this, one of its descendants, or
    // null. Invisible and untouchable objects (and everything below them) are never hit.
    virtual std::shared_ptr<DisplayObject> hitTest(const Point& localPoint);

    Point localToGlobal(const Point& localPoint) const;
    Point globalToLocal(const Point& globalPoint) const;

    // Takes the object out of its parent without destroying it.
    void removeFromParent();
    // Stops listening and drops what the object holds; it may still be referenced.
    virtual void dispose();

    // Draws the object; parentAlpha is the product of the ancestors' alphas. The
    // renderer's model-view matrix is already this object's.
    virtual void render(Renderer& renderer, float parentAlpha);
    // True for objects that draw only through the renderer's quad batch (and so can be
    // frozen into a static batch); objects with their own draw calls say false.
    virtual bool rendersQuadsOnly() const { return false; }
    // Worth rendering at all.
    bool hasVisibleArea() const { return visible_ && alpha_ > 0.0f && scaleX_ != 0.0f && scaleY_ != 0.0f; }

    // Called by the container when the object is added or removed.
    void setParent(const std::shared_ptr<DisplayObjectContainer>& parent);
    // Itself when it is a container, else null (cheaper than a cast on every visit).
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    // Enter-frame listeners of this object, and of it and everything below it: a frame's
    // broadcast only goes down branches that have some.
    int enterFrameListeners() const { return ownEnterFrame_; }
    int enterFrameListenersBelow() const { return enterFrameInTree_; }

    template <class T>
    void getBounds(const std::shared_ptr<T>& targetSpace, Rectangle& out, bool includeInvisible = false) const {
        getBounds(static_cast<const DisplayObject*>(targetSpace.get()), out, includeInvisible);
    }
    template <class T>
    void getTransformationMatrix(const std::shared_ptr<T>& targetSpace, Matrix& out) const {
        getTransformationMatrix(static_cast<const DisplayObject*>(targetSpace.get()), out);
    }

protected:
    std::shared_ptr<EventDispatcher> bubbleParent() const override;
    std::shared_ptr<const void> selfReference() const override { return weak_from_this().lock(); }
    void listenersChanged(const std::string& type, int delta) override;
    // Bounds of a local rectangle transformed into targetSpace.
    void transformedBounds(const Rectangle& local, const DisplayObject* targetSpace, Rectangle& out) const;

private:
    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1;
    float skewX_ = 0, skewY_ = 0, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    std::string name_;
    std::string blendMode_;
    std::weak_ptr<DisplayObjectContainer> parent_;
    int ownEnterFrame_ = 0;
    int enterFrameInTree_ = 0;
    // Adds to the count below this object and every ancestor's.
    void countEnterFrameBelow(int delta);
    mutable Matrix transform_;
    mutable bool transformDirty_ = true;
};

} // namespace engine
