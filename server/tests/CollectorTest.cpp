// The event collector as its clients and readers meet it: the real program on 127.0.0.1,
// on SQLite and on PostgreSQL.
#include "CollectorProcess.h"
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <fstream>
#include <sstream>

namespace {

using servertest::CollectorProcess;
using nlohmann::json;

// Packs three bytes at a time into 24 bits and writes them as four characters of six bits each. A
// last group of one or two bytes still gives four characters, filled up with '=': the single byte
// "M" (77) gives 19 and 16, then two fills, so "TQ==". Empty input gives an empty string.
std::string Base64(const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte from 0x80 up would otherwise widen to a
        // negative number and set bits above its own eight.
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        // The third character needs a second byte and the fourth a third one; the conditions match
        // those that filled n, so a '=' stands just where no byte was read.
        out += i + 1 < bytes.size() ? alphabet[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// Each test's events carry its own session, since the PostgreSQL database is shared.
std::string Session()
{
    // Works only while a test runs, since googletest has no current test outside one. For a
    // parameterised test the name ends in the backend, as in ".../sqlite", and the loop turns the
    // slash into '-'.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    // Cuts from the front, so that the backend at the end stays and the two runs of one test
    // differ. "StoresEachEventAsSentOnceAndInOrder/sqlite" has 42 characters and loses its first
    // two. The process id keeps apart runs that share a database.
    return name.substr(name.size() > 40 ? name.size() - 40 : 0) + "-" + std::to_string(::getpid());
}

// Keeps the events of the running test and their order, so callers can compare positions and
// counts even when other tests' events lie between them.
json Mine(const json& events)
{
    json mine = json::array();
    for (const auto& event : events)
        if (event["session"] == Session())
            mine.push_back(event);
    return mine;
}

// An id unique to this run.
std::string Id(int n)
{
    // Eight hex digits of the process id, eight of the time in seconds and n as sixteen decimal
    // digits: 32 characters and the closing zero fit in 40. The time is read at each call, so a
    // test that needs the same id again keeps the returned text.
    // PagesCutShortByTheirSizeLeaveNoEventOut reads n back from position 16, so a change of this
    // layout must be made there too.
    char text[40];
    std::snprintf(text, sizeof text, "%08x%08x%016d", static_cast<unsigned>(::getpid()), static_cast<unsigned>(std::time(nullptr)), n);
    return text;
}

// A valid event of the mobile channel, which the tests then spoil or vary in single fields. The
// data travels as a string that holds JSON, not as a nested object, hence the dump(). The sequence
// number is always 1, so tests of order rely on the order the collector gives out.
json Mobile(const std::string& id, const std::string& name, const json& data = {{"fb_id", "1001"}})
{
    return {{"id", id}, {"session", Session()}, {"seq", 1}, {"channel", "mobile"}, {"n", name}, {"st1", "map"}, {"st2", ""},
        {"st3", "3"}, {"l", "3"}, {"v", ""}, {"data", data.dump()}};
}

// A report body as the game's upload client builds it.
std::string Upload(const std::string& boundary, const std::string& name, const std::string& file, const std::string& type,
    const std::string& encoding, const std::string& text)
{
    // One part, closed by the boundary with "--" after it. The boundary must be the one the caller
    // names in the request's content type. The text ends in "--" and a line break, four characters
    // which the "two parts" case below cuts off to go on with another part.
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + file
        + "\"\r\nContent-Type: " + type + "\r\nContent-Transfer-Encoding: " + encoding + "\r\n\r\n" + text + "\r\n--"
        + boundary + "--\r\n";
}

// The parameter is the backend's name, "sqlite" or "postgres", and goes unchanged to
// CollectorProcess, so each test body runs once for each backend.
class CollectorTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // An empty storage name means that the backend is not set up on this machine. A skip in
        // SetUp also keeps the test's body from running, so no collector is started for it.
        if (servertest::ServerProcess::StorageFor(GetParam(), "").empty())
            GTEST_SKIP() << "no PostgreSQL here (ZESTREL_TEST_POSTGRES)";
    }
    // Gives back a collector that has been started with the extra command line options. Each test
    // calls it for itself, so limits and origins set by one test do not reach another.
    std::unique_ptr<CollectorProcess> Start(std::vector<std::string> extra = {})
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string folder = "collector-" + name;
        // The test's name holds a slash before the backend; left in, it would make a folder within
        // a folder. The backend stays in the name, so the two runs of a test do not share a
        // folder.
        for (char& c : folder)
            if (c == '/')
                c = '-';
        auto collector = std::make_unique<CollectorProcess>(folder, GetParam(), std::move(extra));
        collector->Start();
        return collector;
    }
};

