#pragma once

// Clients that connect from a chosen loopback address and then hold on: for the tests of
// how our programs treat players who never finish a request.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace servertest {

// A TCP connection to 127.0.0.1:port from the address `from`.
inline int Connect(const std::string& from, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &address.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind to " + from);
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect");
    return fd;
}

// Whether the server ends the connection within the time: its end of stream or a reset,
// after whatever it still sent.
inline bool ClosedWithin(int fd, std::chrono::milliseconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0)
            return true;
    }
}

// A client that finished the TLS handshake and then sends what it likes, as slowly as it likes.
class TlsClient {
public:
    TlsClient(const std::string& from, int port) : mContext(SSL_CTX_new(TLS_client_method())), mFd(Connect(from, port))
    {
        mSsl = SSL_new(mContext);
        SSL_set_fd(mSsl, mFd);
        if (SSL_connect(mSsl) != 1)
            mFd = -1;
    }
    ~TlsClient()
    {
        SSL_free(mSsl);
        SSL_CTX_free(mContext);
        if (mFd >= 0)
            ::close(mFd);
    }
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;
    bool Connected() const { return mFd >= 0; }
    bool Send(const std::string& text) { return SSL_write(mSsl, text.data(), static_cast<int>(text.size())) > 0; }
    // The status of the answer, 0 when the server closed without one, -1 when none came in time.
    int Status(std::chrono::milliseconds time)
    {
        pollfd p{mFd, POLLIN, 0};
        char buffer[4096];
        if (::poll(&p, 1, static_cast<int>(time.count())) <= 0)
            return -1;
        const int n = SSL_read(mSsl, buffer, sizeof buffer - 1);
        if (n < 12)
            return 0;
        buffer[n] = 0;
        return std::atoi(buffer + 9);
    }
    // What the server sends until it closes, or until nothing came for the quiet time.
    std::string ReadAll(std::chrono::milliseconds quiet)
    {
        std::string all;
        char buffer[16384];
        for (;;) {
            pollfd p{mFd, POLLIN, 0};
            if (SSL_pending(mSsl) == 0 && ::poll(&p, 1, static_cast<int>(quiet.count())) <= 0)
                return all;
            const int n = SSL_read(mSsl, buffer, sizeof buffer);
            if (n <= 0)
                return all;
            all.append(buffer, static_cast<std::size_t>(n));
        }
    }
    int Fd() const { return mFd; }

private:
    SSL_CTX* mContext;
    SSL* mSsl = nullptr;
    int mFd;
};

// A request head for path with the given number of filler headers.
inline std::string Head(int headers, const std::string& path = "/v0.3/config")
{
    std::string head = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < headers; ++i)
        head += "X-Filler-" + std::to_string(i) + ": x\r\n";
    return head + "\r\n";
}

} // namespace servertest
