// zestrel-server: the game server. HTTPS only; storage in SQLite (default) or PostgreSQL.
#include "ApiHttp.h"
#include "GameApi.h"
#include "GuardedServer.h"
#include "ServiceStart.h"
#include "SocialTokenCheck.h"
#include "StoreReceipts.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

// Printed to stdout for --help, and to stderr after the message when the command line is refused.
const char* const USAGE =
    "usage: zestrel-server --cert FILE --key FILE [--storage sqlite:PATH|postgresql://...]\n"
    "                      [--host ADDRESS] [--port N] [--port-file FILE] [--threads N]\n"
    "                      [--realm TEXT] [--social-tokens FILE] [--cors-origin ORIGIN]... [--config FILE]\n"
    "                      [--max-connections N] [--max-connections-per-address N]\n"
    "                      [--request-timeout SECONDS] [--handshake-timeout SECONDS]\n"
    "  --threads        database connections at most (PostgreSQL)\n"
    "  --max-connections  clients served at once (default 1024); when full, the longest waiting one is dropped\n"
    "  --request-timeout  time for a request's head and body to arrive (default 10)\n"
    "  --storage        where the players' records live (default sqlite:zestrel-server.db)\n"
    "  --port           0 picks a free port; --port-file then tells which\n"
    "  --social-tokens  JSON object of social access tokens and the social id each proves\n"
    "  --cors-origin    a web page origin allowed to call the server (repeatable)\n"
    "  --config         JSON of the configuration record\n"
    "  --social-url     the social network (https://HOST:PORT/) that checks access tokens\n"
    "  --social-ca      the authority of the social network's certificate\n"

    "  --store-receipt-key FILE  the key store receipts are signed with (packages need it)\n"
    "  --registration-burst N, --registrations-per-minute N\n"
    "                   players one address may register at once (default 60) and a minute after (30)\n";

// Throws with the path in its message whether the file cannot be opened or does not parse. Main
// calls it while reading options, so either failure ends the program with status 2.
nlohmann::json ReadJson(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // With exceptions switched off, a syntax error comes back as a discarded value, which lets the
    // error below name the file instead of a parse position.
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    if (value.is_discarded())
        throw std::runtime_error(path + " is not JSON");
    return value;
}

// Takes fractions of a second: "2.5" becomes 2500 ms. What falls below one millisecond, zero and
// negatives included, is raised to 1, so a timeout is never zero. Text that does not begin with a
// number makes std::stod throw.
std::chrono::milliseconds Milliseconds(const std::string& seconds)
{
    return std::chrono::milliseconds(std::max(1LL, static_cast<long long>(std::stod(seconds) * 1000)));
}

// The configuration used without --config. A file given there replaces this object whole; the two
// are not merged, so the file has to carry every entry it needs.
nlohmann::json DefaultConfig()
{
    return {{"appUrl", ""}, {"facebookAppNamespace", "zestrel"}, {"cdnUrl", ""}, {"versionPrefix", "v"},
        {"versions", {{"a", {{"startParams", {{"feedAssets", "1"}}}}}}}};
}

} // namespace

