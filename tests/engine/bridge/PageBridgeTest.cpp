/*
 * Runs DesktopPageBridge through the dealings a game has with its hosting page: calls out to page
 * functions, calls back in, and cookies. Each test builds its own bridge, sets up answers,
 * failures, callbacks or a clock on it, then checks both the returned values and the log kept in
 * calls(). Cookie access is written to that same log, so the order of calls decides which entry an
 * index finds. The exception to this isolation is PageBridge::instance(), which is shared by the
 * whole process and is set back to null after use.
 */
#include "engine/bridge/BridgeError.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <gtest/gtest.h>

#include <ctime>

using engine::BridgeError;
using engine::DesktopPageBridge;
using engine::PageBridge;
using nlohmann::json;

namespace {

// Formats epoch milliseconds as the date text a cookie's expires attribute takes. The division
// drops the milliseconds, so an expiry can fall up to 999 ms early: 1'700'000'000'000 becomes
// "Tue, 14 Nov 2023 22:13:20 GMT".
std::string cookieDate(std::int64_t milliseconds)
{
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    // The text takes 29 characters and a terminator. strftime leaves the buffer's contents
    // unspecified if they do not fit, so a longer format needs a larger buffer.
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return text;
}

} // namespace

TEST(PageBridge, CallsAreRecordedAndAnsweredAsConfigured)
{
    DesktopPageBridge page;
    page.setResult("ZGame.social.getFriends", json::array({"a", "b"}));
    EXPECT_EQ(page.call("ZGame.social.getFriends", json::array({17, "x"})), json::array({"a", "b"}));
    EXPECT_TRUE(page.call("liveTracking.trackEvent", json::array({3})).is_null()) << "unconfigured: null";
    // Null arguments are accepted and logged as an empty array, as calls()[2] shows below.
    EXPECT_TRUE(page.call("console.log", nullptr).is_null());
    // Has to be an ASSERT: the indexing below would run past the end of a shorter log.
    ASSERT_EQ(page.calls().size(), 3u);
    EXPECT_EQ(page.calls()[0].function, "ZGame.social.getFriends");
    EXPECT_EQ(page.calls()[0].arguments, json::array({17, "x"}));
    EXPECT_EQ(page.calls()[2].arguments, json::array());

    // A configured failure turns the call into a BridgeError that carries the page's own error
    // text.
    page.setFailure("ZGame.utils.trace", "ReferenceError: ZGame is not defined");
    try {
        page.call("ZGame.utils.trace", json::array({"hello"}));
        FAIL() << "no error";
    } catch (const BridgeError& e) {
        EXPECT_NE(std::string(e.what()).find("ReferenceError"), std::string::npos);
    }
    page.clearFailure("ZGame.utils.trace");
    EXPECT_NO_THROW(page.call("ZGame.utils.trace", json::array({"hello"})));

    // Script text is not a function name: refused before anything reaches the page.
    page.clearCalls();
    for (const char* bad : {"liveTracking.trackEvent(3)", "a;alert(1)", "", "a..b", "a.", "1a", "a b"})
        EXPECT_THROW(page.call(bad), BridgeError) << bad;
    // The name is valid here; the arguments are refused because they are an object, not an array.
    EXPECT_THROW(page.call("f", json{{"not", "an array"}}), BridgeError);
    EXPECT_TRUE(page.calls().empty());
}

