/*
 * Carries a server program from its command line to its end: shared options are read, a
 * certificate demanded, the port bound and announced, and the program run until a signal.
 * Announcing needs the port that binding returned, which may differ from the one asked for. The
 * only state kept here is the stop function that the signal handler reaches.
 */
#include "ServiceStart.h"

#include "GuardedServer.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace gameserver {
namespace {

std::function<void()> gStop;

void Stop(int)
{
    if (gStop)
        gStop();
}

} // namespace

std::string Arguments::Value()
{
    const std::string name = Current();
    if (mAt + 1 >= mArgc)
        throw std::runtime_error(name + " needs a value");
    // Moving mAt onto the value makes the caller's next Next() step past it.
    return mArgv[++mAt];
}

bool ReadServiceOption(Arguments& args, ServiceOptions& options)
{
    const std::string arg = args.Current();
    if (arg == "--storage")
        options.storage = args.Value();
    else if (arg == "--host")
        options.host = args.Value();
    else if (arg == "--port")
        options.port = std::stoi(args.Value());
    else if (arg == "--port-file")
        options.portFile = args.Value();
    else if (arg == "--cert")
        options.cert = args.Value();
    else if (arg == "--key")
        options.key = args.Value();
    else
        return false;
    return true;
}

void RequireCertificate(const ServiceOptions& options, const std::string& why)
{
    if (options.cert.empty() || options.key.empty())
        throw std::runtime_error(why);
}

int BindHttps(GuardedServer& server, const ServiceOptions& options)
{
    const int bound = server.Bind(options.host, options.port);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
    return bound;
}

void AnnounceListening(const std::string& program, const ServiceOptions& options, int bound, const std::string& suffix)
{
    if (!options.portFile.empty()) {
        const std::string temporary = options.portFile + ".tmp";
        // The unnamed stream closes at the end of this statement, so the file is whole before the
        // rename puts it in place.
        std::ofstream(temporary) << bound << "\n";
        std::rename(temporary.c_str(), options.portFile.c_str());
    }
    std::cout << program << ": listening on https://" << options.host << ":" << bound << "/" << suffix << std::endl;
}

void RunUntilSignalled(const std::function<void()>& stop, const std::function<void()>& run)
{
    // Set before the handlers, so a signal arriving at once finds a function to call.
    gStop = stop;
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    // Otherwise writing to a closed connection would end the process.
    std::signal(SIGPIPE, SIG_IGN);
    run();
    gStop = nullptr;
}

} // namespace gameserver
