#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>
#include <string>

namespace voxtrench::testing {

// A listening socket on 127.0.0.1 at a port the system picks, so that test servers never collide.
// Non-blocking: the servers poll it, to notice when they are stopped.
inline int ListenOnLoopback(int& port, const std::string& who) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error(who + " cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return listener;
}

}  // namespace voxtrench::testing
