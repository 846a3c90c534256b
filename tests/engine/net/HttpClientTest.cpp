/*
 * Drives the HTTP client, its multipart upload and the connectivity monitor against small servers
 * on the same machine, then compares what the caller got with what the server recorded. A request
 * only queues in send(); the client's poll moves the transfer and runs the callback, so each test
 * sends first and then turns the poll with pollUntil() or pollFor() until its condition holds.
 * Callbacks therefore write plain locals without a lock, while handlers that block on the server
 * side need one. Two fixtures give each test a fresh server and client, so request counts start at
 * zero.
 */
#include "engine/net/ConnectivityMonitor.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MultipartUpload.h"
#include "support/PollUntil.h"
#include "support/TestHttpServer.h"
#include "support/TestTlsServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::pollFor;
using testsupport::pollUntil;
using testsupport::TestHttpServer;

namespace {

// Echoes what arrived: status from the path "/status/N", the method and body back.
TestHttpServer::Response echo(const TestHttpServer::Request& r)
{
    // The special paths return early, so their answers lack the X-Method and X-Echo headers and
    // the "METHOD:body" text that the end of this function adds.
    TestHttpServer::Response out;
    if (r.path == "/moved") {
        out.status = 302;
        out.headers.emplace_back("Location", "/status/200");
        // Marks the first hop: a header kept from the 302 would show up in the final answer and
        // fail the redirect test.
        out.headers.emplace_back("X-Hop", "first");
        out.body = "see elsewhere";
        return out;
    }
    // The text after the six characters of "/away/" becomes the host and port of the target:
    // "/away/localhost:8080" redirects to /status/200 on localhost, port 8080.
    if (r.path.rfind("/away/", 0) == 0) {
        out.status = 302;
        out.headers.emplace_back("Location", "http://" + r.path.substr(6) + "/status/200");
        return out;
    }
    if (r.path == "/big") {
        out.body.assign(100000, 'x');
        return out;
    }
    // The prefix is eight characters long, so "/status/404" leaves "404" for stoi, which throws
    // when no number follows.
    if (r.path.rfind("/status/", 0) == 0)
        out.status = std::stoi(r.path.substr(8));
    if (r.path.rfind("/slow", 0) == 0)
        out.delayMs = 400;
    if (r.path.rfind("/held", 0) == 0)
        out.delayMs = 600000; // until the server stops at the end of the test
    out.headers.emplace_back("X-Method", r.method);
    out.headers.emplace_back("X-Echo", r.header("x-custom"));
    out.body = r.method + ":" + r.body;
    return out;
}

// The server is declared before the client, so it is built first and destroyed last: the fixture's
// client handle goes while the server still stands.
struct HttpFixture : ::testing::Test {
    TestHttpServer server{echo};
    std::shared_ptr<HttpClient> client = HttpClient::create();

    // Turns the callback into a return value by polling until the answer is copied out. If none
    // comes, the expectation fails without ending the test, and a default response stands in so
    // that the empty optional is never read.
    HttpResponse fetch(HttpRequest request)
    {
        std::optional<HttpResponse> answer;
        client->send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        EXPECT_TRUE(pollUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }
    HttpRequest make(const std::string& method, const std::string& path)
    {
        HttpRequest r;
        r.method = method;
        r.url = server.url(path);
        return r;
    }
};

} // namespace

TEST_F(HttpFixture, MethodsAndStatusCodes)
{
    struct Case {
        const char* method;
        int status;
    } cases[] = {{"GET", 200}, {"POST", 201}, {"PUT", 204}, {"DELETE", 404}, {"GET", 500}, {"POST", 503}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.status));
        HttpRequest r = make(c.method, "/status/" + std::to_string(c.status));
        // DELETE carries a payload too; only GET keeps an empty body, for which the echo is just
        // "GET:".
        if (std::string(c.method) != "GET")
            r.body = "payload";
        const HttpResponse answer = fetch(r);
        // An error status is still a completed answer: 404, 500 and 503 pass here, while ok()
        // holds only for the cases below 300.
        EXPECT_TRUE(answer.completed()) << answer.error;
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.ok(), c.status < 300);
        EXPECT_EQ(answer.header("x-method"), c.method);
        // HTTP allows no body with a 204, so the echoed text cannot come back for the PUT case.
        if (c.status != 204) {
            EXPECT_EQ(answer.body, std::string(c.method) + ":" + r.body);
        }
    }
    // Each fetch() waits for its answer before the next goes out, so the record follows the table:
    // index 2 is the PUT and index 3 the DELETE.
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[3].method, "DELETE");
    EXPECT_EQ(seen[2].body, "payload");
}

