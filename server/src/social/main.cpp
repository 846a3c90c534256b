// zestrel-social: a local stand-in for the social network (HTTPS, SQLite), with the
// commands that make its accounts.
#include "social/SocialApi.h"

#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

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

httplib::SSLServer* gServer = nullptr;

void Stop(int)
{
    if (gServer)
        gServer->stop();
}

int Serve(gameserver::Storage& storage, const std::string& host, int port, const std::string& cert,
    const std::string& key, const std::string& portFile, std::string publicUrl, const std::vector<std::string>& origins)
{
    httplib::SSLServer server(cert.c_str(), key.c_str());
    if (!server.is_valid())
        throw std::runtime_error("cannot use the certificate " + cert + " and key " + key);
    server.set_payload_max_length(socialnet::SocialApi::MAX_BODY);
    server.set_read_timeout(5, 0);
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    if (publicUrl.empty())
        publicUrl = "https://" + host + ":" + std::to_string(bound) + "/";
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
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Options(".*", handler);
    if (!portFile.empty()) {
        const std::string temporary = portFile + ".tmp";
        std::ofstream(temporary) << bound << "\n";
        std::rename(temporary.c_str(), portFile.c_str());
    }
    std::cout << "zestrel-social: listening on https://" << host << ":" << bound << "/" << std::endl;
    gServer = &server;
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    std::signal(SIGPIPE, SIG_IGN);
    server.listen_after_bind();
    gServer = nullptr;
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
    std::string storageLocation = "sqlite:zestrel-social.db", host = "127.0.0.1", cert, key, portFile, publicUrl;
    int port = 8444;
    bool plays = false;
    std::vector<std::string> origins, words;
    try {
        for (int i = 2; i < argc; ++i) {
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
            else if (arg == "--cert")
                cert = next();
            else if (arg == "--key")
                key = next();
            else if (arg == "--public-url")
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
        auto storage = gameserver::Storage::Open(storageLocation, 8);
        socialnet::SocialApi::CreateSchema(*storage);
        const auto need = [&words](std::size_t low, std::size_t high) {
            if (words.size() < low || words.size() > high)
                throw std::runtime_error("wrong number of arguments");
        };
        if (command == "serve") {
            need(0, 0);
            if (cert.empty() || key.empty())
                throw std::runtime_error("--cert and --key are required: the stand-in speaks HTTPS only");
            return Serve(*storage, host, port, cert, key, portFile, publicUrl, origins);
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
