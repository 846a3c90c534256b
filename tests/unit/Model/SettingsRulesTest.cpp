// The settings popup's rules that need no screen: when the lives-full notice is due after
// the switch is turned on, and what the hidden notes show in each kind of build.
#include "Common/PopupLibrary/System/Settings.h"
#include "Server/push/PushServices.h"
#include "Server/push/PushSources.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

TEST(SettingsRulesTest, LivesFullDelayAfterTheSwitchIsTurnedOn)
{
    const double now = 1'800'000'000;
    struct Case {
        const char* name;
        json mirror;
        long long delay;
    };
    // The timeact field is the moment the current refill period began, given here as seconds
    // before now; a negative value puts it in the future.
    const auto mirror = [now](int lives, double sinceStart) {
        return json{{"lives", lives}, {"totalLives", 5}, {"timeact", now - sinceStart}};
    };
    // One life takes 1,800 s. With 2 of 5 lives and 600 s gone, 1,200 s remain for the third and
    // two full periods follow: 4,800 s. After 4,000 s two lives are already filled and 400 s have
    // run, so the fifth comes in 1,400 s. A delay of -1 means there is nothing to announce. Lives
    // of 3.7 count as 3, giving two periods or 3,600 s; rounding up would give 1,800.
    const Case cases[] = {
        {"2 of 5, 600 s into the refill", mirror(2, 600), 1200 + 2 * 1800},
        {"2 of 5, 4,000 s since the start", mirror(2, 4000), 1400},
        {"4 of 5, just started", mirror(4, 0), 1800},
        {"full lives", mirror(5, 600), -1},
        {"lives the time has already filled", mirror(2, 3 * 1800), -1},
        {"period start ahead of the clock", mirror(3, -300), 300 + 1800 + 1800},
        {"no mirror", nullptr, -1},
        // The mirror may hold its numbers as texts; they are the same whole numbers.
        {"2 of 5 as texts, 600 s in", json{{"lives", "2"}, {"totalLives", "5"}, {"timeact", std::to_string(now - 600)}},
            1200 + 2 * 1800},
        {"fractions are cut to whole lives", json{{"lives", 3.7}, {"totalLives", "5"}, {"timeact", now}}, 3600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::LivesFullDelay(c.mirror, now), c.delay) << c.name;
}

TEST(SettingsRulesTest, TheHiddenNotesShowIdsOnlyInADeveloperBuildAndNeverAWholeToken)
{
    const json mirror = {{"audienceTag", "b"}};
    const std::string token = "a1b2c3d4e5f6a7b8c9d0";
    // The notes are put together with the token already masked; AppDescription appends them as
    // they are.
    const std::string notes = "777\nAPNS IS Supported !!!\ngot TokenHandler event\ntoken is: " + MaskedToken(token);
    const std::string developer = Settings::AppDescription(true, "1.4.2", mirror, notes);
    EXPECT_EQ(developer, "Application version: 1.4.2\nAudience tag: b\n" + notes);
    EXPECT_EQ(developer.find(token), std::string::npos);
    // The first six characters stay readable, enough to tell tokens apart.
    EXPECT_NE(developer.find("a1b2c3"), std::string::npos);
    // A missing mirror still yields the tag line, and the line end after it stays even when the
    // notes are empty.
    EXPECT_EQ(Settings::AppDescription(true, "1.4.2", nullptr, ""), "Application version: 1.4.2\nAudience tag: Not available\n");
    EXPECT_EQ(Settings::AppDescription(false, "1.4.2", mirror, notes), "Application version: 1.4.2");
    // A token this short shows none of its characters.
    EXPECT_EQ(MaskedToken("short"), "*****");
}

} // namespace

namespace {

// The Kindle messaging extension: records its calls and sends status events on demand.
class FakeKindleExtension : public PushServices::KindleMessagingExtension {
public:
    void Call(const std::string& function) override { calls.push_back(function); }
    void OnStatus(std::function<void(const std::string&, const std::string&)> listener) override
    {
        status = std::move(listener);
    }
    std::vector<std::string> calls;
    std::function<void(const std::string&, const std::string&)> status;
};

TEST(PushSourcesTest, TheKindleSourcePassesOnTheFirstRegistrationIdOnly)
{
    const auto extension = std::make_shared<FakeKindleExtension>();
    // The extension sits in a process-wide slot. It is filled before init, which registers the
    // device through it, and emptied at the end so that later tests do not find this fake.
    PushServices::Kindle() = extension;
    AmazonMessaging source;
    std::vector<std::string> tokens;
    source.init("", [&tokens](const std::string& token) { tokens.push_back(token); });
    EXPECT_EQ(extension->calls, std::vector<std::string>{"registerDevice"});
    // Calling an empty std::function throws, so the test stops here if init did not leave a
    // listener.
    ASSERT_TRUE(extension->status);
    // Three events arrive: one with another code, then two ids. Just the first id reaches the
    // callback, and Token() keeps it after the second.
    extension->status("other", "ignored");
    extension->status("registrationId", "amzn1.adm-registration.v3.first");
    extension->status("registrationId", "amzn1.adm-registration.v3.second");
    EXPECT_EQ(tokens, std::vector<std::string>{"amzn1.adm-registration.v3.first"});
    EXPECT_EQ(source.Token(), "amzn1.adm-registration.v3.first");
    PushServices::Kindle().reset();
}

} // namespace
