#include "CollectorProcess.h"

#include "ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace servertest {

CollectorProcess::CollectorProcess(const std::string& name, const std::string& backend, std::vector<std::string> extra)
    : mFolder(std::string(ZESTREL_SERVER_TEST_DIR) + "/" + name + "-" + backend), mExtra(std::move(extra))
{
    signal(SIGPIPE, SIG_IGN);
    fs::remove_all(mFolder);
    fs::create_directories(mFolder);
    mStorage = ServerProcess::StorageFor(backend, mFolder);
    if (backend == "sqlite")
        mStorage = "sqlite:" + mFolder + "/collector.db";
    mCertificate = mFolder + "/cert.pem";
    mKey = mFolder + "/key.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                                "subjectAltName=IP:127.0.0.1 -keyout '" +
        mKey + "' -out '" + mCertificate + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("openssl could not make a certificate");
    mToken = "read-token-" + std::to_string(::getpid()) + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::ofstream(mFolder + "/token") << mToken << "\n";
}

CollectorProcess::~CollectorProcess()
{
    Stop();
}

void CollectorProcess::Start()
{
    const std::string portFile = mFolder + "/port";
    fs::remove(portFile);
    std::vector<std::string> args = {ZESTREL_COLLECTOR_BINARY, "--cert", mCertificate, "--key", mKey, "--port",
        mPort ? std::to_string(mPort) : "0", "--port-file", portFile, "--storage", mStorage, "--read-token-file",
        mFolder + "/token"};
    args.insert(args.end(), mExtra.begin(), mExtra.end());
    mPid = fork();
    if (mPid == 0) {
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string log = mFolder + "/collector.log";
        freopen(log.c_str(), "a", stdout);
        freopen(log.c_str(), "a", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    for (int i = 0; i < 400; ++i) {
        std::ifstream in(portFile);
        if (in >> mPort && mPort > 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("zestrel-collector did not start; see " + mFolder + "/collector.log");
}

void CollectorProcess::Stop()
{
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }
}

std::unique_ptr<httplib::SSLClient> CollectorProcess::Client() const
{
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", mPort);
    client->set_ca_cert_path(mCertificate.c_str());
    client->enable_server_certificate_verification(true);
    client->set_read_timeout(20, 0);
    return client;
}

CollectorProcess::Answer CollectorProcess::Post(const std::string& path, const std::string& body, const std::string& contentType)
{
    auto client = Client();
    const auto result = client->Post(path.c_str(), body, contentType.c_str());
    if (!result)
        return {0, nullptr};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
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

nlohmann::json CollectorProcess::Events()
{
    const Answer answer = Get("/v1/events");
    return answer.status == 200 ? answer.body["events"] : nlohmann::json::array();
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
