/*
 * Opens a loopback listener for tests and accepts connections with a time limit; the caller owns
 * both descriptors and closes them.
 */
#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

int listenOnLoopback(int& port, const std::string& who)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        throw std::runtime_error(who + ": no socket");
    const int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname below finds out which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s, 16) != 0) {
        ::close(s);
        throw std::runtime_error(who + ": cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return s;
}

int acceptWithin(int listenSocket, int milliseconds)
{
    pollfd waiting{listenSocket, POLLIN, 0};
    // Zero means the time ran out and a negative value an error; both give -1, as a failing accept
    // does.
    if (::poll(&waiting, 1, milliseconds) <= 0)
        return -1;
    return ::accept(listenSocket, nullptr, nullptr);
}

} // namespace testsupport
