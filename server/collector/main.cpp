// zestrel-collector: our own event collector. HTTPS only; storage in SQLite (default) or
// PostgreSQL. "report" prints the level funnel of the stored events.
#include "ApiHttp.h"
#include "Collector.h"
#include "GuardedServer.h"
#include "ServiceStart.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

// Goes to stdout with exit code 0 when help is asked for, and to stderr after the error when the
// arguments are wrong.
const char* const USAGE =
    "usage: zestrel-collector --cert FILE --key FILE [--storage sqlite:PATH|postgresql://...]\n"
    "                         [--host ADDRESS] [--port N] [--port-file FILE] [--read-token-file FILE]\n"
    "                         [--rate EVENTS_PER_SECOND] [--burst N] [--byte-rate BYTES_PER_SECOND] [--byte-burst N]\n"
    "                         [--player-rate EVENTS_PER_SECOND] [--player-burst N] [--cors-origin ORIGIN]...\n"
    "       zestrel-collector report [--storage ...] [--figures FILE] [--json]\n"
    "  --read-token-file  the token a reader sends as \"Authorization: Bearer TOKEN\"\n"
    "  --rate, --burst    events one client address may send (default 200 a second, 400 at once)\n"
    "  --byte-rate, --byte-burst  bytes of bodies one address may send (default 256 KB a second, 2 MB at once)\n"
    "  --player-rate, --player-burst  events one player may send from one address (default 20 a second, 400 at once)\n"
    "  --cors-origin      the origin of a web page that may send events and sessions (once per origin);\n"
    "                     without any, pages of every origin may\n"
    "  report             per level: starts, wins, losses, quits, win rate, mean moves left of the\n"
    "                     wins and boosters used, beside the level bot's figures\n";

// Throws on a file it can't open or a token that is too short. It runs while the arguments are
// parsed, so either ends the program with the usage text and code 2.
std::string ReadToken(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::string token;
    // Only the first line counts. getline drops the newline but keeps other trailing characters,
    // and they become part of the token.
    std::getline(in, token);
    // An empty file leaves an empty token, which is refused here as well.
    if (token.size() < 16)
        throw std::runtime_error(path + ": the read token needs at least 16 characters");
    return token;
}

// Prints the funnel once and returns the process's exit code. Errors are left to main, which
// reports them and exits with 1.
int Report(const std::string& storageLocation, const std::string& figures, bool json)
{
    auto storage = gameserver::Storage::Open(storageLocation, 1, gameserver::Collector::Owner());
    // Done before reading so that the tables exist even when the collector has never run on this
    // storage.
    gameserver::Collector::CreateSchema(*storage);
    long long skipped = 0;
    const nlohmann::json funnel = gameserver::LevelFunnel(*storage, figures, &skipped);
    // Written to stderr, so that stdout holds nothing but the table or the JSON and can be piped
    // on.
    if (skipped > 0)
        std::cerr << "zestrel-collector: skipped " << skipped << " events it could not read\n";
    if (json)
        std::cout << funnel.dump(1) << "\n";
    else
        std::cout << gameserver::FunnelTable(funnel);
    return 0;
}

} // namespace

