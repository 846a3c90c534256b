// The push service stand-in: a device keeps its token across registrations with one
// sender, gets a new one for another sender, malformed registrations are refused, and one
// address registers at a bounded pace and keeps a bounded number of devices.
#include "PushProcess.h"
#include "push/PushRegistry.h"

#include <gtest/gtest.h>

#include <chrono>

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
    // The android row must survive this: after the restart the same installation still gets its
    // first token.
    EXPECT_NE(registerDevice("ios", "1234", "installation-aaaaaaaa"), first) << "each platform its own service";

    // The token survives a restart of the service.
    push.Stop();
    // Stop has waited for the process to end, and Start opens the same SQLite file again, so a
    // token held just in memory would be lost here.
    push.Start();
    EXPECT_EQ(registerDevice("android", "1234", "installation-aaaaaaaa"), first);
    // A change of sender replaces the row instead of adding one: the first token is then in no
    // row, and the renewed one stands with sender 5678.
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
    // Each case but the first is a JSON object with one odd field: the platform, an installation
    // of 5 characters where the other tests use 21, one with a quote, a semicolon and spaces, and
    // a number as sender.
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

TEST(PushStandInTest, ADeviceOfEarlierRecordsKeepsItsToken)
{
    servertest::PushProcess push("earlier");
    // The records are written before Start, so the program meets a table it did not make, with one
    // device in it.
    push.Query("CREATE TABLE push_registrations (platform TEXT NOT NULL, installation TEXT NOT NULL, sender TEXT NOT"
               " NULL, token TEXT NOT NULL UNIQUE, PRIMARY KEY (platform, installation))");
    push.Query("INSERT INTO push_registrations VALUES ('android', 'installation-aaaaaaaa', '1234', 'old-token')");
    push.Start();
    const auto [status, answer] = push.Post("/v1/register",
        json{{"platform", "android"}, {"sender", "1234"}, {"installation", "installation-aaaaaaaa"}}.dump());
    EXPECT_EQ(status, 200);
    // The stored token has 9 characters, not the 64 of a new one, so a token made afresh cannot
    // pass for it.
    EXPECT_EQ(answer.value("token", ""), "old-token");
}

TEST(PushStandInTest, OneAddressKeepsABoundedNumberOfDevicesAtABoundedPace)
{
    servertest::PushProcess push("bounded");
    push.Start();
    // Adding 1000 keeps the ids the same length: device 0 is installation-1000, device 500 is
    // installation-1500.
    const auto registerDevice = [&push](int device, const std::string& from) {
        const json body = {{"platform", "android"}, {"sender", "1234"}, {"installation", "installation-" + std::to_string(1000 + device)}};
        const auto [status, answer] = push.Post("/v1/register", body.dump(), from);
        return std::pair{status, answer.value("token", std::string())};
    };
    const std::string first = registerDevice(0, "127.0.0.2").second;
    ASSERT_FALSE(first.empty());
    int registered = 1, refused = 0;
    // The clock starts after the first registration, so the bound below has one to spare for the
    // time before it and for the fraction the cast drops: 2.7 s allow 41 + 2 = 43.
    const auto started = std::chrono::steady_clock::now();
    for (int i = 1; i < 80; ++i) {
        const int status = registerDevice(i, "127.0.0.2").first;
        registered += status == 200;
        refused += status == 429;
    }
    // Device 0 is the 1 that the count starts from, and the loop adds 79. A status other than 200
    // or 429 would leave the sum below 80.
    EXPECT_EQ(registered + refused, 80);
    // A burst of 40, then one a second.
    EXPECT_LE(registered, 41 + static_cast<int>(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()));
    const auto rows = [&push] { return std::stoi(push.Query("SELECT COUNT(*) FROM push_registrations").at(0).at(0)); };
    // The burst alone brings 40 devices, 8 more than are kept, so the address is at its bound even
    // on a fast run. Device 0 is the oldest, so its token must be gone.
    EXPECT_EQ(rows(), 32) << "the address keeps its newest devices";
    EXPECT_EQ(push.Query("SELECT COUNT(*) FROM push_registrations WHERE token = $1", {first}).at(0).at(0), "0");
    // Another address is served still, and has devices of its own.
    const auto other = registerDevice(500, "127.0.0.3");
    EXPECT_EQ(other.first, 200);
    EXPECT_NE(other.second, first);
    EXPECT_EQ(rows(), 33);
}

TEST(PushStandInTest, ADeviceThatRegistersAgainIsItsAddressNewestAndKeepsItsToken)
{
    servertest::PushProcess push("again");
    push.Start();
    const auto registerDevice = [&push](const std::string& installation) {
        const json body = {{"platform", "android"}, {"sender", "1234"}, {"installation", installation}};
        const auto [status, answer] = push.Post("/v1/register", body.dump(), "127.0.0.2");
        EXPECT_EQ(status, 200) << answer.dump();
        return answer.value("token", std::string());
    };
    const auto device = [](int i) { return "installation-" + std::to_string(2000 + i); };
    // Reads the records instead of registering, since a registration would itself make the device
    // its address's newest.
    const auto tokenOf = [&push](const std::string& installation) {
        const auto rows = push.Query("SELECT token FROM push_registrations WHERE installation = $1", {installation});
        return rows.empty() ? std::string() : rows[0][0];
    };
    // The test makes KEPT + 4 registrations from one address. With the 32 kept and the burst of 40
    // that the test above expects, that is 36, so none is refused for its pace.
    constexpr int KEPT = pushstandin::PushRegistry::DEVICES_PER_ADDRESS;
    // The phone, then the rest of the address's devices: the phone is the one registered
    // longest ago, until it registers again.
    const std::string phone = registerDevice("installation-phone-0001");
    for (int i = 1; i < KEPT; ++i)
        registerDevice(device(i));
    EXPECT_EQ(registerDevice("installation-phone-0001"), phone);
    // Two more devices: the two registered longest ago go, and the phone stays with its token.
    registerDevice(device(KEPT));
    // With KEPT at 32 the order after the phone's return is 1 to 31, phone. Device 32 pushes out 1
    // and device 33 pushes out 2, which leaves 3 to 33 and the phone: 31 + 1 = 32.
    registerDevice(device(KEPT + 1));
    EXPECT_EQ(tokenOf("installation-phone-0001"), phone);
    EXPECT_EQ(tokenOf(device(1)), "");
    EXPECT_EQ(tokenOf(device(2)), "");
    EXPECT_NE(tokenOf(device(3)), "");
    EXPECT_EQ(push.Query("SELECT COUNT(*) FROM push_registrations").at(0).at(0), std::to_string(KEPT));
    EXPECT_EQ(registerDevice("installation-phone-0001"), phone);
}

} // namespace