TEST_P(CollectorTest, StoresEachEventAsSentOnceAndInOrder)
{
    auto collector = Start();
    const json first = Mobile(Id(1), "LevelStart");
    const json web = {{"id", Id(2)}, {"session", Session()}, {"channel", "web"}, {"seq", 2},
        {"message", {{"s", "1001"}, {"n", "LevelEnd"}, {"st1", "-1"}, {"st2", "3"}, {"st3", "3"}, {"l", "3"}, {"v", "40"},
                        {"data", Base64(R"({"MovesLeft":"7","name":"\u0401"})")}}}};
    EXPECT_EQ(collector->Post("/v1/events", first.dump()).status, 201);
    EXPECT_EQ(collector->Post("/v1/events", web.dump()).status, 201);
    // The same text with the same id again, as a client sends it when an answer got lost: it is
    // answered 200 instead of 201 and must not add a third event to the count below.
    const auto repeat = collector->Post("/v1/events", first.dump());
    EXPECT_EQ(repeat.status, 200);
    EXPECT_EQ(repeat.body["duplicate"], true);
    const json events = Mine(collector->Events());
    ASSERT_EQ(events.size(), 2u);
    const json& a = events[0];
    const json& b = events[1];
    EXPECT_EQ(a["n"], "LevelStart");
    EXPECT_EQ(a["body"], first.dump()) << "kept exactly as sent";
    // Mobile() puts the player only into the data's fb_id, so this value shows that the collector
    // took it out of there.
    EXPECT_EQ(a["user"], "1001");
    EXPECT_EQ(b["n"], "LevelEnd");
    EXPECT_EQ(b["channel"], "web");
    EXPECT_EQ(b["data"]["name"], "Ё") << "the page's Base64 data is stored decoded";
    EXPECT_EQ(b["st1"], "-1");
}

TEST_P(CollectorTest, BadEventsAreRefusedAndChangeNothing)
{
    auto collector = Start();
    // One good event first: the read below starts at it, not at the shared database's start.
    ASSERT_EQ(collector->Post("/v1/events", Mobile(Id(100), "Before").dump()).status, 201);
    json deep = json::object();
    json* at = &deep;
    // The assignment gives back the new inner object, and the pointer moves on to it, so each turn
    // goes one level deeper: 40 objects inside the outermost one.
    for (int i = 0; i < 40; ++i)
        at = &((*at)["a"] = json::object());
    // The lambdas start from a valid event and change what Mobile() cannot express, such as a
    // missing id or a number in st1. The status tells the kinds of refusal apart: 400 for content,
    // 413 for size. The limit lies above the events with 60000 bytes of padding that a later test
    // stores and below the 70000 used here.
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"not JSON", "{\"id\":", 400},
        {"an array", "[]", 400},
        {"no id", [] { json e = Mobile("", "LevelStart"); e.erase("id"); return e.dump(); }(), 400},
        {"a short id", Mobile("abc", "LevelStart").dump(), 400},
        {"an id with quotes", Mobile("0000000000000000'; DROP TABLE x", "LevelStart").dump(), 400},
        {"an unknown channel", [] { json e = Mobile(Id(101), "x"); e["channel"] = "fax"; return e.dump(); }(), 400},
        {"no name", Mobile(Id(102), "").dump(), 400},
        {"a number for st1", [] { json e = Mobile(Id(103), "x"); e["st1"] = 5; return e.dump(); }(), 400},
        {"data that is no JSON object", [] { json e = Mobile(Id(104), "x"); e["data"] = "[1]"; return e.dump(); }(), 400},
        {"data nested too deep", Mobile(Id(105), "x", deep).dump(), 400},
        {"web data that is no Base64",
            json({{"id", Id(106)}, {"channel", "web"},
                {"message", {{"s", ""}, {"n", "x"}, {"st1", ""}, {"st2", ""}, {"st3", ""}, {"l", ""}, {"v", ""}, {"data", "not*base64"}}}})
                .dump(),
            400},
        {"a huge body", Mobile(Id(107), "x", {{"pad", std::string(70000, 'x')}}).dump(), 413},
        {"a session that is an object", [] { json e = Mobile(Id(108), "x"); e["session"] = {{"s", "1"}}; return e.dump(); }(), 400},
        {"an id that is a number", [] { json e = Mobile(Id(109), "x"); e["id"] = 12; return e.dump(); }(), 400},
        {"a player id that is a number", Mobile(Id(110), "x", {{"fb_id", 1001}}).dump(), 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(collector->Post("/v1/events", c.body).status, c.status) << c.what;
    // Read after all the refusals, so an event that was answered with an error but stored all the
    // same would show here.
    const json mine = Mine(collector->Events());
    ASSERT_EQ(mine.size(), 1u) << "nothing refused was stored";
    EXPECT_EQ(mine[0]["n"], "Before");
}

