#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace gameserver {

struct ConnectionLimits {
    std::size_t maxConnections = 1024;   // served at once; beyond, the oldest waiting one is dropped
    std::size_t maxPerAddress = 64;
    std::chrono::milliseconds handshake{5000};
    std::chrono::milliseconds request{10000}; // the whole head and body, from its first byte
    std::chrono::milliseconds idle{2000};     // between requests on a kept-alive connection
    std::chrono::milliseconds write{10000};   // one whole answer
    std::size_t maxHeaders = 64;
    std::size_t maxHeadBytes = 32 * 1024;
    std::size_t maxBodyBytes = 1 << 20;
    std::size_t keepAliveRequests = 1000;
};

// What a program takes from the pages of other origins and what it passes on, checked
// before its handler runs, so before anything is spent, asked or stored.
struct RequestRules {
    // The origins of the program's pages. When any are named, a request whose Origin names
    // another is refused (403); a request without an Origin, a native client's, is served.
    std::set<std::string> origins;
    // Requests that only the pages of origins may send, even when none are named.
    std::function<bool(const httplib::Request&)> pagesOnly;
    // Headers whose values go on to another service, each with its most bytes: a value
    // that is not UTF-8, holds a control character or is longer is refused (400).
    std::map<std::string, std::size_t, httplib::detail::ci> passedHeaders;
};

// Whether text is UTF-8 without control characters, at most most bytes long.
bool PassableText(std::string_view text, std::size_t most);

// The HTTPS front of the server. Every connection has its own thread while it lasts, and
// deadlines bound how long it may hold it: the handshake, each request's head and body as a
// whole, the wait between requests and each answer. Heads are capped in lines and bytes as
// they arrive, each address may hold only so many connections, and when the server is full
// the connection waiting longest for its client makes room.
class GuardedServer : public httplib::Server {
public:
    GuardedServer(const std::string& certificate, const std::string& key, ConnectionLimits limits);
    // Without TLS, for serving in-memory streams.
    explicit GuardedServer(ConnectionLimits limits);
    ~GuardedServer() override;

    // The one handler of every method and path, behind the rules.
    void Route(Handler handler, RequestRules rules = {});
    // Listens on a bound port until Stop; a port of 0 picks a free one. Answers the port or -1.
    int Bind(const std::string& host, int port);
    bool Run();
    void Stop(); // also from a signal handler

    // Serves the requests a stream holds, as one connection would.
    void ServeStream(httplib::Stream& stream);

    struct Registry;

private:
    bool process_and_close_socket(socket_t sock) override;
    void ServeTls(socket_t sock, struct Connection& connection);

    ConnectionLimits mLimits;
    struct ssl_ctx_st* mTls = nullptr;
    std::unique_ptr<Registry> mRegistry;
};

} // namespace gameserver
