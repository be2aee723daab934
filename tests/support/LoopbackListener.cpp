#include "tests/support/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {
sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}
} // namespace

LoopbackListener::LoopbackListener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 32);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (fd >= 0)
        ::close(fd);
}

int LoopbackListener::Accept() {
    return ::accept(fd, nullptr, nullptr);
}

// Shutting a listening socket down takes it off the port and fails a pending accept at once; the descriptor
// itself stays open until the destructor, so a thread still in Accept() never meets a reused number.
void LoopbackListener::Close() {
    ::shutdown(fd, SHUT_RDWR);
}

std::uint16_t FreeLoopbackPort() {
    LoopbackListener probe;
    return probe.Port();
}

bool AcceptsOnLoopback(std::uint16_t port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(port);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

} // namespace TestSupport
