/*
 * Holds an ordered list of children and applies work to the subtree: bounds, hit tests, drawing
 * and broadcasts. List order is drawing order, so the last child lies on top and is tested first
 * for hits. Adding links the child before the events go out, while removing sends the events first
 * and detaches afterwards, so listeners find it attached both times. Listeners may change the tree
 * in the middle of these methods, so the child is held by a shared_ptr copy meanwhile. A frozen
 * container draws from a recording.
 */
#include "engine/display/DisplayObjectContainer.h"

#include "engine/display/Stage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : children_) child->setParent(nullptr);
}

void DisplayObjectContainer::checkIndex(int index, int size) const {
    if (index < 0 || index >= size)
        throw std::out_of_range("child index " + std::to_string(index) + " out of range (" +
                                std::to_string(size) + " children)");
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    // A child already here only moves to the top, without events.
    if (child && child->parent().get() == this) {
        setChildIndex(child, numChildren() - 1);
        return child;
    }
    return addChildAt(child, numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) throw std::invalid_argument("addChild: no child");
    if (index < 0 || index > numChildren())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range (" +
                                std::to_string(numChildren()) + " children)");
    if (child.get() == this) throw std::invalid_argument("addChild: a container cannot contain itself");
    // Otherwise the parent links would form a ring, and walks to the root such as root() and
    // contains() would never end.
    if (DisplayObjectContainer* asContainer = child->asContainer(); asContainer && asContainer->contains(this))
        throw std::invalid_argument("addChild: a container cannot contain its ancestor");

    if (child->parent().get() == this) {
        // Reordering takes the child out first, so the slot past the end does not exist: with 3
        // children, index 3 becomes 2.
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    std::shared_ptr<DisplayObject> keep = child; // removing from the old parent must not free it
    keep->removeFromParent();
    children_.insert(children_.begin() + index, keep);
    keep->setParent(std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    Event added(Event::ADDED, true);
    keep->dispatchEvent(added);
    // Sent only when this container is on a stage, and then to the whole added subtree, not just
    // its top object.
    if (stage()) {
        Event addedToStage(Event::ADDED_TO_STAGE);
        if (DisplayObjectContainer* c = keep->asContainer()) c->broadcastEvent(addedToStage);
        else keep->dispatchEvent(addedToStage);
    }
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose) {
    int index = getChildIndex(child.get());
    if (index < 0) return nullptr;
    return removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    checkIndex(index, numChildren());
    std::shared_ptr<DisplayObject> child = children_[index];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (stage()) {
        Event removedFromStage(Event::REMOVED_FROM_STAGE);
        if (DisplayObjectContainer* c = child->asContainer()) c->broadcastEvent(removedFromStage);
        else child->dispatchEvent(removedFromStage);
    }
    child->setParent(nullptr);
    // Listeners may have moved things around; remove the child wherever it is now.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    // Comes last, once the removal events have been heard, because dispose drops the listeners.
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose) {
    while (!children_.empty()) removeChildAt(numChildren() - 1, dispose);
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) throw std::invalid_argument("setChildIndex: not a child");
    checkIndex(index, numChildren());
    if (old == index) return;
    std::shared_ptr<DisplayObject> keep = children_[old];
    // index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives B C
    // A D.
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b) {
    int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0) throw std::invalid_argument("swapChildren: not a child");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    checkIndex(a, numChildren());
    checkIndex(b, numChildren());
    std::swap(children_[a], children_[b]);
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const std::shared_ptr<DisplayObject>&, const std::shared_ptr<DisplayObject>&)>& less) {
    // Stable, so children that compare equal keep their drawing order; less must be a strict
    // ordering, false for equal items.
    std::stable_sort(children_.begin(), children_.end(), less);
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, numChildren());
    return children_[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name() == name) return child;
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    std::shared_ptr<DisplayObjectContainer> holder;
    // Climbs from object towards the root instead of searching the subtree, so the cost is the
    // depth. The container counts as containing itself, and null gives false.
    while (object) {
        if (object == this) return true;
        holder = object->parent();
        object = holder.get();
    }
    return false;
}

