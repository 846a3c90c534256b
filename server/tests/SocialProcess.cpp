#include "SocialProcess.h"

#include "Storage.h"

#include <httplib.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace servertest {

SocialProcess::SocialProcess(const std::string& name)
    : ProgramProcess(ZESTREL_SOCIAL_BINARY, std::string(ZESTREL_SERVER_TEST_DIR) + "/social-" + name, "social.log"),
      mDatabase(Folder() + "/social.db")
{
}

void SocialProcess::Start()
{
    Launch({"serve"}, {"--storage", "sqlite:" + mDatabase}, STARTUP_TRIES);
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
    return QuerySqlite(mDatabase, sql, params);
}

std::unique_ptr<httplib::SSLClient> SocialProcess::Client(const std::string& from) const
{
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", Port());
    client->set_ca_cert_path(CertificatePath().c_str());
    client->enable_server_certificate_verification(true);
    // Only bounds a hang: a page of thousands of friends takes a while on a busy machine.
    client->set_read_timeout(120, 0);
    client->set_socket_options(FromAddress(from));
    return client;
}

std::pair<int, nlohmann::json> SocialProcess::Post(const std::string& path, const nlohmann::json& body,
    const std::string& from) const
{
    const auto result = Client(from)->Post(path.c_str(), body.dump(), "application/json");
    if (!result)
        return {0, nullptr};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

} // namespace servertest