TEST_F(HttpFixture, CustomHeadersGoOutAndResponseHeadersComeBack)
{
    HttpRequest r = make("GET", "/");
    r.addHeader("X-Custom", "hello there");
    r.addHeader("Authorization", "Digest abc");
    const HttpResponse answer = fetch(r);
    EXPECT_EQ(answer.header("X-ECHO"), "hello there"); // names compare without case
    EXPECT_EQ(answer.header("Content-Length"), std::to_string(answer.body.size()));
    EXPECT_EQ(answer.header("missing"), "");
    EXPECT_EQ(server.requests().at(0).header("authorization"), "Digest abc");

    HttpRequest bad = make("GET", "/");
    // A line break inside the value would end this header and start a second one on the wire. The
    // request must fail before it is sent, so the server's count stays at 1.
    bad.addHeader("X-Evil", "a\r\nX-Injected: 1");
    const HttpResponse refused = fetch(bad);
    EXPECT_FALSE(refused.completed());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpFixture, AFollowedRedirectAnswersWithTheFinalResponseOnly)
{
    const HttpResponse answer = fetch(make("GET", "/moved"));
    EXPECT_EQ(answer.status, 200);
    // The empty request body leaves only the method and colon, which shows that the text of the
    // 302 was dropped and not put in front of the final body.
    EXPECT_EQ(answer.body, "GET:");
    EXPECT_EQ(answer.header("X-Method"), "GET");
    EXPECT_EQ(answer.header("Location"), "");
    EXPECT_EQ(answer.header("X-Hop"), "");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].path, "/status/200");
}

TEST_F(HttpFixture, AnAnswerPastItsCapFailsTheRequestAndKeepsNoBody)
{
    // The body is 100000 bytes, so the caps lie far below it, one byte below it and exactly on it;
    // a body that just fills its cap still passes.
    for (const std::size_t cap : {std::size_t{1000}, std::size_t{99999}, std::size_t{100000}}) {
        SCOPED_TRACE(cap);
        HttpRequest r = make("GET", "/big");
        r.maxBodyBytes = cap;
        const HttpResponse answer = fetch(r);
        EXPECT_EQ(answer.completed(), cap >= 100000) << answer.error;
        EXPECT_EQ(answer.body.size(), cap >= 100000 ? 100000u : 0u);
    }
}

