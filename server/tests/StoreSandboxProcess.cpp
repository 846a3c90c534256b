#include "StoreSandboxProcess.h"

#include "Digest.h"
#include "ProgramProcess.h"

#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace servertest {

std::string StoreSandboxProcess::WriteReceiptKey(const std::string& folder)
{
    fs::create_directories(folder);
    const std::string path = folder + "/store-receipt.key";
    if (!fs::exists(path))
        std::ofstream(path) << gameserver::RandomHex(32) << "\n";
    return path;
}

StoreSandboxProcess::StoreSandboxProcess(const std::string& name, const ServerProcess& certificateOf,
    std::vector<std::string> extra)
    : mFolder(std::string(ZESTREL_SERVER_TEST_DIR) + "/" + name + "-store"), mCertificateOf(&certificateOf),
      mExtra(std::move(extra))
{
    signal(SIGPIPE, SIG_IGN);
    fs::remove_all(mFolder);
    fs::create_directories(mFolder);
}

StoreSandboxProcess::~StoreSandboxProcess() { Stop(); }

void StoreSandboxProcess::Start()
{
    const std::string portFile = mFolder + "/port";
    fs::remove(portFile);
    std::vector<std::string> args = {ZESTREL_STORE_SANDBOX_BINARY, "--cert", mCertificateOf->CertificatePath(), "--key",
        mCertificateOf->KeyPath(), "--port", mPort ? std::to_string(mPort) : "0", "--port-file", portFile, "--storage",
        "sqlite:" + mFolder + "/store.db", "--receipt-key", WriteReceiptKey(mCertificateOf->Folder()), "--outcome-token-file",
        mFolder + "/outcome-token"};
    args.insert(args.end(), mExtra.begin(), mExtra.end());
    mPid = StartProgram(args, portFile, mFolder + "/store.log", STARTUP_TRIES, mPort);
}

void StoreSandboxProcess::Stop()
{
    EndProgram(mPid, SIGTERM);
}

std::vector<std::vector<std::string>> StoreSandboxProcess::Query(const std::string& sql) const
{
    return QuerySqlite(mFolder + "/store.db", sql, {});
}

nlohmann::json StoreSandboxProcess::Post(const std::string& path, const nlohmann::json& body, int* status,
    const std::string& authorization, const std::string& from)
{
    httplib::SSLClient client("127.0.0.1", mPort);
    client.set_socket_options(FromAddress(from));
    client.set_ca_cert_path(mCertificateOf->CertificatePath().c_str());
    client.enable_server_certificate_verification(true);
    httplib::Headers headers;
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    auto result = client.Post(path.c_str(), headers, body.dump(), "application/json");
    if (status)
        *status = result ? result->status : 0;
    return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
}

std::string StoreSandboxProcess::OutcomeToken() const
{
    std::ifstream in(mFolder + "/outcome-token");
    std::string token;
    std::getline(in, token);
    return token;
}

void StoreSandboxProcess::ChooseOutcome(const std::string& outcome, bool always)
{
    int status = 0;
    Post("/v1/outcome", {{"outcome", outcome}, {"always", always}}, &status, "Bearer " + OutcomeToken());
    if (status != 200)
        throw std::runtime_error("the store sandbox refused the outcome " + outcome);
}

} // namespace servertest
