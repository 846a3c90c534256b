#pragma once

#include "ProgramProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace servertest {

// The real zestrel-server program on 127.0.0.1 over HTTPS, with a fresh certificate and
// its own storage: a SQLite file in the folder, or the PostgreSQL database named by
// ZESTREL_TEST_POSTGRES when the backend is "postgres".
class ServerProcess : public ProgramProcess {
public:
    ServerProcess(const std::string& name, const std::string& backend, std::vector<std::string> extra = {});

    void Start();
    const std::string& Storage() const { return mStorage; }
    // Rows of a query on the records of a server kept in SQLite, each cell as text.
    std::vector<std::vector<std::string>> Query(const std::string& sql, const std::vector<std::string>& params = {}) const;

    // A storage location for the backend, empty when the backend is not available here.
    static std::string StorageFor(const std::string& backend, const std::string& folder);

private:
    std::string mStorage;
    std::vector<std::string> mExtra;
};

struct Answer {
    int status = 0;
    nlohmann::json body;
    std::string authenticate;
};

// A client that answers the digest challenge with the given user and secret.
class DigestClient {
public:
    DigestClient(const ServerProcess& server, std::string user = "", std::string secret = "");
    Answer Send(const std::string& method, const std::string& target, const nlohmann::json& data = nullptr,
        const httplib::Headers& extra = {});
    // The same with the JSON as text, for values no serialiser writes.
    Answer SendText(const std::string& method, const std::string& target, const std::string& text,
        const httplib::Headers& extra = {});
    // Registers a new guest and takes its secret.
    static DigestClient Guest(const ServerProcess& server, const std::string& id);
    const std::string& User() const { return mUser; }
    const std::string& Secret() const { return mSecret; }
    const std::string& LastNonce() const { return mNonce; }

private:
    httplib::Result Raw(const std::string& method, const std::string& target, const std::string& body,
        const httplib::Headers& headers);
    const ServerProcess* mServer;
    std::string mUser;
    std::string mSecret;
    std::string mNonce;
    std::string mRealm;
    int mCount = 0;
};

} // namespace servertest
