#include "SocialProcess.h"

#include "Storage.h"

#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace servertest {

SocialProcess::SocialProcess(const std::string& name)
    : mFolder(std::string(ZESTREL_SERVER_TEST_DIR) + "/social-" + name)
{
    signal(SIGPIPE, SIG_IGN);
    fs::remove_all(mFolder);
    fs::create_directories(mFolder);
    mDatabase = mFolder + "/social.db";
    mCertificate = mFolder + "/cert.pem";
    mKey = mFolder + "/key.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                                "subjectAltName=IP:127.0.0.1 -keyout '" +
        mKey + "' -out '" + mCertificate + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("openssl could not make a certificate");
}

SocialProcess::~SocialProcess()
{
    Stop();
}

void SocialProcess::Start()
{
    const std::string portFile = mFolder + "/port";
    fs::remove(portFile);
    std::vector<std::string> args = {ZESTREL_SOCIAL_BINARY, "serve", "--cert", mCertificate, "--key", mKey, "--port",
        mPort ? std::to_string(mPort) : "0", "--port-file", portFile, "--storage", "sqlite:" + mDatabase};
    mPid = fork();
    if (mPid == 0) {
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string log = mFolder + "/social.log";
        freopen(log.c_str(), "a", stdout);
        freopen(log.c_str(), "a", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(portFile);
        if (in >> mPort && mPort > 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("zestrel-social did not start; see " + mFolder + "/social.log");
}

void SocialProcess::Stop()
{
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }
}

std::string SocialProcess::Command(const std::vector<std::string>& words) const
{
    std::string command = std::string("'") + ZESTREL_SOCIAL_BINARY + "' " + words.at(0) + " --storage 'sqlite:" + mDatabase + "'";
    for (std::size_t i = 1; i < words.size(); ++i)
        command += " '" + words[i] + "'";
    command += " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    if (pclose(pipe) != 0)
        throw std::runtime_error(command + " failed: " + output);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

std::string SocialProcess::AddAccount(const std::string& login, const std::string& password,
    const std::string& firstName) const
{
    return Command({"add-account", login, password, firstName});
}

std::vector<std::vector<std::string>> SocialProcess::Query(const std::string& sql,
    const std::vector<std::string>& params) const
{
    auto storage = gameserver::OpenSqlite(mDatabase);
    std::vector<std::vector<std::string>> rows;
    std::vector<gameserver::SqlValue> values(params.begin(), params.end());
    storage->Run([&](gameserver::SqlTransaction& tx) {
        for (const auto& row : tx.Exec(sql, values)) {
            std::vector<std::string> cells;
            for (std::size_t i = 0; i < row.cells.size(); ++i)
                cells.push_back(row.Text(i));
            rows.push_back(std::move(cells));
        }
    });
    return rows;
}

std::pair<int, nlohmann::json> SocialProcess::Post(const std::string& path, const nlohmann::json& body) const
{
    httplib::SSLClient client("127.0.0.1", mPort);
    client.set_ca_cert_path(mCertificate.c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(10, 0);
    const auto result = client.Post(path.c_str(), body.dump(), "application/json");
    if (!result)
        return {0, nullptr};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

} // namespace servertest
