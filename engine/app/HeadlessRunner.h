#pragma once

#include "engine/app/TouchScript.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application;

// Runs an application for a fixed number of 1/60 s frames with no display: replays a touch
// script, writes PNG screenshots at given frames and the frame statistics as JSON. Only the
// frames that a screenshot asks for are drawn, unless statistics are asked for, which are
// every frame's.
class HeadlessRunner {
public:
    struct Screenshot {
        std::string path;
        int frame = 0; // 0: the last frame
    };
    struct Options {
        int frames = 60;
        int width = 640; // pixels of the offscreen surface
        int height = 1136;
        std::vector<Screenshot> screenshots;
        std::string touchScript;
        std::string statsPath;
    };

    // Reads --frames N, --screenshot FILE[@frame] (repeatable), --touch-script FILE,
    // --stats FILE and --size WxH; other arguments are left in `rest`. Throws
    // std::invalid_argument with a message for the user on a malformed value.
    static Options parseArguments(const std::vector<std::string>& args, std::vector<std::string>* rest = nullptr);
    // Throws std::invalid_argument naming the first screenshot or statistics file that
    // cannot be written, or the touch script that cannot be read: refused before the run,
    // not found out after it.
    static void checkFiles(const Options& options);

    explicit HeadlessRunner(Options options);

    // Runs the frames on an application made for headless use (its offscreen size taken from
    // the options). Throws std::runtime_error when a script or an output file fails.
    void run(Application& app);
    // Frames the last run drew.
    int framesDrawn() const { return framesDrawn_; }

private:
    Options options_;
    int framesDrawn_ = 0;
};

} // namespace engine