TEST_P(CollectorTest, AFloodIsCutOffAndOnlyWhatWasTakenIsStored)
{
    auto collector = Start({"--rate", "0.1", "--burst", "5"});
    // A steady clock, since the time allowed for below must not jump when the system's clock is
    // set.
    const auto started = std::chrono::steady_clock::now();
    int taken = 0, refused = 0;
    for (int i = 0; i < 12; ++i) {
        const int status = collector->Post("/v1/events", Mobile(Id(200 + i), "MapEnter").dump()).status;
        // The comparison adds 1 or 0. An answer that is neither 201 nor 429 is counted nowhere and
        // so fails the sum check below.
        taken += status == 201;
        refused += status == 429;
    }
    // The burst, and one more for every ten seconds the posts took.
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(taken, 5);
    // The bound grows with the time passed, so a slow machine does not fail the test: posts that
    // took 25 seconds may have 5 + 2 = 7 events taken, those done within ten seconds just 5.
    EXPECT_LE(taken, 5 + static_cast<int>(seconds / 10));
    EXPECT_EQ(refused, 12 - taken);
    EXPECT_EQ(Mine(collector->Events()).size(), static_cast<std::size_t>(taken));
}

TEST_P(CollectorTest, LargeEventsAreCountedByTheirBytes)
{
    // A trickle that refills one such event in eight hours.
    auto collector = Start({"--byte-rate", "1", "--byte-burst", "200000"});
    // Only the byte limits are set here. The limits by number keep their defaults, which must let
    // six events through for the figures below to hold.
    int taken = 0, refused = 0;
    for (int i = 0; i < 12; ++i) {
        const int status =
            collector->Post("/v1/events", Mobile(Id(600 + i), "MapEnter", {{"pad", std::string(30000, 'p')}}).dump()).status;
        taken += status == 201;
        refused += status == 429;
    }
    // 30 KB each from a burst of 200 KB: six, and no more while the rate is a trickle.
    EXPECT_EQ(taken, 6);
    EXPECT_EQ(refused, 6);
}

TEST_P(CollectorTest, APlayersEventsAreBoundedAndStrangersCannotSpendThem)
{
    // The general limits are set far out of reach, so that a refusal in this test can only come
    // from the player's limit of four.
    auto collector = Start({"--rate", "100000", "--burst", "100000", "--player-rate", "0.1", "--player-burst", "4"});
    // Sends one event in a player's name from a chosen loopback address; n must differ between
    // calls, as a repeated id would be answered as a duplicate.
    const auto post = [&](int n, const std::string& player, const std::string& from) {
        return collector->Post("/v1/events", Mobile(Id(800 + n), "MapEnter", {{"fb_id", player}}).dump(),
            "application/json", from).status;
    };
    const auto started = std::chrono::steady_clock::now();
    int taken = 0;
    for (int i = 0; i < 7; ++i)
        taken += post(i, "4001", "127.0.0.2") == 201;
    // The burst of four, and one more for every ten seconds the posts took.
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(taken, 4) << "events sent as one player from one address";
    EXPECT_LE(taken, 4 + static_cast<int>(seconds / 10)) << "events sent as one player from one address";
    // Same address, other player: the spent allowance does not belong to the address alone.
    EXPECT_EQ(post(20, "4002", "127.0.0.2"), 201) << "another player's events still come in";
    // Same player, other address: it does not belong to the player alone either. Player and
    // address count together, so using up the allowance from one address leaves the player's own
    // untouched.
    EXPECT_EQ(post(21, "4001", "127.0.0.1"), 201) << "the player's own events are his, whoever sent some in his name";
}