// Works in two stages with their own exit status: 2 when the command line is refused, 1 when
// opening the storage, binding or serving throws. A normal stop and --help give 0.
int main(int argc, char** argv)
{
    gameserver::ServiceOptions options;
    options.storage = "sqlite:zestrel-server.db";
    options.port = 8443;
    // Cut to 24 at most when the storage is opened, so this default asks for 24 and only a smaller
    // --threads changes the number.
    int threads = 64;
    gameserver::ApiSettings settings;
    gameserver::ConnectionLimits limits;
    std::string socialUrl, socialCa;
    settings.config = DefaultConfig();
    try {
        // Numbers are converted as they are met, so a malformed one throws out of the loop into
        // the handler that prints the usage.
        for (gameserver::Arguments args(argc, argv, 1); args.Next();) {
            const std::string arg = args.Current();
            const auto next = [&args] { return args.Value(); };
            // The options shared with the other services get the first look; an argument taken
            // here does not reach the chain below.
            if (gameserver::ReadServiceOption(args, options))
                continue;
            // Each branch calls next() at most once, because the call consumes the option's value.
            // Counts below 1 are raised to 1, so "--threads 0" means one. Repeated options
            // overwrite the earlier value, except --cors-origin, which adds to a set.
            if (arg == "--threads")
                threads = std::max(1, std::stoi(next()));
            else if (arg == "--max-connections")
                limits.maxConnections = static_cast<std::size_t>(std::max(1, std::stoi(next())));
            else if (arg == "--max-connections-per-address")
                limits.maxPerAddress = static_cast<std::size_t>(std::max(1, std::stoi(next())));
            else if (arg == "--request-timeout")
                limits.request = Milliseconds(next());
            else if (arg == "--handshake-timeout")
                limits.handshake = Milliseconds(next());
            else if (arg == "--realm")
                settings.realm = next();
            else if (arg == "--social-tokens")
                settings.socialTokens = ReadJson(next()).get<std::map<std::string, std::string>>();
            else if (arg == "--cors-origin")
                settings.corsOrigins.insert(next());
            else if (arg == "--config")
                settings.config = ReadJson(next());
            else if (arg == "--social-url")
                socialUrl = next();
            else if (arg == "--social-ca")
                socialCa = next();
            else if (arg == "--registration-burst")
                settings.registrationBurst = std::max(1.0, std::stod(next()));
            else if (arg == "--registrations-per-minute")
                settings.registrationsPerMinute = std::max(0.01, std::stod(next()));
            else if (arg == "--store-receipt-key")
                settings.storeReceiptKey = gameserver::ReadReceiptKey(next());
            else if (arg == "--help" || arg == "-h") {
                std::cout << USAGE;
                // Leaves before the certificate is required, so help works without --cert and
                // --key.
                return 0;
            } else
                throw std::runtime_error("unknown argument " + arg);
        }
        // Waits until the loop is done, since the options may come in any order.
        gameserver::RequireCertificate(options, "--cert and --key are required: the server speaks HTTPS only");
        if (!socialUrl.empty()) {
            // Both callbacks below hold a copy of this shared pointer, which keeps the one checker
            // alive after this block ends, for as long as settings or a copy of it holds them.
            // Without --social-url the callbacks keep whatever ApiSettings gave them.
            const auto check = std::make_shared<gameserver::SocialTokenCheck>(socialUrl, socialCa);
            settings.socialTokenOwner = [check](const std::string& token, const std::string& address) {
                return check->Owner(token, address);
            };
            settings.socialFriends = [check](const std::string& token, const std::string& address) {
                return check->Friends(token, address);
            };
        }
    } catch (const std::exception& error) {
        std::cerr << "zestrel-server: " << error.what() << "\n" << USAGE;
        return 2;
    }

    try {
        // Connections beyond a few dozen only queue inside the database.
        auto storage = gameserver::Storage::Open(options.storage, std::min(threads, 24), gameserver::GameApi::Owner());
        // The order of declaration counts: locals are destroyed in reverse, so the server, whose
        // handler refers to api and settings, goes before api, and api goes before the storage it
        // was given.
        gameserver::GameApi api(*storage, settings);
        gameserver::GuardedServer server(options.cert, options.key, limits);
        // The access token goes on to the social network in its questions.
        server.Route([&api, &settings](const httplib::Request& req, httplib::Response& res) {
            gameserver::ServeApi(api, settings, req, res);
        }, {settings.corsOrigins, nullptr, {{"AccessToken", gameserver::SocialTokenCheck::MOST_TOKEN_BYTES}}});
        // Bound before anything is announced, so the port reported is already taken. The returned
        // number is passed on because with --port 0 options.port does not tell which port was
        // picked.
        const int bound = gameserver::BindHttps(server, options);
        // Only the part of the storage setting before the first colon is shown:
        // "sqlite:zestrel-server.db" gives "sqlite", and a PostgreSQL address keeps its host and
        // credentials out of the output.
        gameserver::AnnounceListening("zestrel-server", options, bound,
            " with " + options.storage.substr(0, options.storage.find(':')));
        gameserver::RunUntilSignalled([&server] { server.Stop(); }, [&server] { server.Run(); });
    } catch (const std::exception& error) {
        // No usage text here: the command line was accepted, and what failed came later.
        std::cerr << "zestrel-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
