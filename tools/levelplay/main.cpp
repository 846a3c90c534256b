// The level bot: plays level files headless through the game's own level screen and prints one
// JSON line of figures per level. Every game runs in a process of its own, so a crash costs
// one game, and a game's run depends on its seed alone, not on the games before it.
#include "BotFigures.h"
#include "GameRun.h"
#include "LevelBot.h"
#include "RulesHash.h"

#include "Common/Resources/ResourceManager.h"
#include "engine/render/Texture.h"
#include "engine/storage/StorageDirectories.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zestrel::play;

namespace {

const char* USAGE =
    "usage: levelbot LEVEL.xml [LEVEL.xml...] [--games N] [--seed S] [--strategy greedy|random]\n"
    "                [--jobs J] [--assets DIR] [--timeout SECONDS] [--shots DIR]\n"
    "       levelbot --rules\n"
    "  Plays each level N times (game i with seed S+i) and prints one JSON line per level.\n"
    "  --rules    prints the rules key this bot stamps on its figures and ends\n"
    "  --assets   the packaged asset tree to load (default: this build's)\n"
    "  --timeout  wall seconds one game may take before it counts as hung (default 300)\n"
    "  --per-game adds each game's result (without its wall time) to the level's line\n"
    "  --shots    saves DIR/<level file name>.png: the board of each level's first game at its start\n"
    "  --boards   prints each game's board (item codes) at every rest to stderr\n";

// What the command line asks for, with the defaults for options not given. Children get it
// unchanged through fork.
struct Options {
    std::vector<std::string> levels;
    int games = 20;
    unsigned long long seed = 1;
    Strategy strategy = Strategy::Greedy;
    int jobs = 1;
    std::string assets;
    std::string shots;
    bool perGame = false;
    bool boards = false;
    int timeout = 300;
};

long long Number(const std::string& option, const std::string& text, long long least)
{
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // used tells how much of the text was read: "12x" gives 2 of 3 characters and is refused. Text
    // that is no number and numbers too large for long long make stoll throw, which leaves used at
    // 0.
    if (used != text.size() || value < least)
        throw std::invalid_argument(option + " needs a whole number of at least " + std::to_string(least) + ", not \"" + text + "\"");
    return value;
}

Options Parse(const std::vector<std::string>& args)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not read it again as an option or a level
        // file.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--games")
            options.games = static_cast<int>(Number(arg, value(), 1));
        else if (arg == "--seed")
            options.seed = static_cast<unsigned long long>(Number(arg, value(), 0));
        else if (arg == "--jobs")
            options.jobs = static_cast<int>(Number(arg, value(), 1));
        else if (arg == "--timeout")
            options.timeout = static_cast<int>(Number(arg, value(), 1));
        else if (arg == "--assets")
            options.assets = value();
        else if (arg == "--per-game")
            options.perGame = true;
        else if (arg == "--boards")
            options.boards = true;
        else if (arg == "--shots")
            options.shots = value();
        else if (arg == "--strategy") {
            const std::string& name = value();
            if (name != "greedy" && name != "random")
                throw std::invalid_argument("--strategy is greedy or random, not \"" + name + "\"");
            options.strategy = name == "greedy" ? Strategy::Greedy : Strategy::Random;
        } else if (arg.rfind("--", 0) == 0)
            throw std::invalid_argument("unknown option \"" + arg + "\"");
        else
            options.levels.push_back(arg);
    }
    // The checks wait until all arguments are read, so options may stand before or after the level
    // files.
    if (options.levels.empty())
        throw std::invalid_argument("no level file given");
    for (const std::string& level : options.levels)
        if (!std::filesystem::is_regular_file(level))
            throw std::invalid_argument("cannot read level file " + level);
    if (!options.shots.empty())
        std::filesystem::create_directories(options.shots);
    if (!options.assets.empty() && !std::filesystem::is_directory(options.assets))
        throw std::invalid_argument("--assets " + options.assets + " is no folder");
    return options;
}

// One game in progress as the parent sees it: fd is the read end of its pipe, output gathers what
// has arrived so far, and level and game say where its result belongs.
struct Running {
    pid_t pid;
    int fd;
    std::size_t level;
    int game;
    std::string output;
    std::chrono::steady_clock::time_point began;
};

// The child's side: one game, its result as one JSON line on the pipe.
[[noreturn]] void PlayInChild(const Options& options, const std::string& level, int game, int fd)
{
    nlohmann::json line;
    try {
        BotLimits limits;
        limits.dumpBoards = options.boards;
        // Only a level's first game takes the picture. With --shots out, levels/level12.xml is
        // saved as out/level12.png.
        if (!options.shots.empty() && game == 0)
            limits.startShot = (std::filesystem::path(options.shots) / std::filesystem::path(level).filename()).replace_extension(".png").string();
        const GameResult result = PlayGame(level, options.seed + static_cast<unsigned long long>(game), options.strategy, limits);
        line = GameResultToJson(result);
    } catch (const std::exception& error) {
        // A thrown error still becomes a result line, so the parent reports its message and not a
        // crash.
        line = {{"problem", std::string("fatal error: ") + error.what()}};
    }
    const std::string text = line.dump() + "\n";
    std::size_t written = 0;
    // One write may take only part of the text, so the rest is sent in further rounds.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // _exit does not flush the C streams, so text still buffered there would be lost without this.
    std::fflush(nullptr);
    // Skips the static teardown of a game that may have broken down half way.
    ::_exit(0);
}

