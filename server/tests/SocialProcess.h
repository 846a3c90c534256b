#pragma once

#include "ProgramProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace servertest {

// The real zestrel-social program on 127.0.0.1 over HTTPS, with a fresh certificate and
// its own SQLite file; its administration commands run against the same file.
class SocialProcess : public ProgramProcess {
public:
    explicit SocialProcess(const std::string& name);

    void Start();
    const std::string& StoragePath() const { return mDatabase; }

    // Runs one administration command ("add-account", "befriend" ...); its output.
    std::string Command(const std::vector<std::string>& words) const;
    // An account's user id.
    std::string AddAccount(const std::string& login, const std::string& password, const std::string& firstName) const;
    // Rows of a query on the stand-in's records.
    std::vector<std::vector<std::string>> Query(const std::string& sql, const std::vector<std::string>& params = {}) const;
    // A POST of JSON to the running stand-in from a loopback address: status and answer.
    std::pair<int, nlohmann::json> Post(const std::string& path, const nlohmann::json& body,
        const std::string& from = "127.0.0.1") const;

private:
    // A client of the stand-in whose connections come from the given loopback address.
    std::unique_ptr<httplib::SSLClient> Client(const std::string& from) const;
    std::string mDatabase;
};

} // namespace servertest
