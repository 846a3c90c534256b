#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
class TouchEvent;
}
class Hint;

// The tooltips: a text per registered object, shown in the one box that follows the
// pointer while it is over that object.
class HintManager {
public:
    HintManager();
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer);
    void addHint(const std::shared_ptr<engine::DisplayObject>& object, const std::string& text);
    void OnResize() {}
    void OnNormalizeCoords() {}

    void OnObjectTouch(const std::shared_ptr<engine::DisplayObject>& object, const engine::TouchEvent& event);
    const std::shared_ptr<Hint>& HintBox() const { return hint; }
    size_t RegisteredCount() const { return hints.size(); }

private:
    struct Entry {
        std::weak_ptr<engine::DisplayObject> object;
        std::string text;
    };

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<Hint> hint;
    std::map<const engine::DisplayObject*, Entry> hints;
};
