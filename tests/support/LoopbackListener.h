// A TCP socket listening on 127.0.0.1 at a port the system picked, and the two questions tests ask of
// loopback ports: which one is free, and whether one accepts connections.
#pragma once

#include <cstdint>

namespace TestSupport {

class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    std::uint16_t Port() const { return port; }
    // The next connected client's descriptor; -1 once the listener is closed.
    int Accept();
    // Stops listening: later connections are refused, and a thread blocked in Accept() returns -1.
    void Close();

private:
    int fd = -1;
    std::uint16_t port = 0;
};

// A port nothing listens on at this moment, for a program that must be told its port (the next bind anywhere
// may take it, so use it at once).
std::uint16_t FreeLoopbackPort();

// Whether something accepts connections on the loopback port now.
bool AcceptsOnLoopback(std::uint16_t port);

} // namespace TestSupport
