/*
 * Keeps one process-wide list that pairs display objects with tooltip texts. The objects are held
 * weakly, so a registration never keeps a button alive, and expired entries are swept out whenever
 * the list is changed or read.
 */
#include "Menu/MapPage/UserInterface/MapHints.h"

#include <algorithm>

namespace {
std::vector<MapHints::Entry>& Registry()
{
    static std::vector<MapHints::Entry> entries;
    return entries;
}
} // namespace

void MapHints::addHint(const std::shared_ptr<engine::DisplayObject>& object, const std::string& text)
{
    // Removing first leaves one entry per object, so a second call replaces the text.
    removeHint(object.get());
    Registry().push_back({object, text});
}

void MapHints::removeHint(const engine::DisplayObject* object)
{
    std::erase_if(Registry(), [object](const Entry& entry) {
        const auto held = entry.object.lock();
        return !held || held.get() == object;
    });
}

const std::vector<MapHints::Entry>& MapHints::Entries()
{
    std::erase_if(Registry(), [](const Entry& entry) { return entry.object.expired(); });
    return Registry();
}

std::string MapHints::TextOf(const engine::DisplayObject* object)
{
    for (const Entry& entry : Entries())
        if (entry.object.lock().get() == object)
            return entry.text;
    return "";
}
