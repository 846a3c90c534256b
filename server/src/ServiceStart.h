#pragma once

#include <functional>
#include <string>

namespace gameserver {

class GuardedServer;

// What every program here takes to serve: where its records live, where it listens, the
// file that tells which port it got, and its certificate.
struct ServiceOptions {
    std::string storage;
    std::string host = "127.0.0.1";
    int port = 0;
    std::string portFile;
    std::string cert;
    std::string key;
};

// Walks a command line; Value() takes the argument after the current one.
class Arguments {
public:
    Arguments(int argc, char** argv, int first) : mArgc(argc), mArgv(argv), mAt(first - 1) {}
    bool Next() { return ++mAt < mArgc; }
    std::string Current() const { return mArgv[mAt]; }
    bool First() const { return mAt == 1; }
    std::string Value();

private:
    int mArgc;
    char** mArgv;
    int mAt;
};

// Takes the current argument when it is one of the shared options; false when it is not.
bool ReadServiceOption(Arguments& args, ServiceOptions& options);

// The certificate and key that a program speaking HTTPS only cannot start without.
void RequireCertificate(const ServiceOptions& options, const std::string& why);

// Binds the guarded HTTPS front to the options' host and port (0 picks a free one);
// returns the port bound. Every program here serves through that one front, so each has
// its deadlines, head caps and per-address limits.
int BindHttps(GuardedServer& server, const ServiceOptions& options);

// Writes the port file whole (readers poll for it) and prints the listening line.
void AnnounceListening(const std::string& program, const ServiceOptions& options, int bound,
    const std::string& suffix = "");

// Runs until SIGTERM or SIGINT has called stop; a client gone mid-answer is not fatal.
void RunUntilSignalled(const std::function<void()>& stop, const std::function<void()>& run);

} // namespace gameserver