TEST_P(CollectorTest, ASessionOpensOnceAndClosesOnceAndBadRecordsChangeNothing)
{
    auto collector = Start();
    const std::string id = Id(300);
    const json start = {{"action", "start"}, {"session", id}, {"apiKey", "ABCDEFGHIJ0123456789"}, {"platform", "android"},
        {"appVersion", "1.2.3"}, {"log", true}, {"crashReporting", true}};
    // Gives a valid start record with one field replaced. The key is set last, after the session
    // id, so that "session" itself can be the field that is spoiled.
    const auto with = [&start](const char* key, const json& value) {
        json record = start;
        record["session"] = Id(301);
        record[key] = value;
        return record.dump();
    };
    // A stop of a session never opened is well formed, so it gets 404 where the malformed records
    // get 400.
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"a key of small letters", with("apiKey", "abcdefghij0123456789"), 400},
        {"a short key", with("apiKey", "ABC"), 400},
        {"an unknown platform", with("platform", "fax"), 400},
        {"a version with letters", with("appVersion", "1.0'; --"), 400},
        {"an unknown action", with("action", "pause"), 400},
        {"a short session id", with("session", "abc"), 400},
        {"a stop of an unknown session", json({{"action", "stop"}, {"session", Id(302)}}).dump(), 404},
        {"not JSON", "{", 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(collector->Post("/v1/sessions", c.body).status, c.status) << c.what;

    EXPECT_EQ(collector->Post("/v1/sessions", start.dump()).status, 201);
    // The repeated start is reported as a duplicate and must not open a second record; the count
    // of one below depends on it.
    EXPECT_EQ(collector->Post("/v1/sessions", start.dump()).body["duplicate"], true);
    const json stop = {{"action", "stop"}, {"session", id}};
    EXPECT_EQ(collector->Post("/v1/sessions", stop.dump()).body["stopped"], true);
    EXPECT_EQ(collector->Post("/v1/sessions", stop.dump()).body["stopped"], false) << "a second stop keeps the first time";
    EXPECT_EQ(collector->Get("/v1/sessions", "").status, 401);
    // The list may hold sessions of other runs on a shared database, so only those with this
    // test's ids are counted.
    json mine = json::array();
    const json sessions = collector->Get("/v1/sessions").body["sessions"];
    for (const json& session : sessions)
        if (session["session"] == id || session["session"] == Id(301))
            mine.push_back(session);
    ASSERT_EQ(mine.size(), 1u) << sessions.dump();
    EXPECT_EQ(mine[0]["apiKey"], "ABCDEFGHIJ0123456789");
    EXPECT_EQ(mine[0]["platform"], "android");
    EXPECT_EQ(mine[0]["appVersion"], "1.2.3");
    EXPECT_EQ(mine[0]["log"], true);
    // Equal times are allowed, as the stop follows the start so closely that both can carry the
    // same reading of the clock.
    EXPECT_GE(mine[0]["stopped"].get<long long>(), mine[0]["started"].get<long long>());
}

TEST_P(CollectorTest, OnlyTheReadTokenReadsEventsAndReports)
{
    auto collector = Start();
    // One event's page: the shared database's whole first page is not what is asked.
    for (const char* path : {"/v1/events?limit=1", "/v1/crashes"}) {
        EXPECT_EQ(collector->Get(path, "").status, 401) << path;
        EXPECT_EQ(collector->Get(path, "Bearer wrong-token-of-some-length").status, 401) << path;
        // The right token with one character more: a comparison that stopped at the token's length
        // would let it in.
        EXPECT_EQ(collector->Get(path, "Bearer " + collector->ReadToken() + "x").status, 401) << path;
        // The same path with the real token answers 200, which shows that the refusals above were
        // due to the authorisation and not to the path.
        EXPECT_EQ(collector->Get(path).status, 200) << path;
    }
}

