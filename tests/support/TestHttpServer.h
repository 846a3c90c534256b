#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 for tests: one thread per connection, one
// request per connection, answers from a handler the test gives.
class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string path; // with the query
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
        std::string header(const std::string& lowerName) const;
    };
    struct Response {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        int delayMs = 0; // wait before answering (ends early when the server stops)
    };
    using Handler = std::function<Response(const Request&)>;

    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    std::vector<Request> requests() const;
    // The most connections that were open at once with their request not yet answered: a
    // client cannot have had fewer open.
    std::size_t mostConnectionsAtOnce() const;
    void stop();

private:
    void acceptLoop();
    void serve(int socket);

    Handler handler_;
    int listenSocket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    std::vector<std::thread> workers_;
    std::vector<Request> requests_;
    std::size_t openConnections_ = 0;
    std::size_t mostConnections_ = 0;
};

} // namespace testsupport
