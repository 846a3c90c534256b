/*
 * Runs the push program on a SQLite file in the folder its base class provides, sends it JSON over
 * HTTPS and reads its records straight from that file.
 */
#include "PushProcess.h"

#include <httplib.h>

namespace servertest {

PushProcess::PushProcess(const std::string& name)
    : ProgramProcess(ZESTREL_PUSH_BINARY, std::string(ZESTREL_SERVER_TEST_DIR) + "/push-" + name, "push.log"),
      mDatabase(Folder() + "/push.db")
{
}

// The file stays the same across Stop and Start, so a second start finds the earlier records.
void PushProcess::Start() { Launch({}, {"--storage", "sqlite:" + mDatabase}, STARTUP_TRIES); }

std::vector<std::vector<std::string>> PushProcess::Query(const std::string& sql,
    const std::vector<std::string>& params) const
{
    return QuerySqlite(mDatabase, sql, params);
}

std::pair<int, nlohmann::json> PushProcess::Post(const std::string& path, const std::string& body,
    const std::string& from) const
{
    httplib::SSLClient client("127.0.0.1", Port());
    client.set_socket_options(FromAddress(from));
    client.set_ca_cert_path(CertificatePath().c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(10, 0);
    const auto result = client.Post(path.c_str(), body, "application/json");
    if (!result)
        return {0, nullptr};
    // A body that is not JSON becomes a discarded value, not a throw.
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

} // namespace servertest
