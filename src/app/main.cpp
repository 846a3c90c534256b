// The zestrel program: opens the window, or runs headless for tests and screenshots.
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/TestScene.h"
#include "engine/core/Log.h"
#include "ZestrelEntry.h"

#include <algorithm>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* USAGE =
    "usage: zestrel [--test-scene] [--headless [--frames N] [--screenshot FILE[@FRAME]]...\n"
    "               [--touch-script FILE] [--stats FILE] [--size WIDTHxHEIGHT]]\n"
    "  --test-scene      show the engine's test scene\n"
    "  --headless        run without a window, in fixed 1/60 s frames (default 60 frames)\n"
    "  --screenshot      write a PNG after the given frame (default: the last); repeatable\n"
    "  --touch-script    replay touches, one per line: frame phase x y [id]\n"
    "  --stats           write the frame statistics as JSON\n"
    "  --size            the offscreen surface in pixels (default 640x1136)\n";

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // The game runs unless the engine's test scene is asked for.
    if (std::find(args.begin(), args.end(), "--test-scene") == args.end())
        return ZestrelEntry::Run(args);
    bool headless = false;
    bool help = false;
    std::vector<std::string> rest;
    engine::HeadlessRunner::Options options;
    try {
        options = engine::HeadlessRunner::parseArguments(args, &rest);
        for (const std::string& arg : rest) {
            if (arg == "--headless")
                headless = true;
            else if (arg == "--test-scene")
                ; // the test scene is what the program shows for now
            else if (arg == "--help" || arg == "-h")
                help = true;
            else
                throw std::invalid_argument("unknown option \"" + arg + "\"");
        }
        const bool headlessOnly =
            !options.screenshots.empty() || !options.touchScript.empty() || !options.statsPath.empty();
        if (headlessOnly && !headless)
            throw std::invalid_argument("--screenshot, --touch-script and --stats need --headless");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zestrel: %s\n%s", e.what(), USAGE);
        return 2;
    }
    if (help) {
        std::fputs(USAGE, stdout);
        return 0;
    }

    try {
        engine::Application::Config config;
        config.headless = headless;
        config.debugKeys = true; // the test scene is a developer's screen
        if (headless) {
            config.width = options.width;
            config.height = options.height;
        }
        engine::Application app(config);
        engine::TestScene::show(app);
        if (!headless)
            return app.run();
        engine::HeadlessRunner(options).run(app);
        return app.lifecycle().exitCode();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("zestrel: ") + e.what());
        return 1;
    }
}
