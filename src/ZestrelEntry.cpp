/*
 * Turns the command line into one configured run of the game and returns its exit code. Run reads
 * the arguments in three passes: the entry's own options, then the device choice, then the
 * headless runner's options, and a leftover stops the start. Option combinations and files are
 * checked before the application is built; then the web or the mobile starter is set up on it and
 * it runs with or without a window. A std::invalid_argument ends as code 2, another standard
 * exception as code 1.
 */
#include "ZestrelEntry.h"

#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/Utils/RandomSource.h"
#include "Controllers/PlatformUtility.h"
#include "LevelDesignerHost.h"
#include "MobileStarter.h"
#include "RunningCopy.h"
#include "WebStarter.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <optional>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace {

// What Parse found. Arguments it doesn't know stay in rest, in their given order, for the device
// profile and the headless runner to read.
struct EntryOptions {
    bool web = false;
    bool landscape = false;
    bool headless = false;
    std::string paramsFile;
    std::vector<std::string> paramPairs;
    std::string levelFile;
    bool fastPlay = false;
    bool verbose = false;
    // Optional, because 0 is a valid seed and must differ from no seed given.
    std::optional<std::uint64_t> seed;
    std::vector<std::string> rest;
};

// Accepts the text only if from_chars uses all of it: "12x" stops at the x, "-1" and an empty text
// don't start with a digit, and 18446744073709551616 is out of range, so these throw.
std::uint64_t ParseSeed(const std::string& text)
{
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("--seed needs a whole number from 0 to 18446744073709551615, got \"" + text + "\"");
    return seed;
}

EntryOptions Parse(const std::vector<std::string>& arguments)
{
    EntryOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Steps i on to the following argument and returns it, so the loop doesn't read a value as
        // an option: in "--level --web" the file name is "--web" and web stays false.
        const auto value = [&](const char* name) {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(std::string(name) + " needs a value");
            return arguments[++i];
        };
        if (argument == "--web")
            options.web = true;
        else if (argument == "--landscape")
            options.landscape = true;
        else if (argument == "--portrait")
            options.landscape = false;
        else if (argument == "--headless")
            options.headless = true;
        else if (argument == "--params")
            options.paramsFile = value("--params");
        else if (argument == "--param")
            options.paramPairs.push_back(value("--param"));
        else if (argument == "--level")
            options.levelFile = value("--level");
        else if (argument == "--fast-play")
            options.fastPlay = true;
        else if (argument == "--verbose")
            options.verbose = true;
        else if (argument == "--seed")
            options.seed = ParseSeed(value("--seed"));
        else
            options.rest.push_back(argument);
    }
    return options;
}

// Makes the profile the engine's current one and gives PlatformUtility the same device, so the two
// agree. The reader holds its own copy of the profile, since it can be called after the argument
// has gone.
void UseDevice(const engine::DeviceProfile& profile)
{
    engine::DeviceProfile::setCurrent(profile);
    PlatformUtility::SetOSString(profile.osString());
    PlatformUtility::SetDeviceReader([profile]() {
        return std::optional<PlatformUtility::DeviceProperties>(
            PlatformUtility::DeviceProperties{profile.brand(), profile.manufacturer()});
    });
}

// Calls ZestrelGame::Shutdown when its scope ends, by return or by exception. Copying is deleted,
// as a copy would shut the game down a second time.
struct ShutdownOnExit {
    ShutdownOnExit() = default;
    ShutdownOnExit(const ShutdownOnExit&) = delete;
    ShutdownOnExit& operator=(const ShutdownOnExit&) = delete;
    ~ShutdownOnExit() { ZestrelGame::Shutdown(); }
};

} // namespace

std::string ZestrelEntry::Usage()
{
    return "usage: zestrel [--landscape] [--device android|kindle|ios] [--web [--params FILE] [--param key=value]...]\n"
           "               [--level FILE [--fast-play]] [--verbose]\n"
           "               [--headless [--frames N] [--screenshot FILE[@FRAME]]... [--touch-script FILE]\n"
           "                           [--stats FILE] [--size WxH] [--seed N]]\n"
           "       zestrel --list-missing-textures [--definition LD|SD|HD|WEB|WEB_RETINA] [--assets DIR]\n"
           "  --landscape       a landscape window (854x480) instead of portrait\n"
           "  --device          the device the mobile variant presents itself as (default android)\n"
           "  --web             the web variant; --params reads its start parameters from a JSON file,\n"
           "                    --param sets one\n"
           "  --level           play one level file; its exit record is printed as JSON when it is left\n"
           "  --fast-play       with --level: the level runs five times faster\n"
           "  --verbose         also print the informational log lines\n"
           "  --headless        run without a window, in fixed 1/60 s frames (default 60 frames)\n"
           "  --frames          how many frames a headless run lasts\n"
           "  --screenshot      write a PNG after the given frame (default: the last); repeatable\n"
           "  --touch-script    replay touches, one per line: frame phase x y [id]\n"
           "  --stats           write the frame statistics as JSON\n"
           "  --size            the offscreen surface in pixels (default 640x1136)\n"
           "  --seed            seed the game's random source, so a run plays the same boards every time\n"
           "  --list-missing-textures  print each texture the level and menu pages ask for that no\n"
           "                    sheet of the packaged tree holds, then their count\n";
}

