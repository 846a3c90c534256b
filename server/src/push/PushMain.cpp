// zestrel-push: the push service the desktop build registers its device with. HTTPS only.
#include "GuardedServer.h"
#include "ServiceStart.h"
#include "push/PushRegistry.h"

#include <httplib.h>

#include <iostream>

namespace {

// Lists the few options this service takes; anything else is refused as unknown.
const char* const USAGE =
    "usage: zestrel-push --cert FILE --key FILE [--storage sqlite:PATH] [--host ADDRESS] [--port N]\n"
    "                    [--port-file FILE]\n"
    "  POST /v1/register {platform, sender, installation} answers {token}: the device's push token\n";

} // namespace

// Ends with 2 for a refused command line, 1 for a failure while starting or serving, and 0 after
// --help or a normal stop.
int main(int argc, char** argv)
{
    gameserver::ServiceOptions options;
    options.storage = "sqlite:zestrel-push.db";
    options.port = 8446;
    try {
        for (gameserver::Arguments args(argc, argv, 1); args.Next();) {
            const std::string arg = args.Current();
            if (gameserver::ReadServiceOption(args, options))
                continue;
            if (arg == "--help" || arg == "-h") {
                std::cout << USAGE;
                return 0;
            }
            throw std::runtime_error("unknown argument " + arg);
        }
        gameserver::RequireCertificate(options, "--cert and --key are required");
    } catch (const std::exception& error) {
        std::cerr << "zestrel-push: " << error.what() << "\n" << USAGE;
        return 2;
    }
    try {
        auto store = gameserver::Storage::Open(options.storage, 1);
        // Prepares its table in the constructor, so a storage that cannot be used stops the
        // program before a port is bound. It is declared before the server because the handler
        // keeps a reference to it.
        pushstandin::PushRegistry registry(*store);
        gameserver::ConnectionLimits limits;
        // Ample for a registration: sender and installation are at most 128 characters each and
        // platform is a short word.
        limits.maxBodyBytes = 4 * 1024;
        gameserver::GuardedServer server(options.cert, options.key, limits);
        // No page of ours registers a device: a page of any origin is refused.
        const gameserver::RequestRules pagesRefused{{}, [](const httplib::Request&) { return true; }, {}};
        server.Route([&registry](const httplib::Request& req, httplib::Response& res) {
            gameserver::ApiAnswer answer;
            try {
                answer = registry.Handle(req.method, req.path, req.body, req.remote_addr);
            } catch (const std::exception& error) {
                // The cause goes to the service's own error output; the client gets a bare 500, so
                // database messages do not reach it.
                std::cerr << "zestrel-push: " << req.method << " " << req.path << ": " << error.what() << "\n";
                answer.status = 500;
                answer.body = {{"error", "internal error"}};
            }
            // Reached by normal and failed requests alike, so both are answered as JSON.
            res.status = answer.status;
            res.set_content(answer.body.dump(), "application/json");
        }, pagesRefused);
        const int bound = gameserver::BindHttps(server, options);
        gameserver::AnnounceListening("zestrel-push", options, bound);
        // Blocks here while serving; the first callback is what ends the second.
        gameserver::RunUntilSignalled([&server] { server.Stop(); }, [&server] { server.Run(); });
    } catch (const std::exception& error) {
        std::cerr << "zestrel-push: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
