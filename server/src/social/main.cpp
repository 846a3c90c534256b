// zestrel-social: a local stand-in for the social network (HTTPS, SQLite), with the
// commands that make its accounts.
#include "GuardedServer.h"
#include "ServiceStart.h"
#include "social/SocialApi.h"

#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>

namespace {

const char* const USAGE =
    "usage: zestrel-social serve --cert FILE --key FILE [--storage sqlite:PATH] [--host ADDRESS] [--port N]\n"
    "                            [--port-file FILE] [--public-url URL] [--cors-origin ORIGIN]...\n"
    "       zestrel-social add-account [--storage S] [--plays] LOGIN PASSWORD FIRST-NAME [LAST-NAME]\n"
    "       zestrel-social befriend [--storage S] LOGIN LOGIN\n"
    "       zestrel-social seed [--storage S] LOGIN PASSWORD    (14 friends who play, 85 to invite)\n"
    "       zestrel-social dialog-outcome [--storage S] LOGIN accept|cancel|fail\n"
    "       zestrel-social like [--storage S] LOGIN PAGE\n"
    "  --storage  where the network's records live (default sqlite:zestrel-social.db)\n"
    "  --port     0 picks a free port; --port-file then tells which\n";

int Serve(gameserver::Storage& storage, const gameserver::ServiceOptions& options, std::string publicUrl,
    const std::vector<std::string>& origins)
{
    gameserver::ConnectionLimits limits;
    limits.maxBodyBytes = socialnet::SocialApi::MAX_BODY;
    gameserver::GuardedServer server(options.cert, options.key, limits);
    const int bound = gameserver::BindHttps(server, options);
    if (publicUrl.empty())
        publicUrl = "https://" + options.host + ":" + std::to_string(bound) + "/";
    socialnet::SocialApi api(storage, publicUrl);
    const auto handler = [&api, &origins](const httplib::Request& req, httplib::Response& res) {
        const std::string origin = req.get_header_value("Origin");
        const bool allowed = !origin.empty() && std::find(origins.begin(), origins.end(), origin) != origins.end();
        if (allowed) {
            res.set_header("Access-Control-Allow-Origin", origin);
            res.set_header("Vary", "Origin");
        }
        if (req.method == "OPTIONS") {
            res.status = allowed ? 204 : 403;
            if (allowed) {
                res.set_header("Access-Control-Allow-Methods", "GET, POST");
                res.set_header("Access-Control-Allow-Headers", "Content-Type");
            }
            return;
        }
        socialnet::Request request;
        request.method = req.method;
        request.path = req.path;
        for (const auto& [name, value] : req.params)
            request.query[name] = value;
        request.body = req.body;
        request.remote = req.remote_addr;
        socialnet::Answer answer;
        try {
            answer = api.Handle(request);
        } catch (const std::exception& error) {
            std::cerr << "zestrel-social: " << req.method << " " << req.path << ": " << error.what() << "\n";
            answer.status = 500;
            answer.body = {{"error", {{"message", "internal error"}}}};
        }
        res.status = answer.status;
        if (answer.raw.empty())
            res.set_content(answer.body.dump(), answer.contentType.c_str());
        else
            res.set_content(answer.raw, answer.contentType.c_str());
    };
    // A page of another origin could count failed logins against the player's address, and
    // so lock him out, even when no page is named.
    server.Route(handler, {std::set<std::string>(origins.begin(), origins.end()),
        [](const httplib::Request& req) { return req.path == "/oauth/login"; }, {}});
    gameserver::AnnounceListening("zestrel-social", options, bound);
    gameserver::RunUntilSignalled([&server] { server.Stop(); }, [&server] { server.Run(); });
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << USAGE;
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::cout << USAGE;
        return 0;
    }
    gameserver::ServiceOptions options;
    options.storage = "sqlite:zestrel-social.db";
    options.port = 8444;
    std::string publicUrl;
    bool plays = false;
    std::vector<std::string> origins, words;
    try {
        for (gameserver::Arguments args(argc, argv, 2); args.Next();) {
            const std::string arg = args.Current();
            const auto next = [&args] { return args.Value(); };
            if (gameserver::ReadServiceOption(args, options))
                continue;
            if (arg == "--public-url")
                publicUrl = next();
            else if (arg == "--cors-origin")
                origins.push_back(next());
            else if (arg == "--plays")
                plays = true;
            else if (!arg.empty() && arg[0] == '-')
                throw std::runtime_error("unknown argument " + arg);
            else
                words.push_back(arg);
        }
        std::unique_ptr<gameserver::Storage> storage;
        try {
            storage = gameserver::Storage::Open(options.storage, 8);
        } catch (const gameserver::StorageError& error) {
            // Its records cannot be used: the line says why and what to do; usage would not help.
            std::cerr << "zestrel-social: " << error.what() << "\n";
            return 1;
        }
        socialnet::SocialApi::CreateSchema(*storage);
        const auto need = [&words](std::size_t low, std::size_t high) {
            if (words.size() < low || words.size() > high)
                throw std::runtime_error("wrong number of arguments");
        };
        if (command == "serve") {
            need(0, 0);
            gameserver::RequireCertificate(options, "--cert and --key are required: the stand-in speaks HTTPS only");
            return Serve(*storage, options, publicUrl, origins);
        }
        if (command == "add-account") {
            need(3, 4);
            std::cout << socialnet::SocialApi::AddAccount(*storage, words[0], words[1], words[2],
                             words.size() > 3 ? words[3] : "", plays)
                      << "\n";
        } else if (command == "befriend") {
            need(2, 2);
            socialnet::SocialApi::Befriend(*storage, words[0], words[1]);
        } else if (command == "seed") {
            need(2, 2);
            std::cout << socialnet::SocialApi::Seed(*storage, words[0], words[1]) << "\n";
        } else if (command == "dialog-outcome") {
            need(2, 2);
            socialnet::SocialApi::SetDialogOutcome(*storage, words[0], words[1]);
        } else if (command == "like") {
            need(2, 2);
            socialnet::SocialApi::SetLike(*storage, words[0], words[1]);
        } else
            throw std::runtime_error("unknown command " + command);
    } catch (const std::exception& error) {
        std::cerr << "zestrel-social: " << error.what() << "\n" << USAGE;
        return 2;
    }
    return 0;
}
