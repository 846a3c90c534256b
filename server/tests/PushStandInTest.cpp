// The push service stand-in: a device keeps its token across registrations with one
// sender, gets a new one for another sender, and malformed registrations are refused.
#include "PushProcess.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(PushStandInTest, ADeviceKeepsItsTokenUntilItRegistersWithAnotherSender)
{
    servertest::PushProcess push("tokens");
    push.Start();
    const auto registerDevice = [&push](const std::string& platform, const std::string& sender,
                                    const std::string& installation) {
        const auto [status, answer] = push.Post("/v1/register",
            json{{"platform", platform}, {"sender", sender}, {"installation", installation}}.dump());
        EXPECT_EQ(status, 200) << answer.dump();
        return answer.value("token", std::string());
    };
    const std::string first = registerDevice("android", "1234", "installation-aaaaaaaa");
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(registerDevice("android", "1234", "installation-aaaaaaaa"), first);
    const std::string other = registerDevice("android", "1234", "installation-bbbbbbbb");
    EXPECT_NE(other, first) << "each device its own token";
    EXPECT_NE(registerDevice("ios", "1234", "installation-aaaaaaaa"), first) << "each platform its own service";

    // The token survives a restart of the service.
    push.Stop();
    push.Start();
    EXPECT_EQ(registerDevice("android", "1234", "installation-aaaaaaaa"), first);
    const std::string renewed = registerDevice("android", "5678", "installation-aaaaaaaa");
    EXPECT_NE(renewed, first);
    EXPECT_EQ(push.Query("SELECT COUNT(*) FROM push_registrations WHERE token = $1", {first}).at(0).at(0), "0")
        << "the old sender's token no longer reaches the device";
    EXPECT_EQ(push.Query("SELECT sender FROM push_registrations WHERE token = $1", {renewed}).at(0).at(0), "5678");
}

TEST(PushStandInTest, MalformedRegistrationsAreRefused)
{
    servertest::PushProcess push("refused");
    push.Start();
    const struct {
        std::string body;
        int status;
    } cases[] = {
        {"not json", 400},
        {R"({"platform":"windows","sender":"1","installation":"installation-aaaaaaaa"})", 400},
        {R"({"platform":"android","sender":"1","installation":"short"})", 400},
        {R"({"platform":"android","sender":"1","installation":"installation-aaaa'; DROP TABLE x"})", 400},
        {R"({"platform":"android","sender":7,"installation":"installation-aaaaaaaa"})", 400},
    };
    for (const auto& item : cases) {
        const auto [status, answer] = push.Post("/v1/register", item.body);
        EXPECT_EQ(status, item.status) << item.body;
        EXPECT_TRUE(answer.contains("error")) << item.body;
    }
    EXPECT_EQ(push.Post("/v1/unknown", "{}").first, 404);
    EXPECT_EQ(push.Query("SELECT COUNT(*) FROM push_registrations").at(0).at(0), "0");
}

} // namespace
