// The zestrel program: opens the window, or runs headless for tests and screenshots.
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/TestScene.h"
#include "Common/Resources/MissingTextures.h"
#include "engine/core/Log.h"
#include "engine/render/Gpu.h"
#include "ZestrelEntry.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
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
    "  --size            the offscreen surface in pixels (default 640x1136)\n"
    "       zestrel --list-missing-textures [--definition LD|SD|HD|WEB|WEB_RETINA] [--assets DIR]\n"
    "  --list-missing-textures  print each texture the level and menu pages ask for that no\n"
    "                    sheet of the packaged tree holds, then their count\n";

// Loads every group of an asset tree and prints the texture names no sheet holds.
int ListMissingTextures(const std::vector<std::string>& args)
{
    // Without options the listing reads the HD sheets of the asset directory fixed at build time.
    // When an option is given twice, the later value wins.
    std::string definition = "HD";
    std::string assets = ZESTREL_ASSET_DIR;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--list-missing-textures")
            continue;
        // An option counts only with a value after it. For "--definition SD" the value at i + 1 is
        // stored, then i moves onto SD and the loop steps past it. A trailing "--assets" with
        // nothing behind it falls through to the unknown option message and exit code 2.
        if ((args[i] == "--definition" || args[i] == "--assets") && i + 1 < args.size()) {
            (args[i] == "--definition" ? definition : assets) = args[i + 1];
            ++i;
            continue;
        }
        std::fprintf(stderr, "zestrel: unknown option \"%s\" (zestrel --help lists the options)\n", args[i].c_str());
        return 2;
    }
    // The 16x16 surface exists before the listing starts and is shut down after it. The variable
    // must be set before SDL starts its video, and the final 0 keeps a driver the caller has
    // already chosen.
    try {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Gpu::instance().createOffscreen(16, 16);
        const std::vector<std::string> missing = MissingTextures::List(assets, definition);
        for (const std::string& name : missing)
            std::printf("%s\n", name.c_str());
        // The count follows the names on standard output, so the last line is not a name. Missing
        // textures are a result, not an error: the exit code is 0 whatever the count.
        std::printf("%zu missing\n", missing.size());
        engine::Gpu::instance().shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zestrel: %s\n", e.what());
        return 1;
    }
}

} // namespace

// Picks one of three runs: the texture listing, which wins wherever its option stands, then the
// game, then the test scene. In the listing and the test scene, 2 means a bad command line and 1 a
// failure while running.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args)
        if (arg == "--list-missing-textures")
            return ListMissingTextures(args);
    // The game runs unless the engine's test scene is asked for.
    if (std::find(args.begin(), args.end(), "--test-scene") == args.end())
        return ZestrelEntry::Run(args);
    bool headless = false;
    bool help = false;
    // Receives the arguments that parseArguments leaves over, so that the loop below can accept or
    // refuse each of them.
    std::vector<std::string> rest;
    engine::HeadlessRunner::Options options;
    try {
        options = engine::HeadlessRunner::parseArguments(args, &rest);
        // The test scene was already chosen above, so its option only has to pass here without
        // being refused as unknown.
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
        // These three options have no meaning for a window, so they are refused there instead of
        // being silently ignored.
        const bool headlessOnly =
            !options.screenshots.empty() || !options.touchScript.empty() || !options.statsPath.empty();
        if (headlessOnly && !headless)
            throw std::invalid_argument("--screenshot, --touch-script and --stats need --headless");
        // Checked before the application is created, so a problem with the files ends with exit
        // code 2 and no window opens.
        engine::HeadlessRunner::checkFiles(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zestrel: %s (zestrel --help lists the options)\n", e.what());
        return 2;
    }
    // Answered only once the whole line has passed: "--test-scene --help --bogus" reports the
    // unknown option and returns 2.
    if (help) {
        std::fputs(USAGE, stdout);
        return 0;
    }

    try {
        engine::Application::Config config;
        config.headless = headless;
        config.debugKeys = true; // the test scene is a developer's screen
        // A window keeps the default size of the configuration; only a headless run takes over the
        // parsed one.
        if (headless) {
            config.width = options.width;
            config.height = options.height;
        }
        engine::Application app(config);
        engine::TestScene::show(app);
        if (!headless)
            return app.run();
        // The runner drives the application itself here, so the exit code comes from the lifecycle
        // rather than from run().
        engine::HeadlessRunner(options).run(app);
        return app.lifecycle().exitCode();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("zestrel: ") + e.what());
        return 1;
    }
}
