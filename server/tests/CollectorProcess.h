#pragma once

#include "ProgramProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <memory>
#include <vector>

namespace servertest {

// The real zestrel-collector program on 127.0.0.1 over HTTPS with a fresh certificate, a
// read token and its own storage (SQLite, or the PostgreSQL database of
// ZESTREL_TEST_POSTGRES for the backend "postgres").
class CollectorProcess : public ProgramProcess {
public:
    CollectorProcess(const std::string& name, const std::string& backend, std::vector<std::string> extra = {});
    CollectorProcess(const CollectorProcess&) = delete;
    CollectorProcess& operator=(const CollectorProcess&) = delete;

    void Start();
    const std::string& Storage() const { return mStorage; }
    const std::string& ReadToken() const { return mToken; }

    struct Answer {
        int status = 0;
        nlohmann::json body;
    };
    Answer Post(const std::string& path, const std::string& body, const std::string& contentType = "application/json",
        const std::string& from = "127.0.0.1");
    // Reads with the read token, or with the given authorisation header.
    Answer Get(const std::string& path, const std::string& authorization = "use the token");
    // The stored events from the first one this process's client stored on (the database may
    // be shared), in the order they were stored. A page not answered 200 fails the read.
    nlohmann::json Events();
    // One request as a browser page sends it (OPTIONS, POST or GET, with the read token when
    // it names no Authorization), with the answer's headers.
    httplib::Result Send(const std::string& method, const std::string& path, httplib::Headers headers,
        const std::string& body = "");
    // Runs "zestrel-collector report" on the storage; its standard output.
    std::string Report(const std::vector<std::string>& extra);

private:
    std::unique_ptr<httplib::SSLClient> Client(const std::string& from = "127.0.0.1") const;
    void NoteStored(const std::string& path, int status, const nlohmann::json& body);
    std::string mStorage, mToken;
    std::vector<std::string> mExtra;
    long long mFirstOrder = 0; // of the first event stored through this client; 0 for none yet
};

} // namespace servertest
