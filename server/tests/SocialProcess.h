#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <string>
#include <vector>

namespace servertest {

// The real zestrel-social program on 127.0.0.1 over HTTPS, with a fresh certificate and
// its own SQLite file; its administration commands run against the same file.
class SocialProcess {
public:
    explicit SocialProcess(const std::string& name);
    ~SocialProcess();

    void Start();
    void Stop();
    int Port() const { return mPort; }
    const std::string& Folder() const { return mFolder; }
    const std::string& CertificatePath() const { return mCertificate; }
    const std::string& StoragePath() const { return mDatabase; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(mPort) + "/"; }

    // Runs one administration command ("add-account", "befriend" ...); its output.
    std::string Command(const std::vector<std::string>& words) const;
    // An account's user id.
    std::string AddAccount(const std::string& login, const std::string& password, const std::string& firstName) const;
    // Rows of a query on the stand-in's records.
    std::vector<std::vector<std::string>> Query(const std::string& sql, const std::vector<std::string>& params = {}) const;
    // A POST of JSON to the running stand-in: status and answer.
    std::pair<int, nlohmann::json> Post(const std::string& path, const nlohmann::json& body) const;

private:
    std::string mFolder;
    std::string mCertificate;
    std::string mKey;
    std::string mDatabase;
    pid_t mPid = -1;
    int mPort = 0;
};

} // namespace servertest
