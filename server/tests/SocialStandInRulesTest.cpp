// The social stand-in's own rules, on the real program: tokens that expire, dialogs that
// take only the choices their buttons give, and a request sent once to each friend.
#include "SocialProcess.h"

#include <gtest/gtest.h>

using nlohmann::json;
using servertest::SocialProcess;

namespace {

class SocialStandInRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        social = std::make_unique<SocialProcess>("StandInRules");
        social->Start();
        social->AddAccount("ann", "secret-a", "Ann");
        bob = social->AddAccount("bob", "secret-b", "Bob");
        social->Command({"befriend", "ann", "bob"});
        const auto login = social->Post("/oauth/login", {{"login", "ann"}, {"password", "secret-a"}});
        ASSERT_EQ(login.first, 200);
        token = login.second["access_token"];
    }
    std::unique_ptr<SocialProcess> social;
    std::string bob, token;
};

TEST_F(SocialStandInRulesTest, ADialogTakesOnlyItsOwnChoices)
{
    const struct {
        json choice;
        int status;
    } choices[] = {{"accept", 200}, {"cancel", 200}, {"fail", 500}, {"bogus", 400}, {"", 400}, {"CANCEL", 400}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.choice.dump());
        const auto answer =
            social->Post("/dialog/apprequests", {{"access_token", token}, {"to", bob}, {"message", "m"}, {"choice", c.choice}});
        EXPECT_EQ(answer.first, c.status) << answer.second.dump();
    }
    // Without a choice of the page's, the account's setting answers, as before.
    EXPECT_EQ(social->Post("/dialog/apprequests", {{"access_token", token}, {"to", bob}, {"message", "m"}}).first, 200);
}

TEST_F(SocialStandInRulesTest, AFriendNamedManyTimesGetsTheRequestOnce)
{
    std::string to = bob;
    for (int i = 0; i < 49; ++i)
        to += "," + bob;
    const auto answer =
        social->Post("/dialog/apprequests", {{"access_token", token}, {"to", to}, {"message", "m"}, {"choice", "accept"}});
    ASSERT_EQ(answer.first, 200) << answer.second.dump();
    EXPECT_EQ(answer.second["to"], json::array({bob}));
    EXPECT_EQ(social->Query("SELECT COUNT(*) FROM app_requests WHERE to_user = $1", {bob}).at(0).at(0), "1");
}

TEST_F(SocialStandInRulesTest, AnOldTokenProvesNobody)
{
    const auto valid = [this](const std::string& t) {
        return social->Post("/graph", {{"path", "me"}, {"params", {{"access_token", t}}}}).first == 200;
    };
    EXPECT_TRUE(valid(token));
    const auto stale = social->Post("/oauth/login", {{"login", "ann"}, {"password", "secret-a"}}).second["access_token"];
    // Made long ago: as a token from 1970 would be.
    social->Query("UPDATE tokens SET created = 0 WHERE token = $1", {stale});
    EXPECT_FALSE(valid(stale));
    EXPECT_TRUE(valid(token));
}

} // namespace
