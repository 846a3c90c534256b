#include "ServerProcess.h"

#include "Digest.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace servertest {

std::string ServerProcess::StorageFor(const std::string& backend, const std::string& folder)
{
    if (backend == "sqlite")
        return "sqlite:" + folder + "/server.db";
    const char* uri = std::getenv("ZESTREL_TEST_POSTGRES");
    return uri && *uri ? std::string(uri) : std::string();
}

ServerProcess::ServerProcess(const std::string& name, const std::string& backend, std::vector<std::string> extra)
    : mFolder(std::string(ZESTREL_SERVER_TEST_DIR) + "/" + name + "-" + backend), mExtra(std::move(extra))
{
    // A server killed mid-answer must fail the client's write, not end the test.
    signal(SIGPIPE, SIG_IGN);
    fs::remove_all(mFolder);
    fs::create_directories(mFolder);
    mStorage = StorageFor(backend, mFolder);
    mCertificate = mFolder + "/cert.pem";
    mKey = mFolder + "/key.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                                "subjectAltName=IP:127.0.0.1 -keyout '" +
        mKey + "' -out '" + mCertificate + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("openssl could not make a certificate");
}

ServerProcess::~ServerProcess()
{
    Stop();
}

void ServerProcess::Start()
{
    const std::string portFile = mFolder + "/port";
    fs::remove(portFile);
    std::vector<std::string> args = {ZESTREL_SERVER_BINARY, "--cert", mCertificate, "--key", mKey, "--port",
        mPort ? std::to_string(mPort) : "0", "--port-file", portFile, "--storage", mStorage, "--threads", "32"};
    args.insert(args.end(), mExtra.begin(), mExtra.end());
    mPid = fork();
    if (mPid == 0) {
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string log = mFolder + "/server.log";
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
    throw std::runtime_error("zestrel-server did not start; see " + mFolder + "/server.log");
}

void ServerProcess::Kill()
{
    if (mPid > 0) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }
}

void ServerProcess::Stop()
{
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }
}

DigestClient::DigestClient(const ServerProcess& server, std::string user, std::string secret)
    : mServer(&server), mUser(std::move(user)), mSecret(std::move(secret))
{
}

httplib::Result DigestClient::Raw(const std::string& method, const std::string& target, const std::string& body,
    const httplib::Headers& headers)
{
    httplib::SSLClient client("127.0.0.1", mServer->Port());
    client.set_ca_cert_path(mServer->CertificatePath().c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(20, 0);
    if (method == "GET")
        return client.Get(target.c_str(), headers);
    if (method == "PUT")
        return client.Put(target.c_str(), headers, body, "application/json");
    if (method == "POST")
        return client.Post(target.c_str(), headers, body, "application/json");
    if (method == "OPTIONS")
        return client.Options(target.c_str(), headers);
    return client.Delete(target.c_str(), headers, body, "application/json");
}

Answer DigestClient::Send(const std::string& method, const std::string& target, const nlohmann::json& data,
    const httplib::Headers& extra)
{
    return SendText(method, target, data.is_null() ? std::string() : data.dump(), extra);
}

Answer DigestClient::SendText(const std::string& method, const std::string& target, const std::string& text,
    const httplib::Headers& extra)
{
    const std::string body = text.empty() ? std::string() : "data=" + httplib::detail::encode_query_param(text);
    for (int attempt = 0; attempt < 2; ++attempt) {
        httplib::Headers headers = extra;
        if (!mNonce.empty() && !mUser.empty()) {
            char nc[16];
            std::snprintf(nc, sizeof nc, "%08x", ++mCount);
            const std::string cnonce = gameserver::RandomHex(8);
            const std::string ha1 = gameserver::Md5Hex(mUser + ":" + mRealm + ":" + mSecret);
            const std::string ha2 = gameserver::Md5Hex(method + ":" + target);
            const std::string response =
                gameserver::Md5Hex(ha1 + ":" + mNonce + ":" + nc + ":" + cnonce + ":auth:" + ha2);
            headers.emplace("Authorization", "Digest username=\"" + mUser + "\", realm=\"" + mRealm + "\", nonce=\"" +
                    mNonce + "\", uri=\"" + target + "\", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce +
                    "\", response=\"" + response + "\", opaque=\"\"");
        }
        auto result = Raw(method, target, body, headers);
        if (!result)
            return Answer{0, nullptr, {}};
        Answer answer{result->status, nlohmann::json::parse(result->body, nullptr, false),
            result->get_header_value("WWW-Authenticate")};
        if (answer.status == 401 && attempt == 0 && !answer.authenticate.empty() && !mUser.empty()) {
            const auto parameters = gameserver::DigestAuth::Parse(answer.authenticate);
            mNonce = parameters->at("nonce");
            mRealm = parameters->at("realm");
            mCount = 0;
            continue;
        }
        return answer;
    }
    return Answer{};
}

DigestClient DigestClient::Guest(const ServerProcess& server, const std::string& id)
{
    DigestClient anonymous(server);
    const Answer answer = anonymous.Send("POST", "/v0.3/user/register?format=json", {{"userId", id}});
    if (answer.status != 200)
        throw std::runtime_error("registration of " + id + " answered " + std::to_string(answer.status));
    return DigestClient(server, id, answer.body["properties"]["secret"].get<std::string>());
}

} // namespace servertest