// Works in two stages with separate exit codes: 2 when the arguments are wrong, 1 when the report
// or the server fails, 0 otherwise.
int main(int argc, char** argv)
{
    gameserver::ServiceOptions options;
    // These defaults are set before parsing so that options can override them. The file names are
    // relative, so they depend on the working directory.
    options.storage = "sqlite:zestrel-collector.db";
    options.port = 8444;
    std::string figures = "assets/levels/figures.jsonl";
    bool report = false, json = false;
    gameserver::CollectorSettings settings;
    std::set<std::string> corsOrigins;
    try {
        for (gameserver::Arguments args(argc, argv, 1); args.Next();) {
            const std::string arg = args.Current();
            const auto next = [&args] { return args.Value(); };
            // The word must come first, and the branches for --figures and --json test the flag it
            // sets. Without it they fall through to the unknown argument error.
            if (arg == "report" && args.First())
                report = true;
            else if (gameserver::ReadServiceOption(args, options))
                continue;
            else if (arg == "--figures" && report)
                figures = next();
            else if (arg == "--json" && report)
                json = true;
            else if (arg == "--read-token-file")
                settings.readToken = ReadToken(next());
            else if (arg == "--rate")
                settings.eventsPerSecond = std::max(0.1, std::stod(next()));
            else if (arg == "--burst")
                settings.burst = std::max(1.0, std::stod(next()));
            else if (arg == "--player-rate")
                settings.playerEventsPerSecond = std::max(0.1, std::stod(next()));
            else if (arg == "--player-burst")
                settings.playerBurst = std::max(1.0, std::stod(next()));
            else if (arg == "--byte-rate")
                settings.bytesPerSecond = std::max(1.0, std::stod(next()));
            else if (arg == "--byte-burst")
                settings.byteBurst = std::max(1.0, std::stod(next()));
            else if (arg == "--cors-origin")
                corsOrigins.insert(next());
            else if (arg == "--help" || arg == "-h") {
                std::cout << USAGE;
                return 0;
            } else
                throw std::runtime_error("unknown argument " + arg);
        }
        // A report opens no port, so it needs no certificate. The test waits until all arguments
        // are read, since --cert and --key may come in any order.
        if (!report)
            gameserver::RequireCertificate(options, "--cert and --key are required: the collector speaks HTTPS only");
    } catch (const std::exception& error) {
        // Help returned earlier, so only real mistakes get here.
        std::cerr << "zestrel-collector: " << error.what() << "\n" << USAGE;
        return 2;
    }

    try {
        if (report)
            return Report(options.storage, figures, json);
        auto storage = gameserver::Storage::Open(options.storage, 8, gameserver::Collector::Owner());
        // Storage, collector and server are declared in this order because locals are destroyed in
        // reverse: the server goes before the collector its handler refers to, and the storage
        // goes last.
        gameserver::Collector collector(*storage, settings);
        // The body cap is the crash limit plus 65536 bytes, which leaves room for what surrounds a
        // crash of the largest size.
        gameserver::ConnectionLimits limits;
        // Larger bodies are refused with 413 before they are read.
        limits.maxBodyBytes = settings.maxCrashBytes + 64 * 1024;
        gameserver::GuardedServer server(options.cert, options.key, limits);
        // Turns a library request into a CollectorRequest and writes the answer back. Both
        // captures are references to locals of main, so they stay valid only while main is running
        // the server.
        const auto handler = [&collector, &corsOrigins](const httplib::Request& req, httplib::Response& res) {
            // The page's analytics function posts events from the game's page; only what it
            // sends is open to other origins, never the reads.
            static const gameserver::CrossOrigin page{"POST", "Content-Type", ""};
            const bool sent = req.path == "/v1/events" || req.path == "/v1/sessions";
            // A preflight OPTIONS is answered completely here and ends the handler. A POST only
            // gains its cross-origin headers and goes on to be stored. With no --cors-origin the
            // set is empty, and the last argument then admits every origin.
            if (sent && (req.method == "POST" || req.method == "OPTIONS")
                && gameserver::AnswerCrossOrigin(page, corsOrigins, req, res, corsOrigins.empty()))
                return;
            gameserver::CollectorRequest request;
            request.method = req.method;
            request.path = req.path;
            request.remote = req.remote_addr;
            // Header names are case-insensitive in HTTP, so they are lowered to give one key for
            // each. If a header is repeated, the last one visited wins.
            for (const auto& [name, value] : req.headers) {
                std::string lower = name;
                // tolower is undefined for negative values, so a char above 127 has to pass
                // through unsigned char first.
                for (char& c : lower)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                request.headers[lower] = value;
            }
            // Undoes the renaming made by the pre-routing handler below, so the collector sees the
            // upload's own content type, boundary included, together with the untouched body.
            if (const auto form = request.headers.find("x-form-content-type"); form != request.headers.end()) {
                request.headers["content-type"] = form->second;
                request.headers.erase(form);
            }
            request.body = req.body;
            // As with the headers, a repeated parameter keeps the last value visited.
            for (const auto& [name, value] : req.params)
                request.query[name] = value;
            gameserver::CollectorAnswer answer;
            try {
                answer = collector.Handle(request);
            } catch (const std::exception& error) {
                // The details go to the log only; the client gets a bare 500, and one failing
                // request doesn't stop the server.
                std::cerr << "zestrel-collector: " << req.method << " " << req.path << ": " << error.what() << "\n";
                answer = {500, {{"error", "internal error"}}};
            }
            res.status = answer.status;
            // What was stored as it came may hold bytes that are not UTF-8; the answer still goes out.
            res.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
        };
        // The library parses form bodies itself and drops the part headers the upload is
        // checked by; the raw body is kept instead, under its own content type.
        server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
            // The library hands over a const request, yet the headers must change before it reads
            // the body, because the content type decides how the body is read.
            auto& request = const_cast<httplib::Request&>(req);
            if (request.is_multipart_form_data()) {
                // Copied before the erase, which would otherwise lose the boundary needed to split
                // the parts later.
                const std::string type = request.get_header_value("Content-Type");
                // The headers are a multimap, so emplace alone would add a second Content-Type
                // beside the first.
                request.headers.erase("Content-Type");
                request.headers.emplace("Content-Type", "application/octet-stream");
                request.headers.emplace("X-Form-Content-Type", type);
            }
            // Tells the library to carry on with its normal routing; nothing has been answered
            // yet.
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.Route(handler, {corsOrigins, nullptr, {}});
        // Binding comes before the announcement, so the port announced is the one really held, and
        // a failed bind throws or returns before serving starts.
        const int bound = gameserver::BindHttps(server, options);
        gameserver::AnnounceListening("zestrel-collector", options, bound);
        // Takes one callback to stop the server and one to run it. Both refer to the local server,
        // so main must not leave this scope before the call returns.
        gameserver::RunUntilSignalled([&server] { server.Stop(); }, [&server] { server.Run(); });
    } catch (const std::exception& error) {
        // The usage text is left out here, since the arguments were already accepted.
        std::cerr << "zestrel-collector: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
