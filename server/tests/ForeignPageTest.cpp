// A page of any origin can make its visitor's browser post to our programs without asking
// first. A program told its pages' origins refuses every other page before it spends or
// stores anything; native clients send no Origin and are served as before.
#include "CollectorProcess.h"
#include "PushProcess.h"
#include "ServerProcess.h"
#include "SlowClients.h"
#include "SocialProcess.h"
#include "StoreSandboxProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using nlohmann::json;
using servertest::TlsClient;

namespace {

const std::string GOOD = "https://good.example";
const std::string EVIL = "https://evil.example";

// The status of a POST as a browser sends it from a page of origin (none when empty), or
// as a native client does.
int Post(int port, const std::string& path, const std::string& origin, const std::string& body,
    const std::string& type = "text/plain", const std::string& from = "127.0.0.1")
{
    TlsClient client(from, port);
    if (!client.Connected())
        return 0;
    std::string head = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + type +
        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
    if (!origin.empty())
        head += "Origin: " + origin + "\r\n";
    if (!client.Send(head + "\r\n" + body))
        return 0;
    return client.Status(std::chrono::milliseconds(20000));
}

std::string Event(const std::string& id)
{
    return json{{"id", id}, {"session", "0000000000000000000000000000" + id.substr(0, 4)}, {"seq", 1}, {"channel", "mobile"},
        {"n", "MapEnter"}, {"st1", "map"}, {"st2", ""}, {"st3", "3"}, {"l", "3"}, {"v", ""}, {"data", R"({"fb_id":"1001"})"}}
        .dump();
}

} // namespace

TEST(ForeignPageTest, TheCollectorStoresOnlyWhatItsPagesAndNativeClientsSend)
{
    servertest::CollectorProcess collector("foreign-collector", "sqlite", {"--cors-origin", GOOD});
    collector.Start();
    const int port = collector.Port();
    // Each kind of body a page may post without a preflight.
    const struct {
        const char* type;
        std::string body;
    } simple[] = {{"text/plain", Event("0001aaaaaaaaaaaaaaaaaaaaaaaaaaaa")},
        {"application/x-www-form-urlencoded", Event("0002aaaaaaaaaaaaaaaaaaaaaaaaaaaa")},
        {"application/json", Event("0003aaaaaaaaaaaaaaaaaaaaaaaaaaaa")}};
    for (const auto& post : simple) {
        SCOPED_TRACE(post.type);
        EXPECT_EQ(Post(port, "/v1/events", EVIL, post.body, post.type), 403);
        EXPECT_EQ(Post(port, "/v1/events", "null", post.body, post.type), 403);
    }
    EXPECT_EQ(collector.Events().size(), 0u);
    EXPECT_EQ(Post(port, "/v1/events", GOOD, Event("0004aaaaaaaaaaaaaaaaaaaaaaaaaaaa"), "text/plain"), 201);
    EXPECT_EQ(Post(port, "/v1/events", "", Event("0005aaaaaaaaaaaaaaaaaaaaaaaaaaaa"), "application/json"), 201);
    EXPECT_EQ(collector.Events().size(), 2u);
}

TEST(ForeignPageTest, AForeignPageSpendsNoRegistrationAndNorDoesAMalformedOne)
{
    servertest::ServerProcess server("ForeignRegistration", "sqlite",
        {"--cors-origin", GOOD, "--registration-burst", "1", "--registrations-per-minute", "0.01"});
    server.Start();
    const int port = server.Port();
    const std::string guest = R"({"userId":"-424242"})";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Post(port, "/v0.3/user/register?format=json", EVIL, guest), 403);
        EXPECT_EQ(Post(port, "/v0.3/user/register?format=json", EVIL, "data=" + guest, "application/x-www-form-urlencoded"), 403);
    }
    EXPECT_TRUE(server.Query("SELECT user_id FROM users WHERE user_id = '-424242'").empty());
    // Bodies no registration could come of.
    for (const std::string& bad : {std::string(R"({"userId":"ann"})"), std::string("{}"), std::string("not json"),
             std::string(R"({"userId":"-1","registrationNonce":"a b"})")}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Post(port, "/v0.3/user/register?format=json", "", bad, "application/json"), 400);
    }
    // The address's one registration is still there for the player, and is then spent.
    EXPECT_EQ(Post(port, "/v0.3/user/register?format=json", "", guest, "application/json"), 200);
    EXPECT_EQ(Post(port, "/v0.3/user/register?format=json", "", R"({"userId":"-434343"})", "application/json"), 429);
    EXPECT_EQ(server.Query("SELECT user_id FROM users WHERE user_id = '-424242'").size(), 1u);
}

TEST(ForeignPageTest, TheSandboxSellsNothingToAForeignPage)
{
    servertest::ServerProcess server("ForeignStore", "sqlite");
    server.Start();
    servertest::StoreSandboxProcess store("ForeignStore", server, {"--cors-origin", GOOD});
    store.Start();
    const std::string purchase = R"({"store":"web","productId":"gold_pack_10","owner":"-1"})";
    EXPECT_EQ(Post(store.Port(), "/v1/purchase", EVIL, purchase), 403);
    EXPECT_EQ(store.Query("SELECT COUNT(*) FROM sandbox_purchases").at(0).at(0), "0");
    EXPECT_EQ(Post(store.Port(), "/v1/purchase", GOOD, purchase), 200);
    EXPECT_EQ(Post(store.Port(), "/v1/purchase", "", purchase, "application/json"), 200);
    EXPECT_EQ(store.Query("SELECT COUNT(*) FROM sandbox_purchases").at(0).at(0), "2");
}

TEST(ForeignPageTest, NoPageRegistersADeviceForPush)
{
    servertest::PushProcess push("foreign-push");
    push.Start();
    const std::string device = R"({"platform":"android","sender":"1234","installation":"installation-foreign1"})";
    EXPECT_EQ(Post(push.Port(), "/v1/register", EVIL, device), 403);
    EXPECT_EQ(Post(push.Port(), "/v1/register", GOOD, device), 403);
    EXPECT_TRUE(push.Query("SELECT * FROM push_registrations").empty());
    EXPECT_EQ(Post(push.Port(), "/v1/register", "", device, "application/json"), 200);
    EXPECT_EQ(push.Query("SELECT * FROM push_registrations").size(), 1u);
}

TEST(ForeignPageTest, AForeignPageCannotLockAPlayerOutOfSigningIn)
{
    servertest::SocialProcess social("foreign-social");
    social.Start();
    social.AddAccount("ann", "right-password", "Ann");
    // Far more wrong passwords than lock an address out, all from a foreign page.
    const std::string wrong = R"({"login":"ann","password":"wrong"})";
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(Post(social.Port(), "/oauth/login", EVIL, wrong, "text/plain", "127.0.0.2"), 403);
    EXPECT_EQ(Post(social.Port(), "/oauth/login", "", R"({"login":"ann","password":"right-password"})",
                  "application/json", "127.0.0.2"),
        200);
}