TEST_F(HttpFixture, RedirectsThatLeaveHttpsOrTheAllowedHostsAreRefused)
{
    const std::string port = std::to_string(server.port());
    // Another name of the same machine stands for another host.
    HttpRequest away = make("GET", "/away/localhost:" + port);
    const HttpResponse refused = fetch(away);
    EXPECT_FALSE(refused.completed());
    EXPECT_NE(refused.error.find("allowed hosts"), std::string::npos) << refused.error;
    // The same request now names the target host, without a port, and is followed.
    away.redirectHosts = {"localhost"};
    const HttpResponse followed = fetch(away);
    EXPECT_EQ(followed.status, 200) << followed.error;
    // The refused attempt cost one request, the /away one; the followed attempt cost two, the
    // /away one and its target.
    EXPECT_EQ(server.requests().size(), 3u);

    testsupport::TestTlsServer secure("moved", "302 Found\r\nLocation: " + server.url("/status/200"));
    // Without this the request would fail on the certificate and never get as far as the redirect.
    client->setCertificateAuthorities(secure.certificatePath());
    HttpRequest downgrade;
    downgrade.url = secure.url();
    // The target's host is allowed here, so the step from https to http is the only ground left
    // for refusing.
    downgrade.redirectHosts = {"127.0.0.1"};
    const HttpResponse plain = fetch(downgrade);
    EXPECT_FALSE(plain.completed());
    EXPECT_NE(plain.error.find("leaves https"), std::string::npos) << plain.error;
    // Still 3: the plain server was never asked for the redirect's target.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(HttpFixture, RawAndFormBodies)
{
    HttpRequest raw = make("POST", "/");
    // The explicit length keeps the zero byte: 7 characters of JSON, the zero and 4 of "tail" make
    // 12. Built from the literal alone, the string would stop at 7.
    raw.body = std::string("{\"a\":1}\0tail", 12);
    raw.contentType = "application/json";
    EXPECT_EQ(fetch(raw).body, "POST:" + raw.body);

    HttpRequest form = make("PUT", "/");
    form.setForm({{"name", "Zoë & co"}, {"score", "10=ten"}});
    EXPECT_EQ(fetch(form).status, 200);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("content-type"), "application/json");
    EXPECT_EQ(seen[0].body.size(), 12u);
    EXPECT_EQ(seen[1].method, "PUT");
    EXPECT_EQ(seen[1].header("content-type"), "application/x-www-form-urlencoded");
    // A space becomes %20 and not a plus sign, the "ë" becomes its two UTF-8 bytes, and the "="
    // inside a value is escaped so that it cannot pass for the separator.
    EXPECT_EQ(seen[1].body, "name=Zo%C3%AB%20%26%20co&score=10%3Dten");
}

TEST_F(HttpFixture, TimeOutEndsTheTransferWithAnError)
{
    // The server holds the answer for longer than any wait here, so only the request's own
    // limit can end it; how soon that comes is the machine's business, not the test's.
    HttpRequest r = make("GET", "/held");
    r.timeoutSeconds = 0.3;
    const HttpResponse answer = fetch(r);
    EXPECT_TRUE(answer.timedOut);
    EXPECT_FALSE(answer.completed());
    // No answer arrived, so there is no status to report; timedOut tells this case from other
    // failures, and the error text names the address asked for.
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error.find("/held"), std::string::npos) << answer.error;
}

// A loaded test machine stretches every limit: the scale is the client's own, so another
// client, and the next test of this process, keep theirs.
TEST_F(HttpFixture, TheTimeoutScaleStretchesARequestsOwnLimit)
{
    const std::shared_ptr<HttpClient> other = HttpClient::create();
    const double kept = other->timeoutScale();
    // The limit of 0.05 s becomes 50 s for this client, far beyond the half second polled below.
    client->setTimeoutScale(1000);
    EXPECT_EQ(other->timeoutScale(), kept);
    HttpRequest r = make("GET", "/held");
    r.timeoutSeconds = 0.05;
    bool answered = false, otherAnswered = false;
    auto handle = client->send(r, [&](const HttpResponse&) { answered = true; });
    // The same request from the other client ends at its own limit...
    other->send(r, [&](const HttpResponse& a) { otherAnswered = a.timedOut; });
    ASSERT_TRUE(pollUntil([&] { return otherAnswered; }));
    // ...and the stretched one is still out, long after its own 0.05 s.
    pollFor(0.5);
    EXPECT_TRUE(handle.pending()) << "the request ended at its own limit";
    EXPECT_FALSE(answered);
    // The stretched request could run for up to 50 s, and its callback refers to a local of this
    // test, so it is ended here.
    handle.cancel();
    // The setter throws for a scale outside 1 to 1000, whereas timeoutScaleFrom() falls back to 1
    // for such a value.
    EXPECT_THROW(client->setTimeoutScale(0.5), std::invalid_argument);
    EXPECT_THROW(client->setTimeoutScale(1001), std::invalid_argument);
}