// A browser page sends its events from its own origin: only an allowed one may, and only send.
TEST_P(CollectorTest, OnlyAnAllowedPagesOriginMaySendAndNoPageReads)
{
    // The two origins differ in the port alone. A browser's origin is scheme, host and port
    // together, so the second must count as a stranger.
    const std::string page = "http://127.0.0.1:5173", other = "http://127.0.0.1:5174";
    auto collector = Start({"--cors-origin", page, "--cors-origin", "http://localhost:8080"});
    // The question a browser asks before it sends JSON to another origin; it sends the real
    // request only if the answer allows the origin, the method and the header.
    const auto preflight = [&collector](const std::string& origin, const std::string& path) {
        return collector->Send("OPTIONS", path, {{"Origin", origin}, {"Access-Control-Request-Method", "POST"},
            {"Access-Control-Request-Headers", "content-type"}});
    };
    for (const char* path : {"/v1/events", "/v1/sessions"}) {
        const auto allowed = preflight(page, path);
        // A request that got no answer gives an empty result, which must not be dereferenced, so
        // the test ends here in that case.
        ASSERT_TRUE(allowed) << path;
        EXPECT_EQ(allowed->status, 204) << path;
        EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), page) << path;
        // The answer differs by origin, and this header tells caches not to hand one origin's
        // answer to another.
        EXPECT_EQ(allowed->get_header_value("Vary"), "Origin") << path;
        EXPECT_NE(allowed->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos) << path;
        EXPECT_NE(allowed->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos) << path;
        const auto refused = preflight(other, path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 403) << path;
        // The refusal must also lack the headers that would grant access, since a browser decides
        // by them.
        EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin")) << path;
        EXPECT_FALSE(refused->has_header("Access-Control-Allow-Methods")) << path;
    }
    const json event = {{"id", Id(1)}, {"session", Session()}, {"channel", "web"}, {"seq", 1},
        {"message", {{"s", "1001"}, {"n", "LevelStart"}, {"st1", "map"}, {"st2", ""}, {"st3", "3"}, {"l", "3"}, {"v", ""},
                        {"data", Base64(R"({"level":"3"})")}}}};
    const auto sent = collector->Send("POST", "/v1/events", {{"Origin", page}}, event.dump());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 201);
    EXPECT_EQ(sent->get_header_value("Access-Control-Allow-Origin"), page);
    EXPECT_EQ(sent->get_header_value("Vary"), "Origin");
    const json events = Mine(collector->Events());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["n"], "LevelStart");
    EXPECT_EQ(events[0]["channel"], "web");

    const auto stranger = collector->Send("POST", "/v1/events", {{"Origin", other}}, event.dump());
    ASSERT_TRUE(stranger);
    // Without this header the browser keeps the answer from the page's script.
    EXPECT_FALSE(stranger->has_header("Access-Control-Allow-Origin"));
    // A page of another origin is refused whatever it asks, even with the read token.
    for (const std::string& origin : {page, other}) {
        // One event's page: what is asked here is the answer's headers, not the shared database.
        const auto read = collector->Send("GET", "/v1/events?limit=1", {{"Origin", origin}});
        ASSERT_TRUE(read) << origin;
        // The allowed page gets 200 but no Access-Control-Allow-Origin, so its browser withholds
        // the events from it; permission to send does not include reading. The other origin is
        // turned away by the collector itself, although Send() adds the read token to both.
        EXPECT_EQ(read->status, origin == page ? 200 : 403) << origin;
        EXPECT_FALSE(read->has_header("Access-Control-Allow-Origin")) << "a page never reads events: " << origin;
    }
}

