// zestrel-server: the game server. HTTPS only; storage in SQLite (default) or PostgreSQL.
#include "GameApi.h"
#include "StoreReceipts.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

const char* const USAGE =
    "usage: zestrel-server --cert FILE --key FILE [--storage sqlite:PATH|postgresql://...]\n"
    "                      [--host ADDRESS] [--port N] [--port-file FILE] [--threads N]\n"
    "                      [--realm TEXT] [--social-tokens FILE] [--cors-origin ORIGIN]... [--config FILE]\n"
    "  --storage        where the players' records live (default sqlite:zestrel-server.db)\n"
    "  --port           0 picks a free port; --port-file then tells which\n"
    "  --social-tokens  JSON object of social access tokens and the social id each proves\n"
    "  --cors-origin    a web page origin allowed to call the server (repeatable)\n"
    "  --config         JSON of the configuration record\n"
    "  --store-receipt-key FILE  the key store receipts are signed with (packages need it)\n";

httplib::SSLServer* gServer = nullptr;

void Stop(int)
{
    if (gServer)
        gServer->stop();
}

nlohmann::json ReadJson(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    if (value.is_discarded())
        throw std::runtime_error(path + " is not JSON");
    return value;
}

nlohmann::json DefaultConfig()
{
    return {{"appUrl", ""}, {"facebookAppNamespace", "zestrel"}, {"cdnUrl", ""}, {"versionPrefix", "v"},
        {"versions", {{"a", {{"startParams", {{"feedAssets", "1"}}}}}}}};
}

} // namespace

int main(int argc, char** argv)
{
    std::string storageLocation = "sqlite:zestrel-server.db", host = "127.0.0.1", cert, key, portFile;
    int port = 8443, threads = 64;
    gameserver::ApiSettings settings;
    settings.config = DefaultConfig();
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto next = [&]() -> std::string {
                if (i + 1 >= argc)
                    throw std::runtime_error(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--storage")
                storageLocation = next();
            else if (arg == "--host")
                host = next();
            else if (arg == "--port")
                port = std::stoi(next());
            else if (arg == "--port-file")
                portFile = next();
            else if (arg == "--threads")
                threads = std::max(1, std::stoi(next()));
            else if (arg == "--cert")
                cert = next();
            else if (arg == "--key")
                key = next();
            else if (arg == "--realm")
                settings.realm = next();
            else if (arg == "--social-tokens")
                settings.socialTokens = ReadJson(next()).get<std::map<std::string, std::string>>();
            else if (arg == "--cors-origin")
                settings.corsOrigins.insert(next());
            else if (arg == "--config")
                settings.config = ReadJson(next());
            else if (arg == "--store-receipt-key")
                settings.storeReceiptKey = gameserver::ReadReceiptKey(next());
            else if (arg == "--help" || arg == "-h") {
                std::cout << USAGE;
                return 0;
            } else
                throw std::runtime_error("unknown argument " + arg);
        }
        if (cert.empty() || key.empty())
            throw std::runtime_error("--cert and --key are required: the server speaks HTTPS only");
    } catch (const std::exception& error) {
        std::cerr << "zestrel-server: " << error.what() << "\n" << USAGE;
        return 2;
    }

    try {
        // Connections beyond a few dozen only queue inside the database.
        auto storage = gameserver::Storage::Open(storageLocation, std::min(threads, 24));
        gameserver::GameApi api(*storage, settings);
        httplib::SSLServer server(cert.c_str(), key.c_str());
        if (!server.is_valid())
            throw std::runtime_error("cannot use the certificate " + cert + " and key " + key);
        server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
        server.set_payload_max_length(1 << 20);
        // A worker serves one connection at a time: idle connections must not hold them long.
        server.set_keep_alive_timeout(2);
        server.set_keep_alive_max_count(1000);
        server.set_tcp_nodelay(true);
        const auto handler = [&api, &settings](const httplib::Request& req, httplib::Response& res) {
            const std::string origin = req.get_header_value("Origin");
            const bool allowedOrigin = !origin.empty() && settings.corsOrigins.count(origin) != 0;
            if (allowedOrigin) {
                res.set_header("Access-Control-Allow-Origin", origin);
                res.set_header("Vary", "Origin");
                res.set_header("Access-Control-Expose-Headers", "WWW-Authenticate");
            }
            if (req.method == "OPTIONS") {
                if (!allowedOrigin) {
                    res.status = 403;
                    return;
                }
                res.status = 204;
                res.set_header("Access-Control-Allow-Methods", "GET, PUT, POST, DELETE");
                res.set_header("Access-Control-Allow-Headers",
                    "Authorization, Content-Type, platform, AccessToken, app-version");
                res.set_header("Access-Control-Max-Age", "600");
                return;
            }
            gameserver::ApiRequest request;
            request.method = req.method == "HEAD" ? "GET" : req.method;
            request.target = req.target;
            for (const auto& [name, value] : req.headers) {
                std::string lower = name;
                for (char& c : lower)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                request.headers[lower] = value;
            }
            request.body = req.body;
            gameserver::ApiAnswer answer;
            try {
                answer = api.Handle(request);
            } catch (const std::exception& error) {
                std::cerr << "zestrel-server: " << req.method << " " << req.target << ": " << error.what() << "\n";
                answer.status = 500;
                answer.body = {{"error", "internal error"}};
            }
            res.status = answer.status;
            for (const auto& [name, value] : answer.headers)
                res.set_header(name, value);
            if (answer.raw.empty())
                res.set_content(answer.body.dump(), answer.contentType.c_str());
            else
                res.set_content(answer.raw, answer.contentType.c_str());
        };
        // Every path goes to the one dispatcher, which answers unknown ones itself.
        server.Get(".*", handler);
        server.Put(".*", handler);
        server.Post(".*", handler);
        server.Delete(".*", handler);
        server.Options(".*", handler);
        const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
        if (bound <= 0)
            throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
        if (!portFile.empty()) {
            const std::string temporary = portFile + ".tmp";
            std::ofstream(temporary) << bound << "\n";
            std::rename(temporary.c_str(), portFile.c_str());
        }
        std::cout << "zestrel-server: listening on https://" << host << ":" << bound << "/ with " << storageLocation.substr(0, storageLocation.find(':'))
                  << std::endl;
        gServer = &server;
        std::signal(SIGTERM, Stop);
        std::signal(SIGINT, Stop);
        std::signal(SIGPIPE, SIG_IGN); // a client gone mid-answer is not fatal
        server.listen_after_bind();
        gServer = nullptr;
    } catch (const std::exception& error) {
        std::cerr << "zestrel-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