// What ZESTREL_HTTP_TIMEOUT_SCALE may say; anything else keeps the requests' own limits.
TEST(HttpTimeoutScale, TheSettingIsANumberFromOneToAThousand)
{
    // The whole text must be a number, so "10s" is refused although it starts with one; "nan"
    // reads as a floating point value but lies in no range. Both limits, 1 and 1000, are
    // themselves accepted.
    const struct {
        const char* text;
        double scale;
    } cases[] = {{nullptr, 1}, {"", 1}, {"10", 10}, {"1", 1}, {"1000", 1000}, {"2.5", 2.5}, {"0.5", 1}, {"1001", 1},
        {"ten", 1}, {"10s", 1}, {"nan", 1}, {"-10", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(HttpClient::timeoutScaleFrom(c.text), c.scale) << (c.text ? c.text : "(none)");
}

TEST_F(HttpFixture, CancelledRequestsNeverAnswer)
{
    int calls = 0;
    auto handle = client->send(make("GET", "/slow"), [&](const HttpResponse&) { ++calls; });
    // Gives the transfer time to begin; the server holds a /slow answer for 400 ms, so the cancel
    // comes before the answer.
    pollFor(0.05);
    EXPECT_TRUE(handle.pending());
    handle.cancel();
    EXPECT_FALSE(handle.pending());

    // An owner that goes away takes its answer with it.
    auto owner = std::make_shared<int>(0);
    // The client gets only a weak pointer, so the reset below really ends the owner. The returned
    // handle is dropped at once, which does not cancel: the third request drops its handle too and
    // is still answered.
    client->send(make("GET", "/slow"), [&](const HttpResponse&) { ++calls; }, std::weak_ptr<const void>(owner));
    pollFor(0.05);
    owner.reset();

    int kept = 0;
    client->send(make("GET", "/slow"), [&](const HttpResponse&) { ++kept; });
    // This request went out last with the same delay, so once it has answered, the two silent ones
    // have had their time as well.
    EXPECT_TRUE(pollUntil([&] { return kept == 1; }));
    pollFor(0.2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpFixture, AnAnswerMayDropTheLastHolderOfTheClient)
{
    // Polled directly, not through the frame poll, so the test's handle is the only one.
    bool answered = false;
    client->send(make("GET", "/fast"), [&](const HttpResponse& r) {
        answered = r.completed();
        // Runs inside client->poll() and releases the test's only handle, so poll() has to get
        // through its remaining work without relying on the caller to keep the client alive.
        client.reset();
    });
    // The loop has to test the pointer, because the callback empties it and another poll() would
    // go through null. 500 rounds of 10 ms bound the wait at about 5 s.
    for (int i = 0; i < 500 && client; ++i) {
        client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(answered);
    EXPECT_FALSE(client);
}

TEST_F(HttpFixture, AnswersOnlyFromThePollInCompletionOrder)
{
    std::vector<std::string> order;
    client->send(make("GET", "/slow"), [&](const HttpResponse& r) { order.push_back("slow " + r.body); });
    client->send(make("GET", "/fast"), [&](const HttpResponse& r) { order.push_back("fast " + r.body); });
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // no poll: nothing may move
    EXPECT_TRUE(order.empty());
    // Not even the sending happens without a poll: after 600 ms, longer than /slow takes, the
    // server has seen nothing.
    EXPECT_TRUE(server.requests().empty());
    ASSERT_TRUE(pollUntil([&] { return order.size() == 2; }));
    // Sent second but answered first, since /slow is held for 400 ms: answers follow completion,
    // not the order of sending.
    EXPECT_EQ(order[0], "fast GET:");
    EXPECT_EQ(order[1], "slow GET:");

    // Even a refused request answers from the poll, never from inside send().
    bool refused = false;
    client->send(make("GET", "/"), [&](const HttpResponse&) {});
    HttpRequest file;
    file.url = "file:///etc/passwd";
    client->send(file, [&](const HttpResponse& r) { refused = !r.completed(); });
    EXPECT_FALSE(refused);
    EXPECT_TRUE(pollUntil([&] { return refused; }));
}

TEST_F(HttpFixture, BinaryDownloadArrivesByteExactWithProgress)
{
    std::string blob(300000, '\0');
    // Each block of 256 bytes holds every byte value once and starts one higher than the block
    // before (byte 0 is 0, byte 256 is 1), so a lost or swapped block changes the content, as does
    // any text conversion.
    for (size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
    TestHttpServer files([&](const TestHttpServer::Request&) {
        TestHttpServer::Response out;
        out.headers.emplace_back("Content-Type", "application/octet-stream");
        out.body = blob;
        return out;
    });
    HttpRequest r;
    r.url = files.url("/file.bin");
    std::optional<HttpResponse> answer;
    double lastLoaded = 0, lastTotal = 0;
    client->send(r, [&](const HttpResponse& a) { answer = a; },
                 [&](double loaded, double total) {
                     // Progress may repeat a value but must not go back.
                     EXPECT_GE(loaded, lastLoaded);
                     lastLoaded = loaded;
                     lastTotal = total;
                 });
    ASSERT_TRUE(pollUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->status, 200);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 300000 bytes of binary data.
    EXPECT_TRUE(answer->body == blob);
    EXPECT_GT(lastLoaded, 0.0);
    EXPECT_EQ(lastTotal, static_cast<double>(blob.size()));
}

TEST_F(HttpFixture, MultipartUploadSendsFieldsAndFiles)
{
    const std::string log = "line one\nline two\n\x01\x02";
    std::optional<HttpResponse> answer;
    {
        engine::MultipartUpload upload(server.url("/upload"), client);
        upload.addField("version", "1.0.3").addFile("log", "crash.txt", log, "text/plain");
        upload.send([&](const HttpResponse& a) { answer = a; });
    } // the upload object may go before the answer comes
    ASSERT_TRUE(pollUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->status, 200);

    const auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    const std::string type = seen.header("content-type");
    ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u) << type;
    // In the body, a delimiter is two dashes and then the boundary from the header: "boundary=abc"
    // is searched for as "--abc". The last one has two more dashes behind it, checked at the end.
    const std::string boundary = "--" + type.substr(type.find('=') + 1);
    const std::string& body = seen.body;
    // One search covers the part header, the blank line, the value and the delimiter after it, so
    // a stray byte between them fails the test.
    const size_t field = body.find("Content-Disposition: form-data; name=\"version\"\r\n\r\n1.0.3\r\n" + boundary);
    EXPECT_NE(field, std::string::npos) << body;
    const std::string fileHead =
        "Content-Disposition: form-data; name=\"log\"; filename=\"crash.txt\"\r\nContent-Type: text/plain\r\n\r\n";
    const size_t file = body.find(fileHead);
    ASSERT_NE(file, std::string::npos) << body;
    // Takes exactly as many bytes as the log has, right after the blank line; the control
    // characters and newlines must come through unchanged.
    EXPECT_EQ(body.substr(file + fileHead.size(), log.size()), log);
    EXPECT_NE(body.find(boundary + "--"), std::string::npos);
}

namespace {

// Paths under /held/ stay unanswered until the test lets them go, so that the test decides
// when a connection frees.
class Gate {
public:
    // A path stays open once let go, so it makes no difference whether the request arrives before
    // or after this call. All waiters are woken because each waits for its own path, and waking a
    // single one could pick the wrong one.
    void let(const std::string& path)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_.insert(path);
        changed_.notify_all();
    }
    void letAll()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        all_ = true;
        changed_.notify_all();
    }
    // Called from the server's handler, where it holds back the answer. The condition is checked
    // before the first sleep, so an earlier let() is not missed.
    void wait(const std::string& path)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Only a hang bound: the fixture lets every path go when it ends.
        changed_.wait_for(lock, std::chrono::minutes(10), [&] { return all_ || open_.count(path) > 0; });
    }

private:
    // Guards open_ and all_, which the test writes while the server's handlers read them.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> open_;
    bool all_ = false;
};

struct HostCapFixture : ::testing::Test {
    // Declared before the server, whose handler uses it, and so destroyed after it.
    Gate gate;
    TestHttpServer server{[this](const TestHttpServer::Request& r) {
        if (r.path.rfind("/held/", 0) == 0)
            gate.wait(r.path);
        TestHttpServer::Response out;
        out.body = r.path;
        return out;
    }};
    std::shared_ptr<HttpClient> client = HttpClient::create();
    std::vector<std::string> answers;
    std::vector<engine::HttpRequestHandle> handles;

    // This body runs before any member is destroyed, so handlers blocked in wait() are released
    // before the server is taken down.
    ~HostCapFixture() override { gate.letAll(); }

    // Numbers each path by the size of handles, so numbering continues over several calls: after
    // sendHeld(8), a sendHeld(6) asks for 8 to 13. Clearing handles starts again at 0. Each answer
    // adds its path, or "failed", to answers in the order of completion.
    void sendHeld(int count, double timeoutSeconds = 0)
    {
        for (int i = 0; i < count; ++i) {
            HttpRequest r;
            r.url = server.url("/held/" + std::to_string(handles.size()));
            r.timeoutSeconds = timeoutSeconds;
            handles.push_back(client->send(r, [this](const HttpResponse& a) {
                answers.push_back(a.completed() ? a.body : "failed");
            }));
        }
    }
    std::vector<std::string> arrivals() const
    {
        std::vector<std::string> paths;
        for (const auto& request : server.requests())
            paths.push_back(request.path);
        return paths;
    }
    static std::string held(std::size_t i) { return "/held/" + std::to_string(i); }
};

} // namespace

TEST_F(HostCapFixture, AHostGetsSixConnectionsAndTheRestWaitInRequestOrder)
{
    constexpr std::size_t cap = HttpClient::MAX_CONNECTIONS_PER_HOST;
    ASSERT_EQ(cap, 6u);
    sendHeld(10);
    ASSERT_TRUE(pollUntil([&] { return arrivals().size() == cap; }));
    // Keeps polling so that a seventh connection would have time to show itself.
    pollFor(0.3);
    const auto first = arrivals();
    EXPECT_EQ(first.size(), cap) << "the cap is reached and held";
    // Compared as a set, since six parallel connections may reach the server in any order.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
        (std::set<std::string>{held(0), held(1), held(2), held(3), held(4), held(5)}));
    EXPECT_EQ(server.mostConnectionsAtOnce(), cap);
    EXPECT_EQ(client->pendingCount(), 10u) << "a waiting request is pending";
    EXPECT_TRUE(handles[9].pending());

    // Another host has slots of its own.
    TestHttpServer other(echo);
    HttpRequest elsewhere;
    elsewhere.url = other.url("/fast");
    bool answered = false;
    client->send(elsewhere, [&](const HttpResponse& a) { answered = a.ok(); });
    EXPECT_TRUE(pollUntil([&] { return answered; }));

    // Each answer frees one connection, which goes to the oldest request waiting.
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        gate.let(held(i));
        ASSERT_TRUE(pollUntil([&] { return answers.size() == i + 1; }));
        // True for i from 0 to 3: letting 0 go brings in 6, and letting 3 go brings in 9. From 4
        // on nobody is waiting, so no new arrival may be expected.
        if (i + cap < 10) {
            ASSERT_TRUE(pollUntil([&] { return arrivals().size() == cap + i + 1; }));
            EXPECT_EQ(arrivals().back(), held(i + cap));
        }
    }
    // The exact order can be checked here because the paths were let go one at a time.
    EXPECT_EQ(answers, (std::vector<std::string>{held(0), held(1), held(2), held(3), held(4), held(5), held(6),
                           held(7), held(8), held(9)}));
    EXPECT_EQ(server.mostConnectionsAtOnce(), cap);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HostCapFixture, CancellingFreesASlotOrTheWaitingPlace)
{
    // Requests 0 to 5 take the six slots, while 6 and 7 wait.
    sendHeld(8);
    ASSERT_TRUE(pollUntil([&] { return arrivals().size() == 6; }));
    handles[6].cancel(); // waiting: never sent
    EXPECT_FALSE(handles[6].pending());
    handles[0].cancel(); // on the wire: its connection goes to the next one waiting
    ASSERT_TRUE(pollUntil([&] { return arrivals().size() == 7; }));
    EXPECT_EQ(arrivals().back(), held(7));
    pollFor(0.3);
    EXPECT_EQ(arrivals().size(), 7u);
    gate.letAll();
    ASSERT_TRUE(pollUntil([&] { return answers.size() == 6; }));
    // Leaves room for a late callback from a cancelled request, which would add a seventh answer.
    pollFor(0.2);
    EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()),
        (std::set<std::string>{held(1), held(2), held(3), held(4), held(5), held(7)}));
    EXPECT_EQ(client->pendingCount(), 0u);

    // After cancelAll, the host starts afresh with all its slots.
    handles.clear();
    answers.clear();
    sendHeld(8);
    // Nothing has polled since the eight were sent, so none of them has answered. The gate is open
    // by now, so the six that follow, 8 to 13, can finish only if the cancelled ones gave their
    // slots back.
    client->cancelAll();
    sendHeld(6);
    ASSERT_TRUE(pollUntil([&] { return answers.size() == 6; }));
    EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()),
        (std::set<std::string>{held(8), held(9), held(10), held(11), held(12), held(13)}));
}

