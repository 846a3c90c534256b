#pragma once

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// A display object with children, drawn in order (the last on top). Index arguments
// out of range throw std::out_of_range.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Adds on top; a child already here moves to the top; a child of another parent
    // moves here. Adding the container itself or one of its ancestors throws
    // std::invalid_argument. Returns the child.
    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // Removing an object that is not a child does nothing and returns null.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    void swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b);
    void swapChildrenAt(int a, int b);
    // Stable sort by a "less than" comparison.
    void sortChildren(const std::function<bool(const std::shared_ptr<DisplayObject>&,
                                               const std::shared_ptr<DisplayObject>&)>& less);
    int numChildren() const { return int(children_.size()); }
    // Room for this many children, so adding up to it during play allocates nothing.
    void reserveChildren(int count) { children_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
    const std::shared_ptr<DisplayObject>& getChildAt(int index) const;
    // First child of that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // True for the container itself and any descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Clip in own coordinates: children draw and are hit only inside it.
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> rect) { clipRect_ = rect; }

    // Static batching: a frozen container records what its subtree draws once and
    // replays it every frame without visiting the children, until it is unfrozen or
    // invalidated. Changes to the children do not show meanwhile (objects with draw
    // calls of their own, such as meshes, stay live at their recorded place).
    void setFrozen(bool frozen);
    bool frozen() const { return frozen_; }
    // Records again at the next render (the children changed).
    void invalidateFrozen() { frozenValid_ = false; }

    void getBounds(const DisplayObject* targetSpace, Rectangle& out, bool includeInvisible = false) const override;
    std::shared_ptr<DisplayObject> hitTest(const Point& localPoint) override;
    void render(Renderer& renderer, float parentAlpha) override;
    bool rendersQuadsOnly() const override { return true; }
    void dispose() override;
    DisplayObjectContainer* asContainer() override { return this; }

    // Sends an event to every object of this subtree that listens for it (the
    // container first). Safe against changes to the tree made by listeners.
    void broadcastEvent(Event& event);

    using DisplayObject::getBounds;

protected:
    void renderChildren(Renderer& renderer, float alpha);

private:
    void checkIndex(int index, int size) const;
    // enterFrame: only down branches with listeners of it.
    void collectListeners(std::string_view type, bool enterFrame, std::vector<std::shared_ptr<DisplayObject>>& out);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    std::optional<Rectangle> clipRect_;
    bool frozen_ = false;
    bool frozenValid_ = false;
    std::unique_ptr<Renderer::Recording> frozenBatch_;
    std::vector<std::shared_ptr<DisplayObject>> broadcastScratch_;
};

} // namespace engine
