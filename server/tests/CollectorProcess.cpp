#include "CollectorProcess.h"

#include "ServerProcess.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace servertest {

CollectorProcess::CollectorProcess(const std::string& name, const std::string& backend, std::vector<std::string> extra)
    : ProgramProcess(ZESTREL_COLLECTOR_BINARY, std::string(ZESTREL_SERVER_TEST_DIR) + "/" + name + "-" + backend,
          "collector.log"),
      mExtra(std::move(extra))
{
    mStorage = ServerProcess::StorageFor(backend, Folder());
    if (backend == "sqlite")
        mStorage = "sqlite:" + Folder() + "/collector.db";
    mToken = "read-token-" + std::to_string(::getpid()) + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::ofstream(Folder() + "/token") << mToken << "\n";
}

void CollectorProcess::Start()
{
    std::vector<std::string> after = {"--storage", mStorage, "--read-token-file", Folder() + "/token"};
    after.insert(after.end(), mExtra.begin(), mExtra.end());
    Launch({}, after, STARTUP_TRIES);
}

std::unique_ptr<httplib::SSLClient> CollectorProcess::Client(const std::string& from) const
{
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", Port());
    client->set_ca_cert_path(CertificatePath().c_str());
    client->enable_server_certificate_verification(true);
    // Only bounds a hang: a page of large events takes a while under the sanitizers on a busy machine.
    client->set_read_timeout(120, 0);
    client->set_socket_options(FromAddress(from));
    return client;
}

CollectorProcess::Answer CollectorProcess::Post(const std::string& path, const std::string& body, const std::string& contentType,
    const std::string& from)
{
    auto client = Client(from);
    const auto result = client->Post(path.c_str(), body, contentType.c_str());
    if (!result)
        return {0, nullptr};
    Answer answer{result->status, nlohmann::json::parse(result->body, nullptr, false)};
    NoteStored(path, answer.status, answer.body);
    return answer;
}

void CollectorProcess::NoteStored(const std::string& path, int status, const nlohmann::json& body)
{
    if (mFirstOrder == 0 && path == "/v1/events" && status == 201 && body.is_object() && body.contains("order") &&
        body["order"].is_number_integer())
        mFirstOrder = body["order"].get<long long>();
}

CollectorProcess::Answer CollectorProcess::Get(const std::string& path, const std::string& authorization)
{
    auto client = Client();
    httplib::Headers headers;
    if (authorization == "use the token")
        headers.emplace("Authorization", "Bearer " + mToken);
    else if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    const auto result = client->Get(path.c_str(), headers);
    if (!result)
        return {0, nullptr};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

httplib::Result CollectorProcess::Send(const std::string& method, const std::string& path, httplib::Headers headers,
    const std::string& body)
{
    auto client = Client();
    if (method == "OPTIONS")
        return client->Options(path, headers);
    if (method == "POST") {
        auto result = client->Post(path, headers, body, "application/json");
        if (result)
            NoteStored(path, result->status, nlohmann::json::parse(result->body, nullptr, false));
        return result;
    }
    if (headers.find("Authorization") == headers.end())
        headers.emplace("Authorization", "Bearer " + mToken);
    return client->Get(path, headers);
}

nlohmann::json CollectorProcess::Events()
{
    nlohmann::json events = nlohmann::json::array();
    std::string path = "/v1/events";
    if (mFirstOrder > 0)
        path += "?after=" + std::to_string(mFirstOrder - 1);
    for (;;) {
        const Answer answer = Get(path);
        if (answer.status != 200)
            throw std::runtime_error("reading the collector's events: GET " + path + " answered " +
                (answer.status == 0 ? std::string("nothing") : std::to_string(answer.status)));
        for (const auto& event : answer.body["events"])
            events.push_back(event);
        if (answer.body["next"].is_null())
            return events;
        path = "/v1/events?after=" + answer.body["next"].dump();
    }
}

std::string CollectorProcess::Report(const std::vector<std::string>& extra)
{
    std::string command = std::string("'") + ZESTREL_COLLECTOR_BINARY + "' report --storage '" + mStorage + "'";
    for (const std::string& arg : extra)
        command += " '" + arg + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            out.append(buffer.data(), read);
        pclose(pipe);
    }
    return out;
}

} // namespace servertest
