// zestrel-store-sandbox: the store the desktop build and the tests buy from. HTTPS only.
#include "GuardedServer.h"
#include "ServiceStart.h"
#include "Digest.h"
#include "StoreReceipts.h"
#include "store/StoreSandbox.h"

#include <httplib.h>

#include <csignal>
#include <filesystem>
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
    "  --outcome      the answer to every purchase until POST /v1/outcome chooses another\n"
    "  --outcome-token-file FILE  the token POST /v1/outcome needs as \"Authorization: Bearer TOKEN\"\n"
    "                 (made there when missing); without it no outcome can be chosen\n";

// The outcome token in its file, made there (readable by its owner only) when missing.
std::string OutcomeToken(const std::string& path)
{
    std::string token;
    if (std::ifstream in(path); in && std::getline(in, token) && token.size() >= 16)
        return token;
    token = gameserver::RandomHex(16);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary);
        out << token << "\n";
        if (!out)
            throw std::runtime_error("cannot write the outcome token " + path);
    }
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::rename(temporary, path);
    return token;
}

} // namespace

int main(int argc, char** argv)
{
    gameserver::ServiceOptions options;
    options.storage = "sqlite:zestrel-store-sandbox.db";
    options.port = 8444;
    std::string keyFile, outcomeTokenFile;
    std::string bundleId = "com.zestrel.game";
    storesandbox::Outcome fallback;
    std::set<std::string> corsOrigins;
    try {
        for (gameserver::Arguments args(argc, argv, 1); args.Next();) {
            const std::string arg = args.Current();
            const auto next = [&args] { return args.Value(); };
            if (gameserver::ReadServiceOption(args, options))
                continue;
            if (arg == "--receipt-key")
                keyFile = next();
            else if (arg == "--outcome-token-file")
                outcomeTokenFile = next();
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
        gameserver::RequireCertificate(options, "--cert, --key and --receipt-key are required");
        if (keyFile.empty())
            throw std::runtime_error("--cert, --key and --receipt-key are required");
    } catch (const std::exception& error) {
        std::cerr << "zestrel-store-sandbox: " << error.what() << "\n" << USAGE;
        return 2;
    }
    try {
        auto store = gameserver::Storage::Open(options.storage, 1);
        storesandbox::StoreSandbox sandbox(*store, gameserver::ReadReceiptKey(keyFile), bundleId, fallback,
            outcomeTokenFile.empty() ? std::string() : OutcomeToken(outcomeTokenFile));
        gameserver::ConnectionLimits limits;
        limits.maxBodyBytes = 64 * 1024;
        gameserver::GuardedServer server(options.cert, options.key, limits);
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
                answer = sandbox.Handle(req.method, req.path, req.body, req.get_header_value("Authorization"), req.remote_addr);
            } catch (const std::exception& error) {
                std::cerr << "zestrel-store-sandbox: " << req.method << " " << req.path << ": " << error.what() << "\n";
                answer.status = 500;
                answer.body = {{"error", "internal error"}};
            }
            res.status = answer.status;
            res.set_content(answer.body.dump(), "application/json");
        };
        server.Route(handler, {corsOrigins, nullptr, {}});
        const int bound = gameserver::BindHttps(server, options);
        gameserver::AnnounceListening("zestrel-store-sandbox", options, bound);
        gameserver::RunUntilSignalled([&server] { server.Stop(); }, [&server] { server.Run(); });
    } catch (const std::exception& error) {
        std::cerr << "zestrel-store-sandbox: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
