// zestrel-store-sandbox: the store the desktop build and the tests buy from. HTTPS only.
#include "StoreReceipts.h"
#include "store/StoreSandbox.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>

namespace {

const char* const USAGE =
    "usage: zestrel-store-sandbox --cert FILE --key FILE --receipt-key FILE [--storage sqlite:PATH]\n"
    "                             [--host ADDRESS] [--port N] [--port-file FILE] [--bundle-id ID]\n"
    "                             [--outcome success|cancel|failure] [--cors-origin ORIGIN]...\n"
    "  --receipt-key  file holding the key receipts are signed with (the game server's too)\n"
    "  --outcome      the answer to every purchase until POST /v1/outcome chooses another\n";

httplib::SSLServer* gServer = nullptr;

void Stop(int)
{
    if (gServer)
        gServer->stop();
}

} // namespace

int main(int argc, char** argv)
{
    std::string storage = "sqlite:zestrel-store-sandbox.db", host = "127.0.0.1", cert, key, keyFile, portFile;
    std::string bundleId = "com.zestrel.game";
    storesandbox::Outcome fallback;
    std::set<std::string> corsOrigins;
    int port = 8444;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto next = [&]() -> std::string {
                if (i + 1 >= argc)
                    throw std::runtime_error(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--storage")
                storage = next();
            else if (arg == "--host")
                host = next();
            else if (arg == "--port")
                port = std::stoi(next());
            else if (arg == "--port-file")
                portFile = next();
            else if (arg == "--cert")
                cert = next();
            else if (arg == "--key")
                key = next();
            else if (arg == "--receipt-key")
                keyFile = next();
            else if (arg == "--cors-origin")
                corsOrigins.insert(next());
            else if (arg == "--bundle-id")
                bundleId = next();
            else if (arg == "--outcome") {
                fallback.kind = next();
                if (fallback.kind != "success" && fallback.kind != "cancel" && fallback.kind != "failure")
                    throw std::runtime_error("--outcome is success, cancel or failure");
            } else if (arg == "--help" || arg == "-h") {
                std::cout << USAGE;
                return 0;
            } else
                throw std::runtime_error("unknown argument " + arg);
        }
        if (cert.empty() || key.empty() || keyFile.empty())
            throw std::runtime_error("--cert, --key and --receipt-key are required");
    } catch (const std::exception& error) {
        std::cerr << "zestrel-store-sandbox: " << error.what() << "\n" << USAGE;
        return 2;
    }
    try {
        auto store = gameserver::Storage::Open(storage, 1);
        storesandbox::StoreSandbox sandbox(*store, gameserver::ReadReceiptKey(keyFile), bundleId, fallback);
        httplib::SSLServer server(cert.c_str(), key.c_str());
        if (!server.is_valid())
            throw std::runtime_error("cannot use the certificate " + cert + " and key " + key);
        server.set_payload_max_length(64 * 1024);
        server.set_keep_alive_timeout(2);
        const auto handler = [&sandbox, &corsOrigins](const httplib::Request& req, httplib::Response& res) {
            // The web page buys from its own origin; only the configured ones may.
            const std::string origin = req.get_header_value("Origin");
            if (!origin.empty() && corsOrigins.count(origin)) {
                res.set_header("Access-Control-Allow-Origin", origin);
                res.set_header("Vary", "Origin");
            }
            if (req.method == "OPTIONS") {
                res.status = corsOrigins.count(origin) ? 204 : 403;
                res.set_header("Access-Control-Allow-Methods", "POST");
                res.set_header("Access-Control-Allow-Headers", "Content-Type");
                return;
            }
            gameserver::ApiAnswer answer;
            try {
                answer = sandbox.Handle(req.method, req.path, req.body);
            } catch (const std::exception& error) {
                std::cerr << "zestrel-store-sandbox: " << req.method << " " << req.path << ": " << error.what() << "\n";
                answer.status = 500;
                answer.body = {{"error", "internal error"}};
            }
            res.status = answer.status;
            res.set_content(answer.body.dump(), "application/json");
        };
        server.Get(".*", handler);
        server.Post(".*", handler);
        server.Options(".*", handler);
        const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
        if (bound <= 0)
            throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
        if (!portFile.empty()) {
            const std::string temporary = portFile + ".tmp";
            std::ofstream(temporary) << bound << "\n";
            std::rename(temporary.c_str(), portFile.c_str());
        }
        std::cout << "zestrel-store-sandbox: listening on https://" << host << ":" << bound << "/" << std::endl;
        gServer = &server;
        std::signal(SIGTERM, Stop);
        std::signal(SIGINT, Stop);
        std::signal(SIGPIPE, SIG_IGN);
        server.listen_after_bind();
        gServer = nullptr;
    } catch (const std::exception& error) {
        std::cerr << "zestrel-store-sandbox: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