// Ends one child and turns what it sent into a result. The kill has to come before waitpid, which
// would otherwise block on a hung game; the wait also clears the ended process away. Whatever a
// timed-out game had sent is dropped.
GameResult Finish(Running& child, bool timedOut, int timeout)
{
    if (timedOut)
        ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.fd);
    GameResult result;
    if (timedOut) {
        result.problem = "hang: no answer within " + std::to_string(timeout) + " s";
        result.seconds = timeout;
        return result;
    }
    try {
        // A full answer counts whatever the exit status was. Missing or broken JSON falls through
        // to the crash message, which names the signal if one ended the child.
        if (!child.output.empty())
            return GameResultFromJson(nlohmann::json::parse(child.output));
    } catch (const std::exception&) {
    }
    result.problem = WIFSIGNALED(status) ? "crash: signal " + std::to_string(WTERMSIG(status)) : "crash: the game gave no result";
    return result;
}

int Run(const Options& options)
{
    // Each game has its slot from the start, so games may finish in any order and still land under
    // their level and number.
    std::vector<std::vector<GameResult>> results(options.levels.size(), std::vector<GameResult>(static_cast<size_t>(options.games)));
    std::vector<std::pair<std::size_t, int>> queue;
    for (std::size_t level = 0; level < options.levels.size(); ++level)
        for (int game = 0; game < options.games; ++game)
            queue.emplace_back(level, game);
    std::size_t next = 0, printed = 0;
    std::vector<int> done(options.levels.size(), 0);
    std::vector<Running> running;
    // If the second level finishes first, its line waits here until the first level's games are
    // all in, and then both come out in one call.
    const auto printReady = [&] {
        // Lines come out in the order the levels were given, each once all its games are in.
        while (printed < options.levels.size() && done[printed] == options.games) {
            auto figures = LevelFigures(options.levels[printed], options.seed, options.strategy, results[printed]);
            figures["rules"] = ZESTREL_RULES_HASH;
            if (options.perGame)
                for (const GameResult& game : results[printed]) {
                    auto line = GameResultToJson(game);
                    // Wall time differs from run to run, so it would make the lines of equal games
                    // differ.
                    line.erase("seconds");
                    figures["per_game"].push_back(line);
                }
            std::cout << figures.dump() << std::endl;
            ++printed;
        }
    };
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && static_cast<int>(running.size()) < options.jobs) {
            int pipeFds[2];
            if (::pipe(pipeFds) != 0)
                throw std::runtime_error("cannot open a pipe to a game");
            // Text still buffered at the fork would be copied into the child and printed again by
            // its own flush.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0)
                throw std::runtime_error("cannot start a game process");
            const auto [level, game] = queue[next++];
            if (pid == 0) {
                ::close(pipeFds[0]);
                // The child inherits the parent's read ends of the other games' pipes and has no
                // use for them. PlayInChild never returns, so the child does not go on with this
                // loop.
                for (const Running& other : running)
                    ::close(other.fd);
                PlayInChild(options, options.levels[level], game, pipeFds[1]);
            }
            ::close(pipeFds[1]);
            // The parent has just closed its write end. If it kept it, the pipe would never report
            // its end after the child is gone, and children forked later would hold a copy too.
            running.push_back({pid, pipeFds[0], level, game, {}, std::chrono::steady_clock::now()});
        }
        // Rebuilt on each pass in the order of running, so that fds[i] belongs to running[i]. The
        // poll waits 1000 ms at most, which gets the time limits checked even while every game is
        // silent.
        std::vector<pollfd> fds;
        for (const Running& child : running)
            fds.push_back({child.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 1000);
        // Goes backwards because erasing entry i shifts only the entries above it, which are
        // already done. Going forwards, running[i] and fds[i] would no longer belong together
        // after an erase.
        for (std::size_t i = running.size(); i-- > 0;) {
            Running& child = running[i];
            bool ended = false;
            // Reads one piece of up to 4096 bytes a pass; a longer answer is picked up on later
            // passes. A read of 0 bytes means that the child has closed its end.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t n = ::read(child.fd, buffer, sizeof buffer);
                if (n > 0)
                    child.output.append(buffer, static_cast<std::size_t>(n));
                else
                    ended = true;
            }
            // A game whose pipe has just ended is never counted as timed out, even if the limit
            // has passed.
            const bool timedOut = !ended
                && std::chrono::steady_clock::now() - child.began > std::chrono::seconds(options.timeout);
            if (ended || timedOut) {
                results[child.level][static_cast<size_t>(child.game)] = Finish(child, timedOut, options.timeout);
                ++done[child.level];
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        printReady();
    }
    // Problems inside games are told in the figures and do not change the exit code.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // These two are answered before Parse, which would refuse a command line without a level file.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--rules") {
            std::puts(ZESTREL_RULES_HASH);
            return 0;
        }
    Options options;
    try {
        options = Parse(args);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "levelbot: %s\n%s", error.what(), USAGE);
        return 2;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("LP_NUM_THREADS", "0", 0);
    // Set before the first fork, so each game inherits the same asset tree. The path is made
    // absolute, so it does not depend on the working directory later on.
    if (!options.assets.empty()) {
        const std::string assets = std::filesystem::absolute(options.assets).string();
        ResourceManager::SetAssetRoot(assets);
        engine::StorageDirectories::setApplicationDirectory(assets);
    }
    // The games draw nothing, so their pictures need sizes only, unless boards are shot.
    engine::Texture::setPixelsSkipped(options.shots.empty());
    // The games' records live in a scratch folder of their own, gone when the bot ends.
    const auto scratch = std::filesystem::temp_directory_path() / ("levelbot-" + std::to_string(::getpid()));
    GameRun::SetOutputFolder(scratch);
    // Stays 1 when Run throws; bad arguments have already left with 2.
    int code = 1;
    try {
        code = Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelbot: %s\n", error.what());
    }
    // With an error code remove_all reports a failure instead of throwing, so a leftover folder
    // does not change the result. Only the parent comes here, as the children leave through _exit.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return code;
}
