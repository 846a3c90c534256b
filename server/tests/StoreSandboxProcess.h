#pragma once

#include "ServerProcess.h"

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <string>
#include <vector>

namespace servertest {

// The real zestrel-store-sandbox program on 127.0.0.1, under the certificate of a game
// server process (so one authority file trusts both) and a receipt key in its folder that
// the game server can be handed with ReceiptKeyArguments().
class StoreSandboxProcess {
public:
    // extra: further arguments of the sandbox.
    StoreSandboxProcess(const std::string& name, const ServerProcess& certificateOf, std::vector<std::string> extra = {});
    ~StoreSandboxProcess();

    // The key file both processes read; written before either starts.
    static std::string WriteReceiptKey(const std::string& folder);
    void Start();
    void Stop();
    int Port() const { return mPort; }
    pid_t Pid() const { return mPid; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(mPort) + "/"; }
    // Chooses the answer to the next purchase (or to every one, with always).
    void ChooseOutcome(const std::string& outcome, bool always = false);
    // Calls one of the store's requests, as a store client would.
    nlohmann::json Post(const std::string& path, const nlohmann::json& body, int* status = nullptr,
        const std::string& authorization = {}, const std::string& from = "127.0.0.1");
    // Rows of a query on the sandbox's records.
    std::vector<std::vector<std::string>> Query(const std::string& sql) const;
    // What choosing an outcome takes, as the sandbox wrote it in its folder.
    std::string OutcomeToken() const;

private:
    std::string mFolder;
    const ServerProcess* mCertificateOf;
    std::vector<std::string> mExtra;
    pid_t mPid = -1;
    int mPort = 0;
};

} // namespace servertest
