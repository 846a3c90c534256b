#pragma once

#include "ServerProcess.h"
#include "SocialPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace servertest {

inline std::string U(const DigestClient& client, const std::string& rest = "")
{
    return "/v0.3/user/" + client.User() + "/" + rest;
}

// The player's record as stored, without the server's clock.
inline nlohmann::json UserRecord(DigestClient& client)
{
    nlohmann::json record = client.Send("GET", U(client, "?format=json")).body["properties"];
    record.erase("timestamp");
    return record;
}

// One queued write of an offline batch.
inline nlohmann::json Write(const std::string& uri, const std::string& method, nlohmann::json data)
{
    return {{"class", nlohmann::json::array({"request"})},
        {"properties", {{"uri", uri}, {"method", method}, {"data", std::move(data)}}}};
}

// A fresh server process per test on the backend named by the parameter.
class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (ServerProcess::StorageFor(GetParam(), "").empty())
            GTEST_SKIP() << "no PostgreSQL here: set ZESTREL_TEST_POSTGRES (scripts/test does)";
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        social = std::make_unique<SocialPool>(name.substr(0, name.find('/')) + "-" + GetParam());
        std::vector<std::string> extra = Extra();
        for (const std::string& argument : social->Arguments())
            extra.push_back(argument);
        server = std::make_unique<ServerProcess>(name.substr(0, name.find('/')), GetParam(), extra);
        server->Start();
    }
    // A social player: friends are social players who list each other.
    DigestClient NewSocialPlayer() { return social->Take(*server); }
    virtual std::vector<std::string> Extra() { return {}; }
    // Ids unique per run, as several runs share one PostgreSQL database.
    std::string NewGuestId()
    {
        static int counter = 0;
        return "-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1000000000000LL) +
            std::to_string(++counter);
    }
    std::unique_ptr<SocialPool> social;
    std::unique_ptr<ServerProcess> server;
};

} // namespace servertest
