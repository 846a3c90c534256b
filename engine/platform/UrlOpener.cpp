/*
 * Opens a web address outside the program. open() first puts the address through refusal(); in the
 * browser it then opens a tab, elsewhere it looks up the launcher program and runs it in a
 * separate process with the address as its only argument.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// A new tab that cannot reach back into the game's page.
EM_JS(void, zestrel_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
std::string& launcherProgram()
{
    static std::string program = "xdg-open";
    return program;
}
// The launcher's full path, or empty when it is not installed.
std::string findProgram(const std::string& program)
{
    // A name with a slash is taken as a path and not searched for in PATH.
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        // An empty entry in PATH means the current folder: "/a:" is searched as "/a" and then ".".
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        // After the last entry this lies past the end of the list, which stops the loop.
        start = end + 1;
    }
    return {};
}

} // namespace

void UrlOpener::setLauncher(std::string program) { launcherProgram() = std::move(program); }

const std::string& UrlOpener::launcher() { return launcherProgram(); }

std::string UrlOpener::refusal(const std::string& url)
{
    const bool http = url.rfind("http://", 0) == 0;
    const bool https = url.rfind("https://", 0) == 0;
    if (!http && !https)
        return "only http and https addresses are opened";
    // The bare prefix is 8 characters for https and 7 for http; an address of just that length has
    // nothing after it.
    if (url.size() == (https ? 8u : 7u))
        return "the address has no host";
    // The unsigned type matters: as signed chars, UTF-8 bytes would be negative and count as
    // control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return "the address holds spaces or control characters";
    return {};
}

bool UrlOpener::open(const std::string& url, std::string* error)
{
    if (const std::string why = refusal(url); !why.empty()) {
        Log::warning("UrlOpener: refused \"" + url + "\": " + why);
        if (error)
            *error = why;
        return false;
    }
#ifdef __EMSCRIPTEN__
    zestrel_open_tab(url.c_str());
    Log::info("UrlOpener: opening " + url);
    return true;
#endif
    // Everything the child needs is prepared before fork: after it only exec and _exit.
    std::string program = findProgram(launcherProgram());
    if (program.empty()) {
        const std::string why = "cannot open " + url + ": " + launcherProgram() + " is not installed";
        Log::warning("UrlOpener: " + why);
        if (error)
            *error = why;
        return false;
    }
    // execv wants writable strings, hence a copy of the address.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Forks twice: the child starts the grandchild and exits at once, so the wait below is short
    // and the launcher, no longer a child of this process, leaves no zombie here.
    const pid_t child = ::fork();
    if (child < 0) {
        if (error)
            *error = std::string("cannot start ") + program + ": " + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        // The grandchild runs the launcher, so nobody has to wait for the browser.
        if (::fork() == 0) {
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child has been collected.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Log::info("UrlOpener: opening " + url);
    return true;
}

} // namespace engine
