#pragma once

// Social players a server knows without a social network: its tokens file proves each id
// of a pool unique to this run ("token-of-ID" is ID's), and each is registered when taken.
#include "ServerProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace servertest {

class SocialPool {
public:
    static constexpr int SIZE = 40;

    explicit SocialPool(const std::string& name) : mFile(std::string(ZESTREL_SERVER_TEST_DIR) + "/tokens-" + name + ".json")
    {
        // Several runs share one PostgreSQL database: the ids differ per run.
        const long long base =
            100000000 + std::chrono::system_clock::now().time_since_epoch().count() / 1000 % 800000000;
        nlohmann::json tokens = nlohmann::json::object();
        for (int i = 0; i < SIZE; ++i) {
            mIds.push_back(std::to_string(base) + std::to_string(10 + i));
            tokens["token-of-" + mIds.back()] = mIds.back();
        }
        std::filesystem::create_directories(ZESTREL_SERVER_TEST_DIR);
        std::ofstream(mFile) << tokens.dump();
    }
    std::vector<std::string> Arguments() const { return {"--social-tokens", mFile}; }

    // The next player of the pool, registered with his token.
    DigestClient Take(const ServerProcess& server)
    {
        if (mNext >= mIds.size())
            throw std::runtime_error("the pool of social players is used up");
        const std::string id = mIds[mNext++];
        DigestClient anonymous(server);
        const Answer answer = anonymous.Send("POST", "/v0.3/user/" + id + "/?format=json", {{"firstname", "P" + id}},
            {{"AccessToken", "token-of-" + id}});
        if (answer.status != 200)
            throw std::runtime_error("registration of " + id + ": " + answer.body.dump());
        return DigestClient(server, id, answer.body["properties"]["secret"]);
    }

private:
    std::string mFile;
    std::vector<std::string> mIds;
    std::size_t mNext = 0;
};

} // namespace servertest