// Without an allowed origin named, a page of any origin may still send, and none may read.
TEST_P(CollectorTest, AnUnnamedPagesOriginMaySendButNotRead)
{
    auto collector = Start();
    const std::string page = "http://127.0.0.1:5173";
    const auto preflight = collector->Send("OPTIONS", "/v1/events", {{"Origin", page}, {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    // The answer repeats the page's own origin, as it does for a named one.
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), page);
    const auto read = collector->Send("GET", "/v1/events?limit=1", {{"Origin", page}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 200);
    EXPECT_FALSE(read->has_header("Access-Control-Allow-Origin"));
}

TEST_P(CollectorTest, CrashUploadsAreTakenOnlyInTheReportersOwnForm)
{
    auto collector = Start();
    // The app id is this run's own: the PostgreSQL database keeps other runs' reports.
    const std::string app = Id(300);
    // Asks the collector anew at each call, so it can be used before and after the good upload.
    const auto mine = [&] {
        json reports = json::array();
        const json all = collector->Get("/v1/crashes").body["reports"];
        for (const json& report : all)
            if (report["app"] == app)
                reports.push_back(report);
        return reports;
    };
    const std::string path = "/api/2/apps/" + app + "/crashes/upload";
    const std::string good = Upload("b0undary", "log", "crash.log", "application/octet-stream", "binary", "Package: p\nboom");
    const std::string type = "multipart/form-data; boundary=b0undary";
    // The refusals come before the good upload, and the count of zero after them shows that none
    // left a report. "Two parts" joins the good body without its closing "--" to a second copy of
    // its part; "a broken body" ends half-way, before the closing boundary. A slash in the app id,
    // even escaped, gives 404, as no such path is served.
    const struct {
        const char* what;
        std::string path, body, type;
        int status;
    } refused[] = {
        {"another part name", path, Upload("b0undary", "file", "crash.log", "application/octet-stream", "binary", "x"), type, 400},
        {"another file name", path, Upload("b0undary", "log", "x.txt", "application/octet-stream", "binary", "x"), type, 400},
        {"another type", path, Upload("b0undary", "log", "crash.log", "text/plain", "binary", "x"), type, 400},
        {"another encoding", path, Upload("b0undary", "log", "crash.log", "application/octet-stream", "base64", "x"), type, 400},
        {"two parts", path, good.substr(0, good.size() - 4) + "\r\n" + good.substr(good.find("Content-Disposition") - 0), type, 400},
        {"no multipart", path, "Package: p", "text/plain", 400},
        {"a broken body", path, good.substr(0, good.size() / 2), type, 400},
        {"an app id with a slash", "/api/2/apps/a%2Fb/crashes/upload", good, type, 404},
        {"a huge report", path, Upload("b0undary", "log", "crash.log", "application/octet-stream", "binary", std::string(1100000, 'x')), type, 413},
    };
    for (const auto& c : refused)
        EXPECT_EQ(collector->Post(c.path, c.body, c.type).status, c.status) << c.what;
    EXPECT_EQ(mine().size(), 0u);
    EXPECT_EQ(collector->Post(path, good, type).status, 201);
    const json reports = mine();
    ASSERT_EQ(reports.size(), 1u);
    // Only the part's text is stored: neither its headers nor the line break before the closing
    // boundary belong to the log.
    EXPECT_EQ(reports[0]["log"], "Package: p\nboom");
}

// What players send that the game itself never would does not take the operator's reads away.
TEST_P(CollectorTest, OddEventsAndReportsLeaveEveryReadAnswered)
{
    auto collector = Start({"--rate", "100000", "--burst", "100000"});
    const std::string app = Id(400);
    const std::string type = "multipart/form-data; boundary=b0undary";
    // The bytes 0xff and 0xfe never occur in UTF-8, and the JSON library by default throws when it
    // writes such a string, so one report like this could spoil the whole listing. The space
    // before "boom" ends the hex escape, which would otherwise take in the b.
    EXPECT_EQ(collector->Post("/api/2/apps/" + app + "/crashes/upload",
                  Upload("b0undary", "log", "crash.log", "application/octet-stream", "binary", "Package: p\n\xff\xfe boom"),
                  type)
                  .status,
        201);
    const auto crashes = collector->Get("/v1/crashes");
    ASSERT_EQ(crashes.status, 200);

    const json reports = crashes.body["reports"];
    ASSERT_FALSE(reports.empty());
    // What becomes of the two odd bytes is left open; the readable text beside them must survive.
    EXPECT_NE(reports.back()["log"].get<std::string>().find("boom"), std::string::npos);

    // Pages: every event comes back once, in order, a bounded page at a time.
    long long first = 0;
    for (int i = 0; i < 25; ++i) {
        const auto posted = collector->Post("/v1/events", Mobile(Id(1000 + i), "Tick").dump());
        ASSERT_EQ(posted.status, 201);
        if (i == 0)
            first = posted.body["order"].get<long long>();
    }
    // From the first of them: the database may be shared, and its start is other tests'.
    json paged = json::array();
    // "after" leaves out the order it names, hence first - 1: if the first event has order 41, the
    // read begins with after=40. Each page's "next" becomes the following "after", and a null
    // there ends the loop.
    for (std::string path = "/v1/events?limit=10&after=" + std::to_string(first - 1);;) {
        const auto page = collector->Get(path);
        ASSERT_EQ(page.status, 200);
        ASSERT_LE(page.body["events"].size(), 10u);
        for (const auto& event : page.body["events"])
            paged.push_back(event);
        if (page.body["next"].is_null())
            break;
        path = "/v1/events?limit=10&after=" + page.body["next"].dump();
    }
    const json mine = Mine(paged);
    ASSERT_EQ(mine.size(), 25u);
    // Strictly rising orders rule out an event that comes twice as well as one out of place.
    for (std::size_t i = 1; i < mine.size(); ++i)
        ASSERT_LT(mine[i - 1]["order"], mine[i]["order"]);
    // Events() does its own paging, and both ways of reading must give the same list.
    EXPECT_EQ(Mine(collector->Events()), mine);
    // A limit that is too large is refused, not quietly lowered.
    EXPECT_EQ(collector->Get("/v1/events?limit=5000").status, 400);
    EXPECT_EQ(collector->Get("/v1/events?after=x").status, 400);

    if (GetParam() != "sqlite")
        return; // the funnel of the shared PostgreSQL database holds other tests' events
    // The five events all name level 3. Two plain starts and one win make the single expected row:
    // 2 starts, 1 win, mean 3 / 1 = 3.0 moves left. The start whose map is the text "bonus" cannot
    // be read as a map, and the one with map 1 belongs to another location, so neither may add to
    // the row.
    json bonus = Mobile(Id(5000), "LevelStart", {{"map", "bonus"}});
    json win = Mobile(Id(5001), "LevelEnd", {{"MovesLeft", 3}});
    win["st1"] = "1";
    // The bonus location's level 3 is not the main map's level 3.
    const json bonusStart = Mobile(Id(5003), "LevelStart", {{"map", 1}});
    for (const json& event : {bonus, win, Mobile(Id(5002), "LevelStart"), Mobile(Id(5004), "LevelStart"), bonusStart})
        ASSERT_EQ(collector->Post("/v1/events", event.dump()).status, 201);
    const json funnel = json::parse(collector->Report({"--json"}));
    ASSERT_EQ(funnel.size(), 1u);
    EXPECT_EQ(funnel[0]["starts"], 2) << "the main map's own starts; the unreadable one is skipped";
    EXPECT_EQ(funnel[0]["wins"], 1);
    EXPECT_EQ(funnel[0]["mean_moves_left"], 3.0);
}

TEST_P(CollectorTest, PagesCutShortByTheirSizeLeaveNoEventOut)
{
    // About 9 MB in the name of one player has to pass here, so the limits by number, by bytes and
    // by player are all raised.
    auto collector = Start({"--rate", "100000", "--burst", "100000", "--byte-rate", "1e9", "--byte-burst", "1e9",
        "--player-rate", "100000", "--player-burst", "100000"});
    // 150 events of 60 KB: a page holds far fewer of them than its count allows.
    const int count = 150;
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(collector->Post("/v1/events", Mobile(Id(7000 + i), "Big", {{"pad", std::string(60000, 'p')}}).dump()).status,
            201);
    const json mine = Mine(collector->Events());
    std::vector<int> seen(count, 0);
    for (const auto& event : mine) {
        // The stored body is the text as it was sent, so the event's number can be read from its
        // id: "0000000000007042" from position 16 on gives 7042 and so index 42. at() throws for a
        // number outside the 150.
        const std::string id = json::parse(event["body"].get<std::string>())["id"];
        ++seen.at(static_cast<std::size_t>(std::stoi(id.substr(16)) - 7000));
    }
    // The first event's order is used next, so an empty list must end the test here.
    ASSERT_FALSE(mine.empty());
    // The page that starts with the first of them ends long before the last.
    const auto page = collector->Get("/v1/events?after=" + std::to_string(mine[0]["order"].get<long long>() - 1));
    ASSERT_EQ(page.status, 200);
    // Fewer than 75 of the 150 events, though no limit was given: the size ended the page. "next"
    // must then still be set, or a reader would take the short page for the last one.
    EXPECT_LT(Mine(page.body["events"]).size(), static_cast<std::size_t>(count) / 2);
    EXPECT_FALSE(page.body["next"].is_null());
    // Zero means that an event was lost between two pages, two that it was given out on both.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], 1) << "event " << i << " of " << count << ", read from order "
                                                       << mine[0]["order"] << " to " << mine.back()["order"];
}

// Two hundred simulated players: the report's figures are the ones their events make.
TEST_P(CollectorTest, TheReportOfTwoHundredPlayersMatchesTheirEvents)
{
    if (GetParam() != "sqlite")
        GTEST_SKIP() << "the shared PostgreSQL database holds other tests' events; the funnel needs its own";
    auto collector = Start({"--rate", "100000", "--burst", "100000", "--byte-rate", "1e9", "--byte-burst", "1e9",
        "--player-rate", "100000", "--player-burst", "100000"});
    const std::string expected = collector->Folder() + "/expected.json";
    // Paths stand in single quotes for the shell, and both output streams go to the log that a
    // failure points to. The fixed seed makes the script choose the same play each time; it writes
    // the figures it expects to the file read below.
    const std::string command = std::string("python3 '") + ZESTREL_PROJECT_DIR + "/scripts/analytics-load' --url '"
        + collector->Url() + "' --ca '" + collector->CertificatePath() + "' --players 200 --seed 7 --expect '" + expected
        + "' >'" + collector->Folder() + "/load.log' 2>&1";
    // Ends the test on failure, since the expected figures may then be missing and parsing them
    // would throw.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << collector->Folder() << "/load.log";
    std::ifstream in(expected);
    const json want = json::parse(in);
    EXPECT_EQ(want["players"], 200);
    const json funnel = json::parse(collector->Report({"--figures", std::string(ZESTREL_PROJECT_DIR) + "/assets/levels/figures.jsonl", "--json"}));
    // Both lists are walked by one index, so their lengths must agree first; comparing "level" in
    // each row then shows any shift between them.
    ASSERT_EQ(funnel.size(), want["levels"].size());
    for (std::size_t i = 0; i < funnel.size(); ++i) {
        const json& got = funnel[i];
        const json& level = want["levels"][i];
        for (const char* key : {"level", "starts", "wins", "losses", "quits", "boosters_used"})
            EXPECT_EQ(got[key], level[key]) << "level " << level["level"] << " " << key;
        // Ratios are worked out by two programs in floating point and may differ in the last
        // digits, so they are compared within 1e-9, while the counts above must be equal.
        for (const char* key : {"win_rate", "mean_moves_left"})
            if (level[key].is_null()) {
                // A null has to be matched by a null and is handled before get<double>(), which
                // throws on it.
                EXPECT_TRUE(got[key].is_null()) << key;
            } else {
                EXPECT_NEAR(got[key].get<double>(), level[key].get<double>(), 1e-9) << "level " << level["level"] << " " << key;
            }
        EXPECT_TRUE(got["bot_win_rate"].is_number()) << "the bot's figures stand beside level " << level["level"];
    }
    // The same report without --json is the table meant for people, which must be checked on its
    // own.
    const std::string table = collector->Report({"--figures", std::string(ZESTREL_PROJECT_DIR) + "/assets/levels/figures.jsonl"});
    EXPECT_NE(table.find("win rate"), std::string::npos) << table;
    EXPECT_EQ(table.find("@"), std::string::npos) << "no e-mail in the report";
}

// The generator names each run by its backend instead of a number. Session() and Start() build on
// that suffix, and googletest allows only letters, digits and underscores in it, which a further
// backend's name must respect.
INSTANTIATE_TEST_SUITE_P(Backends, CollectorTest, ::testing::Values("sqlite", "postgres"),
    [](const auto& info) { return info.param; });

} // namespace
