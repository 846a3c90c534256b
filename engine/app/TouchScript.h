#pragma once

#include "engine/input/TouchPhase.h"

#include <string>
#include <vector>

namespace engine {

// Scripted touches for headless runs: one line per touch, "frame phase x y [id]", with the
// frame counted from 1, the phase one of hover/began/moved/stationary/ended, the position in
// stage units and an optional touch id (0 by default). Blank lines and lines starting with
// '#' are skipped.
class TouchScript {
public:
    struct Entry {
        int frame = 0;
        TouchPhase phase = TouchPhase::Began;
        float x = 0, y = 0;
        int id = 0;
    };

    // Throws std::runtime_error naming the line and what is wrong with it.
    static TouchScript parse(const std::string& text, const std::string& what = "touch script");
    static TouchScript load(const std::string& path);

    const std::vector<Entry>& entries() const { return entries_; }
    // Entries of one frame, in script order.
    std::vector<Entry> entriesAt(int frame) const;

private:
    std::vector<Entry> entries_;
};

} // namespace engine
