// The front's reading of a request against its caps, at their edges: a length, a chunk, a
// chunked body, the header lines and the head each at the cap and one past it.
#include "RequestFraming.h"

#include <gtest/gtest.h>

#include <string>

using gameserver::RequestFraming;

namespace {

struct Fed {
    bool taken;      // every byte was taken
    bool complete;   // the request ended where its framing says
    int status;      // of a refusal
};

Fed Feed(const std::string& bytes)
{
    RequestFraming framing({4, 256, 100});
    framing.Begin();
    const bool taken = framing.Take(bytes.data(), bytes.size());
    return {taken, framing.Complete(), framing.Status()};
}

std::string Post(const std::string& headers) { return "POST / HTTP/1.1\r\n" + headers + "\r\n"; }
std::string Get(const std::string& headers) { return "GET / HTTP/1.1\r\n" + headers + "\r\n"; }

} // namespace

TEST(RequestFramingCaps, EachCapHoldsAtItsEdgeAndRefusesOnePast)
{
    const std::string chunked = Post("Transfer-Encoding: chunked\r\n");
    const struct {
        const char* what;
        std::string bytes;
        bool taken, complete;
        int status;
    } cases[] = {
        {"a body at the cap", Post("Content-Length: 100\r\n") + std::string(100, 'b'), true, true, 0},
        {"a length one past", Post("Content-Length: 101\r\n"), false, false, 413},
        {"a chunk at the cap", chunked + "64\r\n" + std::string(100, 'b') + "\r\n0\r\n\r\n", true, true, 0},
        // Refused as its digits come, before the line ends.
        {"a chunk one past", chunked + "65", false, false, 413},
        {"chunks one past together", chunked + "32\r\n" + std::string(50, 'b') + "\r\n33", false, false, 413},
        {"four header lines", Get("A: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n"), true, true, 0},
        {"five header lines", Get("A: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\n"), false, false, 431},
        {"a head at the cap", "GET / HTTP/1.1\r\nX: " + std::string(256 - 16 - 7, 'x') + "\r\n\r\n", true, true, 0},
        {"a head one past", "GET / HTTP/1.1\r\nX: " + std::string(256 - 16 - 6, 'x') + "\r\n\r\n", false, false, 431},
        {"bytes past the request's end", Post("Content-Length: 2\r\n") + "{}G", false, false, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Fed fed = Feed(c.bytes);
        EXPECT_EQ(fed.taken, c.taken);
        EXPECT_EQ(fed.complete, c.complete);
        EXPECT_EQ(fed.status, c.status);
    }
}

// One framing reads the requests of a connection one after another, each from its start.
TEST(RequestFramingCaps, EachRequestIsReadFromItsOwnStart)
{
    RequestFraming framing({4, 256, 100});
    const std::string requests[] = {Post("Content-Length: 2\r\n") + "{}", "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\n\r\n",
        Post("Transfer-Encoding: chunked\r\n") + "1\r\nx\r\n0\r\n\r\n"};
    for (int round = 0; round < 3; ++round)
        for (const std::string& request : requests) {
            framing.Begin();
            // A byte at a time, as the layer reads a head.
            for (const char c : request)
                ASSERT_TRUE(framing.Take(&c, 1)) << request;
            EXPECT_TRUE(framing.Complete()) << request;
        }
}
