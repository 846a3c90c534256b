/*
 * Plays a set number of frames of an application, feeding scripted touches in and taking
 * screenshots and frame figures out. parseArguments() turns command-line flags into Options,
 * checkFiles() can test their paths ahead of time, and run() does the work. Inside run() the loop
 * and the frame-rendered hook share local variables: the loop sets the current frame number, and
 * the hook saves the pictures due at it and counts what was drawn. A picture that fails to save is
 * reported only after the loop.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/app/AnswerPacing.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/TouchProcessor.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace engine {

namespace {

int parsePositive(const std::string& value, const std::string& flag)
{
    size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops at the first character it cannot use, so "12ab" is caught by the length: 2 used
    // out of 4. An empty string passes that test as 0 == 0 and is caught by n, which stays 0 when
    // stoi throws.
    if (used != value.size() || n < 1)
        throw std::invalid_argument(flag + " needs a whole number above 0, got \"" + value + "\"");
    return n;
}

void ensureParentFolder(const std::string& path)
{
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // The error is dropped here, as the write that follows meets the same trouble.
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
}

void checkWritable(const std::string& path, const char* what)
{
    const std::filesystem::path file(path);
    std::error_code ec;
    if (!file.parent_path().empty())
        std::filesystem::create_directories(file.parent_path(), ec);
    // A bare file name has an empty parent and lands in the working folder. The folder is what
    // gets tested, because the file itself need not exist yet; a path that names a folder is
    // refused.
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0 ||
        std::filesystem::is_directory(file, ec))
        throw std::invalid_argument(std::string("cannot write the ") + what + " " + path);
}

} // namespace

// Meant to be called before the run, so that a bad path shows up before frames are spent on it;
// run() does not call it. Missing output folders are created along the way, and the touch script
// is only opened, not parsed.
void HeadlessRunner::checkFiles(const Options& options)
{
    for (const Screenshot& shot : options.screenshots)
        checkWritable(shot.path, "screenshot");
    if (!options.statsPath.empty())
        checkWritable(options.statsPath, "statistics file");
    if (!options.touchScript.empty() && !std::ifstream(options.touchScript))
        throw std::invalid_argument("cannot read the touch script " + options.touchScript);
}

HeadlessRunner::Options HeadlessRunner::parseArguments(const std::vector<std::string>& args,
                                                       std::vector<std::string>* rest)
{
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i past the value, so the loop does not see it as a flag. The next argument is
        // taken whatever it looks like: in "--frames --stats" the second word is the value and
        // fails as a number.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--frames") {
            options.frames = parsePositive(value(), arg);
        } else if (arg == "--screenshot") {
            const std::string& v = value();
            Screenshot shot;
            const auto at = v.rfind('@');
            if (at != std::string::npos && at + 1 < v.size() &&
                std::all_of(v.begin() + static_cast<long>(at) + 1, v.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                shot.path = v.substr(0, at);
                shot.frame = parsePositive(v.substr(at + 1), arg);
            } else {
                shot.path = v;
            }
            if (shot.path.empty())
                throw std::invalid_argument("--screenshot needs a file name");
            options.screenshots.push_back(shot);
        } else if (arg == "--touch-script") {
            options.touchScript = value();
        } else if (arg == "--stats") {
            options.statsPath = value();
        } else if (arg == "--size") {
            const std::string& v = value();
            const auto x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--size needs WIDTHxHEIGHT, got \"" + v + "\"");
            // Splits at the first x, so "800x600x2" fails on its second part, "600x2".
            options.width = parsePositive(v.substr(0, x), arg);
            options.height = parsePositive(v.substr(x + 1), arg);
        } else if (rest) {
            // Unknown arguments are handed to the caller, or ignored when it passes no list.
            rest->push_back(arg);
        }
    }
    // Checked after the loop because --frames may follow --screenshot.
    for (const Screenshot& shot : options.screenshots)
        if (shot.frame > options.frames)
            throw std::invalid_argument("--screenshot " + shot.path + "@" + std::to_string(shot.frame) +
                                        " is after the last frame (" + std::to_string(options.frames) + ")");
    return options;
}

HeadlessRunner::HeadlessRunner(Options options) : options_(std::move(options)) {}

void HeadlessRunner::run(Application& app)
{
    const TouchScript script = options_.touchScript.empty() ? TouchScript() : TouchScript::load(options_.touchScript);

    // Only the frames a screenshot asks for are drawn, unless the statistics want every
    // frame's figures: the others advance every clock, touch and poll as drawn ones do.
    // Drawing them all costs the driver's time and, on a threaded software rasteriser, memory
    // with every frame.
    const bool everyFrame = !options_.statsPath.empty();
    // Frames count from 1, so slot 0 stays unused and the last frame still has a slot. The
    // indexing relies on no screenshot lying after the last frame, which parseArguments() ensures;
    // Options filled in by hand must keep to it too.
    std::vector<bool> asked(static_cast<size_t>(options_.frames) + 1, false);
    for (const Screenshot& shot : options_.screenshots)
        asked[static_cast<size_t>(shot.frame > 0 ? shot.frame : options_.frames)] = true;
    // Puts the drawing switch back on every way out, including the throws below. Its saved value
    // also limits the loop: an application that was not drawing is not made to.
    struct KeepDrawing {
        Application& app;
        const bool was = app.drawing();
        ~KeepDrawing() { app.setDrawing(was); }
    } keep{app};

    nlohmann::json frames = nlohmann::json::array();
    // The hook reads this by reference and ignores its own argument, since the application may
    // have run frames before this call.
    int current = 0;
    std::string failure;
    std::vector<bool> taken(options_.screenshots.size(), false);
    framesDrawn_ = 0;
    app.setFrameRenderedHook([&](int) {
        ++framesDrawn_;
        for (size_t i = 0; i < options_.screenshots.size(); ++i) {
            const Screenshot& shot = options_.screenshots[i];
            const int at = shot.frame > 0 ? shot.frame : options_.frames;
            if (at != current)
                continue;
            // Caught here because frame() would hand the exception to the lifecycle as an uncaught
            // error. The message is kept and thrown once the loop is over; with several failures
            // the last one stands.
            try {
                ensureParentFolder(shot.path);
                app.saveScreenshot(shot.path);
                taken[i] = true;
            } catch (const std::exception& e) {
                failure = e.what();
            }
        }
    });
    for (const TouchScript::Entry& e : script.entries())
        if (e.frame > options_.frames) {
            Log::warning("touch script: touches after frame " + std::to_string(options_.frames) + " are not played");
            break;
        }

    double sumUpdate = 0, sumRender = 0, maxUpdate = 0, maxRender = 0;
    long sumCalls = 0, sumTriangles = 0;
    int maxCalls = 0, rendered = 0;
    for (current = 1; current <= options_.frames; ++current) {
        // Queued before the frame, whose touch step then delivers them.
        for (const TouchScript::Entry& e : script.entriesAt(current))
            app.touchProcessor().enqueue(e.id, e.phase, e.x, e.y);
        app.setDrawing(keep.was && (everyFrame || asked[static_cast<size_t>(current)]));
        // A frame can pass undrawn, for instance while the application is stopped, and
        // lastFrameStats() would then still hold an earlier frame's figures.
        const int before = framesDrawn_;
        bool goOn = true;
        {
            // The block ends the pacing right after the frame: with a request out and 4 ms spent,
            // it sleeps some 12.7 ms.
            const AnswerPacing pacing;
            goOn = app.frame(Application::HEADLESS_STEP);
        }
        if (everyFrame && framesDrawn_ != before) {
            const FrameStats& s = app.lastFrameStats();
            frames.push_back({{"frame", current},
                              {"drawCalls", s.drawCalls},
                              {"triangles", s.triangles},
                              {"updateMs", s.updateSeconds * 1000.0},
                              {"renderMs", s.renderSeconds * 1000.0}});
            ++rendered;
            sumCalls += s.drawCalls;
            sumTriangles += s.triangles;
            maxCalls = std::max(maxCalls, s.drawCalls);
            sumUpdate += s.updateSeconds;
            sumRender += s.renderSeconds;
            maxUpdate = std::max(maxUpdate, s.updateSeconds);
            maxRender = std::max(maxRender, s.renderSeconds);
        }
        if (!goOn)
            break;
    }
    // The hook refers to locals of run(), so it is taken down before the throws and the return
    // that follow.
    app.setFrameRenderedHook(nullptr);
    if (!failure.empty())
        throw std::runtime_error(failure);
    // A run that failed has said why; a missing screenshot after it would only mislead.
    const bool failed = app.lifecycle().exitCode() != 0;
    for (size_t i = 0; i < taken.size() && !failed; ++i)
        if (!taken[i])
            throw std::runtime_error("no screenshot " + options_.screenshots[i].path +
                                     ": that frame was not drawn (the program was stopped or leaving)");

    if (!options_.statsPath.empty()) {
        // With no frame rendered the sums are 0, and dividing by 1 gives averages of 0.
        const double n = rendered > 0 ? rendered : 1;
        // A loop that runs to its end leaves current one too high, 601 after 600 frames, while a
        // break leaves it at the last frame run; the minimum is right for both.
        nlohmann::json doc = {{"frameSeconds", Application::HEADLESS_STEP},
                              {"framesRun", std::min(current, options_.frames)},
                              {"framesRendered", rendered},
                              {"summary",
                               {{"averageDrawCalls", sumCalls / n},
                                {"maxDrawCalls", maxCalls},
                                {"averageTriangles", sumTriangles / n},
                                {"averageUpdateMs", sumUpdate * 1000.0 / n},
                                {"maxUpdateMs", maxUpdate * 1000.0},
                                {"averageRenderMs", sumRender * 1000.0 / n},
                                {"maxRenderMs", maxRender * 1000.0}}},
                              {"frames", frames}};
        ensureParentFolder(options_.statsPath);
        std::ofstream out(options_.statsPath);
        out << doc.dump(2) << '\n';
        // Writing to a stream that did not open fails as well, so this one test covers both cases.
        if (!out)
            throw std::runtime_error("cannot write frame statistics to " + options_.statsPath);
    }
}

} // namespace engine