TEST(PageBridge, ThePageCallsRegisteredFunctions)
{
    DesktopPageBridge page;
    json seen;
    page.addCallback("onFacebookLogin", [&](const json& arguments) {
        seen = arguments;
        return json{{"ok", true}};
    });
    ASSERT_TRUE(page.hasCallback("onFacebookLogin"));
    EXPECT_EQ(page.invokeCallback("onFacebookLogin", json::array({"token", 5})), (json{{"ok", true}}));
    EXPECT_EQ(seen, json::array({"token", 5}));

    // A callback may remove itself while it runs; replacing keeps one of a name.
    page.addCallback("once", [&](const json&) {
        // This destroys the registration whose function is running, so the bridge has to keep the
        // function alive until it returns. The result must still reach the caller.
        page.removeCallback("once");
        return json(1);
    });
    EXPECT_EQ(page.invokeCallback("once"), json(1));
    EXPECT_FALSE(page.hasCallback("once"));
    EXPECT_THROW(page.invokeCallback("once"), BridgeError);
    page.addCallback("twice", [](const json&) { return json(1); });
    page.addCallback("twice", [](const json&) { return json(2); });
    EXPECT_EQ(page.invokeCallback("twice"), json(2));
    EXPECT_THROW(page.addCallback("bad name", [](const json&) { return json(); }), BridgeError);
}

TEST(PageBridge, CookiesFollowTheBrowsersRules)
{
    DesktopPageBridge page;
    std::int64_t now = 1'700'000'000'000;
    // The clock reads `now` by reference, so the test moves time simply by changing the variable.
    page.setClock([&] { return now; });
    // 365 days in milliseconds, 31,536,000,000. That exceeds 32 bits, hence the LL.
    const std::int64_t year = 525600LL * 60000;

    EXPECT_TRUE(page.cookiesEnabled());
    EXPECT_EQ(page.documentCookie(), "");
    page.setDocumentCookie("Hubvale.first_level_start=sent; expires=" + cookieDate(now + year));
    page.setDocumentCookie("usersStartLoadObject17=returning");
    // Only the first '=' separates name from value; the later ones belong to the value "a=b=c".
    page.setDocumentCookie("formula=a=b=c; expires=" + cookieDate(now + 60000));
    EXPECT_EQ(page.documentCookie(),
              "Hubvale.first_level_start=sent; usersStartLoadObject17=returning; formula=a=b=c");

    // Writing a name again replaces its value; an expiry in the past deletes it.
    page.setDocumentCookie("usersStartLoadObject17=first");
    page.setDocumentCookie("Hubvale.first_level_start=; expires=" + cookieDate(now - 86400000));
    EXPECT_EQ(page.documentCookie(), "usersStartLoadObject17=first; formula=a=b=c");
    // Cookies run out when their time comes; session cookies stay.
    now += 61000;
    // `formula` was due 60 s after the start and the clock is now 61 s on. The other cookie was
    // written without an expiry.
    EXPECT_EQ(page.documentCookie(), "usersStartLoadObject17=first");

    // With cookies switched off the browser shows none and ignores writes.
    page.setCookiesEnabled(false);
    EXPECT_FALSE(page.cookiesEnabled());
    page.setDocumentCookie("x=1");
    EXPECT_EQ(page.documentCookie(), "");
    page.setCookiesEnabled(true);
    // Switching cookies off hides the stored ones without deleting them, while the write of x=1 is
    // lost for good.
    EXPECT_EQ(page.documentCookie(), "usersStartLoadObject17=first");

    // Cookie access goes through the page like any call.
    EXPECT_EQ(page.calls().front().function, "navigator.cookieEnabled");
    // Entry 0 is cookiesEnabled(), entry 1 the first documentCookie() read, and entries 2 and 3
    // the first two writes.
    EXPECT_EQ(page.calls()[2].function, "document.cookie=");
    EXPECT_EQ(page.calls()[3].arguments, json::array({"usersStartLoadObject17=returning"}));
}

TEST(PageBridge, NoHostingPageByDefault)
{
    EXPECT_EQ(PageBridge::instance(), nullptr);
    auto page = std::make_shared<DesktopPageBridge>();
    PageBridge::setInstance(page);
    EXPECT_EQ(PageBridge::instance(), page);
    // The instance outlives the test, so leaving it set would show this page to whatever runs
    // later in the process.
    PageBridge::setInstance(nullptr);
    EXPECT_EQ(PageBridge::instance(), nullptr);
}