int ZestrelEntry::Run(const std::vector<std::string>& arguments)
{
    // Help is looked for before parsing, so it is printed even when another argument is wrong.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::cout << Usage();
            return 0;
        }
    }
    try {
        EntryOptions options = Parse(arguments);
        std::string error;
        const auto profile = engine::DeviceProfile::fromArguments(options.rest, &error);
        if (!profile)
            throw std::invalid_argument(error);
        UseDevice(*profile);
        std::vector<std::string> remaining;
        // The device has been read by now, so both of its spellings are taken out before the
        // runner's parser sees the rest. "--device ios --frames 5" leaves "--frames 5"; the extra
        // ++i skips the separate value.
        for (std::size_t i = 0; i < options.rest.size(); ++i) {
            if (options.rest[i] == "--device") {
                ++i;
                continue;
            }
            if (options.rest[i].rfind("--device=", 0) == 0)
                continue;
            remaining.push_back(options.rest[i]);
        }
        std::vector<std::string> unknown;
        engine::HeadlessRunner::Options headless = engine::HeadlessRunner::parseArguments(remaining, &unknown);
        if (!unknown.empty())
            throw std::invalid_argument("unknown argument " + unknown.front());
        if (!options.headless) {
            // A window runs in real time: a frame count, screenshots, a touch script or a seed
            // would be ignored there, which is never what the caller meant.
            for (const std::string& argument : remaining)
                if (argument == "--frames" || argument == "--screenshot" || argument == "--touch-script" ||
                    argument == "--stats" || argument == "--size")
                    throw std::invalid_argument(argument + " needs --headless");
            if (options.seed)
                throw std::invalid_argument("--seed needs --headless");
        }
        if (!options.verbose && !engine::Log::debugRequested())
            engine::Log::setMinimumLevel(engine::Log::Level::Warning);
        // Seeded ahead of the starters, so whatever they draw already comes from this seed.
        if (options.seed)
            RandomSource::Seed(*options.seed);

        // Without --web or --landscape, width and height keep Config's defaults unless the
        // headless block below replaces them.
        engine::Application::Config config;
        config.headless = options.headless;
        if (options.web) {
            config.width = 760;
            config.height = 650;
        } else if (options.landscape) {
            config.width = 854;
            config.height = 480;
        }
        if (options.headless) {
            // A size asked for is the picture's; otherwise the variant's window.
            const bool sized = std::any_of(remaining.begin(), remaining.end(),
                [](const std::string& argument) { return argument == "--size" || argument.rfind("--size=", 0) == 0; });
            // "--headless --web" renders at 760x650, while adding "--size 400x300" keeps the
            // runner's 400x300. Either way the runner and config end with the same size.
            if ((options.web || options.landscape) && !sized) {
                headless.width = config.width;
                headless.height = config.height;
            }
            config.width = headless.width;
            config.height = headless.height;
        }

        engine::HeadlessRunner::checkFiles(headless);
        // Refused before any window opens.
        std::optional<StartParams::Params> webParams;
        // Filled exactly when --web is set, which the dereference at the web starter relies on.
        if (options.web)
            webParams = WebStarter::ReadParams(options.paramsFile, options.paramPairs);

        if (!options.levelFile.empty()) {
            // Runs when the level is left. A null record is printed as a default one, so the
            // output is still JSON. The exit request goes to the application that is current at
            // that moment, and is left out if there is none.
            LevelDesignerHost::HandOver(options.levelFile, [](const std::shared_ptr<ExitLevelParams>& record) {
                std::cout << LevelDesignerHost::ExitRecordToJson(record ? *record : ExitLevelParams()).dump() << std::endl;
                if (engine::Application* app = engine::Application::current())
                    app->lifecycle().requestExit(0);
            });
        }

        if (options.fastPlay && options.levelFile.empty())
            throw std::invalid_argument("--fast-play needs --level");
        // Before anything reads or writes a record.
        const RunningCopy::Hold records = RunningCopy::Claim(!options.headless);
        // The claim is a local of this block, so it is held until the run ends and outlasts the
        // application built after it. If another copy is running, the run ends before an
        // application exists.
        if (records.alreadyRunning)
            return 1;
        // Nobody sees a headless run's pictures unless it writes a screenshot.
        engine::Texture::setPixelsSkipped(options.headless && headless.screenshots.empty());
        // The starters are built on this object and declared after it, so they are destroyed
        // before it.
        engine::Application application(config);
        if (options.fastPlay) {
            // The designer's fast play: the level runs five times faster, its bonus mode at
            // normal speed.
            ZestrelGame::SetIsFastPlaying(true);
            application.setSpeedMultiplier(5);
        }
        // Going to the background pauses every playing sound; coming back resumes them.
        engine::AudioMixer::instance()->followLifecycle(application.lifecycleHandle());
        // One of the two gets filled. They stand outside the branches so that the starter lasts
        // through the run.
        std::unique_ptr<MobileStarter> mobile;
        std::unique_ptr<WebStarter> web;
        // Declared last, so it runs first on every way out: the root's services go while the
        // starters, the engine and every static they call are still there.
        const ShutdownOnExit shutdown;
        if (options.web)
            web = std::make_unique<WebStarter>(application, std::move(*webParams));
        else
            mobile = std::make_unique<MobileStarter>(application);
        if (options.headless) {
            // The runner returns when its frames are done; the exit code then comes from the
            // lifecycle, where the level host's requestExit(0) puts its own.
            engine::HeadlessRunner(headless).run(application);
            return application.lifecycle().exitCode();
        }
        return application.run();
    } catch (const std::invalid_argument& error) {
        // std::invalid_argument derives from std::exception, so this handler has to stand first,
        // or wrong options would end with 1 and without the hint at --help.
        std::cerr << "zestrel: " << error.what() << " (zestrel --help lists the options)\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "zestrel: " << error.what() << "\n";
        return 1;
    }
}
