#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

// An HTTPS server on 127.0.0.1 for certificate tests: a fresh self-signed certificate
// for the address 127.0.0.1 (written to certificatePath() so a client can trust it), and
// one fixed answer to every request.
class TestTlsServer {
public:
    // statusAndHeaders: the status line's code and text, then any header lines.
    explicit TestTlsServer(std::string body, std::string statusAndHeaders = "200 OK");
    ~TestTlsServer();
    TestTlsServer(const TestTlsServer&) = delete;
    TestTlsServer& operator=(const TestTlsServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& host = "127.0.0.1") const;
    const std::string& certificatePath() const { return certificatePath_; }

private:
    void acceptLoop();

    std::string body_;
    std::string head_;
    std::string certificatePath_;
    void* context_ = nullptr; // SSL_CTX
    int listenSocket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace testsupport
