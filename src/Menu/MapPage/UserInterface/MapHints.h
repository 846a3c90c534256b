#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
}

// The web bar's tooltip registrations, kept until the tooltip manager takes them itself.
// A bar that is rebuilt on every arrival removes its own entries when deleted.
class MapHints {
public:
    MapHints() = delete;
    struct Entry {
        std::weak_ptr<engine::DisplayObject> object;
        std::string text;
    };
    static void addHint(const std::shared_ptr<engine::DisplayObject>& object, const std::string& text);
    static void removeHint(const engine::DisplayObject* object);
    // The live registrations (expired ones are dropped).
    static const std::vector<Entry>& Entries();
    static std::string TextOf(const engine::DisplayObject* object);
};