void DisplayObjectContainer::getBounds(const DisplayObject* targetSpace, Rectangle& out, bool includeInvisible) const {
    bool any = false;
    Rectangle childBounds;
    for (const auto& child : children_) {
        if (!includeInvisible && !child->visible()) continue;
        child->getBounds(targetSpace, childBounds, includeInvisible);
        // The first child sets the rectangle rather than widening it, so whatever out held before
        // does not count. Children spanning 10..30 and 50..60 give x 10 and width 50.
        if (!any) {
            out = childBounds;
            any = true;
        } else {
            float l = std::min(out.x, childBounds.x), t = std::min(out.y, childBounds.y);
            float r = std::max(out.right(), childBounds.right()), b = std::max(out.bottom(), childBounds.bottom());
            out.setTo(l, t, r - l, b - t);
        }
    }
    if (!any) transformedBounds(Rectangle(), targetSpace, out);
    if (clipRect_) {
        Rectangle clip;
        transformedBounds(*clipRect_, targetSpace, clip);
        out = any ? out.intersection(clip) : clip;
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(localPoint)) return nullptr;
    // From the top child down, so the first hit is the one in front. The container itself is not
    // returned here: empty space between children gives null.
    for (int i = numChildren() - 1; i >= 0; --i) {
        const std::shared_ptr<DisplayObject>& child = children_[i];
        if (!child->visible() || !child->touchable()) continue;
        Matrix m = child->transformationMatrix();
        if (!m.invert()) continue;
        if (auto hit = child->hitTest(m.transformPoint(localPoint))) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::renderChildren(Renderer& renderer, float alpha) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        DisplayObject& child = *children_[i];
        if (!child.hasVisibleArea()) continue;
        renderer.pushState(child.transformationMatrix(), child.blendMode());
        // A child with draw calls of its own cannot be recorded as quads, so it goes to recordLive
        // instead.
        if (renderer.recording() && !child.rendersQuadsOnly()) renderer.recordLive(child, alpha);
        else child.render(renderer, alpha);
        renderer.popState();
    }
}

void DisplayObjectContainer::render(Renderer& renderer, float parentAlpha) {
    float alpha = parentAlpha * this->alpha();
    if (clipRect_) {
        renderer.pushClipRect(*clipRect_);
        // The early return must take the clip off again, or it would stay in force for whatever is
        // drawn next.
        if (!renderer.clipVisible()) {
            renderer.popClipRect();
            return;
        }
    }
    // While an outer container records, this one draws its children straight into that recording,
    // so recordings do not nest.
    if (frozen_ && !renderer.recording()) {
        if (!frozenBatch_) frozenBatch_ = std::make_unique<Renderer::Recording>();
        if (!frozenValid_) {
            renderer.beginRecording(*frozenBatch_);
            // Recorded at full alpha, with the real one applied at replay, so fading this
            // container does not force a new recording: parent 0.5 and own 0.8 replay at 0.4.
            renderChildren(renderer, 1.0f);
            renderer.endRecording();
            frozenValid_ = true;
        }
        renderer.replay(*frozenBatch_, alpha);
    } else {
        renderChildren(renderer, alpha);
    }
    if (clipRect_) renderer.popClipRect();
}

void DisplayObjectContainer::setFrozen(bool frozen) {
    frozen_ = frozen;
    // Calling setFrozen(true) again thus forces a new recording at the next render, which picks up
    // changes made to the children since.
    frozenValid_ = false;
    if (!frozen) frozenBatch_.reset();
}

void DisplayObjectContainer::dispose() {
    for (auto& child : children_) child->dispose();
    frozenBatch_.reset();
    DisplayObject::dispose();
}

void DisplayObjectContainer::collectListeners(std::string_view type, bool enterFrame,
                                              std::vector<std::shared_ptr<DisplayObject>>& out) {
    // Parents come before their children. For enter-frame events the counters decide, which lets
    // the loop skip branches with no listener; a leaf whose count is not zero must be listening
    // itself.
    if (enterFrame ? enterFrameListeners() > 0 : hasEventListener(type)) out.push_back(shared_from_this());
    for (const auto& child : children_) {
        if (enterFrame && child->enterFrameListenersBelow() == 0) continue;
        if (DisplayObjectContainer* c = child->asContainer()) c->collectListeners(type, enterFrame, out);
        else if (enterFrame || child->hasEventListener(type)) out.push_back(child);
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // The scratch list is reused across frames; a broadcast from inside a broadcast gets its own.
    std::vector<std::shared_ptr<DisplayObject>> nested;
    bool outer = broadcastScratch_.empty();
    std::vector<std::shared_ptr<DisplayObject>>& targets = outer ? broadcastScratch_ : nested;
    collectListeners(event.type(), event.type() == Event::ENTER_FRAME, targets);
    // Works on a fixed list of owners: objects removed by a listener still get the event and stay
    // alive until the clear, and objects added meanwhile are not in it.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        event.reset();
        targets[i]->dispatchEvent(event);
    }
    // An empty list is what marks the scratch as free again; clearing also lets go of the targets.
    targets.clear();
}

} // namespace engine