TEST_F(HostCapFixture, FailedRequestsFreeTheirSlots)
{
    sendHeld(6, 0.3); // never let through: each times out
    // Waits behind the six, and its path is still closed, so the first six answers can only be the
    // timeouts.
    sendHeld(1);
    ASSERT_TRUE(pollUntil([&] { return answers.size() == 6; }));
    EXPECT_EQ(answers, std::vector<std::string>(6, "failed"));
    ASSERT_TRUE(pollUntil([&] { return arrivals().size() == 7; }));
    EXPECT_EQ(arrivals().back(), held(6));
    gate.let(held(6));
    ASSERT_TRUE(pollUntil([&] { return answers.size() == 7; }));
    EXPECT_EQ(answers.back(), held(6));
}

TEST(HttpsCertificates, UntrustedOrMisnamedServersAreRefused)
{
    testsupport::TestTlsServer server("secret");
    auto fetch = [](HttpClient& client, const std::string& url) {
        std::optional<HttpResponse> answer;
        HttpRequest r;
        r.url = url;
        r.timeoutSeconds = 5;
        client.send(r, [&](const HttpResponse& a) { answer = a; });
        EXPECT_TRUE(pollUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    };
    auto client = HttpClient::create();
    // Asked before the client knows the server's authority; that setting stays on the client, so
    // this check has to come first.
    const HttpResponse untrusted = fetch(*client, server.url());
    EXPECT_FALSE(untrusted.completed());
    EXPECT_EQ(untrusted.body, "");
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

    client->setCertificateAuthorities(server.certificatePath());
    const HttpResponse trusted = fetch(*client, server.url());
    EXPECT_EQ(trusted.status, 200) << trusted.error;
    EXPECT_EQ(trusted.body, "secret");

    // Trusted, but issued for 127.0.0.1, not for the name asked for.
    const HttpResponse misnamed = fetch(*client, server.url("localhost"));
    EXPECT_FALSE(misnamed.completed());
    EXPECT_EQ(misnamed.body, "");
    EXPECT_NE(misnamed.error.find("localhost"), std::string::npos) << misnamed.error;
}

TEST(ConnectivityMonitor, ReportsReachableThenUnreachable)
{
    auto client = HttpClient::create();
    // Held by pointer so that the test can take the server away while the monitor is still
    // probing.
    auto server = std::make_unique<TestHttpServer>([](const TestHttpServer::Request&) {
        return TestHttpServer::Response{};
    });
    auto monitor = engine::ConnectivityMonitor::create(server->url("/ping"), client);
    monitor->setInterval(0.05);
    monitor->setTimeout(1.0);
    std::vector<bool> changes;
    monitor->addChangeListener([&](bool available) { changes.push_back(available); });
    monitor->start();
    // The first probe's result is itself reported as a change.
    ASSERT_TRUE(pollUntil([&] { return changes.size() == 1; }));
    EXPECT_TRUE(changes[0]);
    EXPECT_TRUE(monitor->available());
    pollFor(0.2); // further probes that agree fire nothing
    EXPECT_EQ(changes.size(), 1u);
    // Shows that probing went on while the listener stayed silent; otherwise a single change could
    // just mean that the monitor had stopped.
    EXPECT_GE(server->requests().size(), 2u);
    EXPECT_EQ(server->requests().at(0).method, "HEAD");

    server.reset();
    ASSERT_TRUE(pollUntil([&] { return changes.size() == 2; }));
    EXPECT_FALSE(changes[1]);
    EXPECT_FALSE(monitor->available());
    monitor->stop();
}
