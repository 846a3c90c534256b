#pragma once

// A social network whose answers a test writes itself, over HTTPS on 127.0.0.1: for the
// ways a network can misbehave that the stand-in never does (holding questions, paging
// without end). It counts what it was asked.
#include "ProgramProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace servertest {

class ScriptedNetwork {
public:
    // An answer's body: a JSON value, or any text at all.
    struct Reply {
        Reply(const nlohmann::json& value) : body(value.dump()) {}
        static Reply Text(std::string text)
        {
            Reply reply(nullptr);
            reply.body = std::move(text);
            return reply;
        }
        std::string body;
    };
    // The token checked, and the path and token of a graph question.
    using TokenAnswer = std::function<Reply(const std::string& token)>;
    using GraphAnswer = std::function<Reply(const std::string& path, const std::string& token)>;

    ScriptedNetwork(const std::string& name, TokenAnswer token, GraphAnswer graph)
        : mFolder(std::string(ZESTREL_SERVER_TEST_DIR) + "/" + name), mToken(std::move(token)), mGraph(std::move(graph))
    {
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        MakeCertificate(Certificate(), mFolder + "/key.pem");
        mServer = std::make_unique<httplib::SSLServer>(Certificate().c_str(), (mFolder + "/key.pem").c_str());
        mServer->new_task_queue = [] { return new httplib::ThreadPool(64); };
        // Pages of one lookup come over one connection, each answered at once.
        mServer->set_keep_alive_max_count(1000000);
        mServer->set_tcp_nodelay(true);
        mServer->Get("/debug_token", [this](const httplib::Request& request, httplib::Response& response) {
            ++mTokenQuestions;
            response.set_content(mToken(request.get_param_value("input_token")).body, "application/json");
        });
        mServer->Post("/graph", [this](const httplib::Request& request, httplib::Response& response) {
            ++mGraphQuestions;
            const auto query = nlohmann::json::parse(request.body, nullptr, false);
            const std::string path = query.value("path", "");
            const std::string token = query.contains("params") ? query["params"].value("access_token", "") : "";
            response.set_content(mGraph(path, token).body, "application/json");
        });
        mPort = mServer->bind_to_any_port("127.0.0.1");
        if (mPort <= 0)
            throw std::runtime_error("the scripted network cannot listen");
        mThread = std::thread([this] { mServer->listen_after_bind(); });
    }
    ~ScriptedNetwork()
    {
        mServer->stop();
        mThread.join();
    }
    ScriptedNetwork(const ScriptedNetwork&) = delete;
    ScriptedNetwork& operator=(const ScriptedNetwork&) = delete;

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(mPort) + "/"; }
    std::string Certificate() const { return mFolder + "/cert.pem"; }
    // The server's arguments that make it ask this network.
    std::vector<std::string> ServerArguments() const { return {"--social-url", Url(), "--social-ca", Certificate()}; }
    int TokenQuestions() const { return mTokenQuestions; }
    int GraphQuestions() const { return mGraphQuestions; }

    // The network's answer to a token check: whose it is, or nobody's.
    static nlohmann::json TokenOf(const std::string& user)
    {
        if (user.empty())
            return {{"data", {{"is_valid", false}}}};
        return {{"data", {{"is_valid", true}, {"user_id", user}}}};
    }

private:
    std::string mFolder;
    TokenAnswer mToken;
    GraphAnswer mGraph;
    std::unique_ptr<httplib::SSLServer> mServer;
    std::thread mThread;
    int mPort = 0;
    std::atomic<int> mTokenQuestions{0};
    std::atomic<int> mGraphQuestions{0};
};

} // namespace servertest
