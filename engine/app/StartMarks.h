#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Moments of the start that the hosting page can read: in the browser each becomes a
// performance mark of its name, set right after the first frame drawn while its condition
// holds, so that a page measures what the player saw without reading pixels all along.
class StartMarks {
public:
    StartMarks() = delete;

    // Marks `name` after the first frame drawn once `shown` holds (checked after each drawn
    // frame); a name is marked once, and asking again for it changes nothing.
    static void markWhen(const std::string& name, std::function<bool()> shown);
    // Marks `name` after the next frame drawn.
    static void markAfterNextFrame(const std::string& name);
    // Called by the application after each frame is drawn.
    static void frameDrawn();
    static bool marked(const std::string& name);
    // Forgets every mark and pending condition (tests).
    static void reset();

private:
    struct Pending {
        std::string name;
        std::function<bool()> shown;
    };
    static std::vector<Pending>& pending();
    static std::vector<std::string>& done();
};

} // namespace engine
