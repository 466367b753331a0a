/*
 * Stands between the game's client and the test server, one thread accepting connections and one
 * more for each connection. Serve reads a whole request, sends it on with a header asking the
 * server to close, and reads the answer until that close. The answer then goes back to the client,
 * unless it belongs to the first POST. The threads share the atomic save counter and the atomic
 * stop flag, which the waits for incoming data look at between short polls.
 */
#include "integration/LostAnswerProxy.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "support/LoopbackListener.hpp"

namespace voxtrench::testing {
namespace {

// Every wait is short, so that the proxy notices it is being stopped.
constexpr int kPollMilliseconds = 20;

bool Readable(int socket) {
    pollfd ready{socket, POLLIN, 0};
    // A hang-up or a socket error also counts as readable; the recv that follows then returns 0 or
    // less and ends the reading.
    return poll(&ready, 1, kPollMilliseconds) > 0;
}

std::size_t ContentLength(const std::string& headers) {
    std::string lower(headers);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The leading line break ties the match to the start of a header line. Name and break are 17
    // characters, so for "Content-Length: 42" stoul starts at " 42" and gives 42. Without the
    // header the body counts as empty.
    const auto at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
}

bool SendAll(int socket, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t count = send(socket, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Reads until `complete` holds for what has come, the peer closes or the proxy stops.
template <class Complete>
std::string ReadUntil(int socket, const std::atomic<bool>& stopping, Complete complete) {
    std::string data;
    while (!stopping && !complete(data)) {
        if (!Readable(socket)) continue;
        char buffer[4096];
        const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        data.append(buffer, static_cast<std::size_t>(count));
    }
    return data;
}

int ConnectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

}  // namespace

LostAnswerProxy::LostAnswerProxy(const std::string& server) {
    const std::string host = "http://127.0.0.1:";
    if (server.rfind(host, 0) != 0) throw std::runtime_error("the proxy serves a server on 127.0.0.1 only");
    const auto slash = server.find('/', host.size());
    serverPort_ = std::stoi(server.substr(host.size(), slash - host.size()));
    path_ = slash == std::string::npos ? "" : server.substr(slash);

    listener_ = ListenOnLoopback(port_, "the proxy");
    acceptor_ = std::thread([this] { Accept(); });
}

LostAnswerProxy::~LostAnswerProxy() {
    stopping_ = true;
    // The acceptor goes first: it alone adds to connections_, so the vector no longer grows while
    // the loop below joins its threads.
    acceptor_.join();
    for (std::thread& connection : connections_)
        connection.join();
    close(listener_);
}

void LostAnswerProxy::Accept() {
    while (!stopping_) {
        if (!Readable(listener_)) continue;
        const int client = accept4(listener_, nullptr, nullptr, 0);
        if (client >= 0) connections_.emplace_back([this, client] { Serve(client); });
    }
}

// One request a connection: the server is asked to close after its answer, and so the proxy
// reads that answer to its end and passes the close on.
void LostAnswerProxy::Serve(int client) {
    const std::string request = ReadUntil(client, stopping_, [](const std::string& data) {
        const auto end = data.find("\r\n\r\n");
        // With the blank line found at 100 and a Content-Length of 42, the request is complete at
        // 146 bytes.
        return end != std::string::npos && data.size() >= end + 4 + ContentLength(data.substr(0, end));
    });
    const auto lineEnd = request.find("\r\n");
    const int server = lineEnd == std::string::npos ? -1 : ConnectTo(serverPort_);
    if (server >= 0 &&
        SendAll(server, request.substr(0, lineEnd + 2) + "Connection: close\r\n" + request.substr(lineEnd + 2))) {
        const std::string answer = ReadUntil(server, stopping_, [](const std::string&) { return false; });
        // Only a POST reaches the counter, and exactly one thread sees it at 0. By then the server
        // has answered, so the save has been handled there.
        const bool firstSave = request.rfind("POST ", 0) == 0 && saves_++ == 0;
        if (firstSave) {
            // Held until the client gives up and hangs up.
            ReadUntil(client, stopping_, [](const std::string&) { return false; });
        } else {
            SendAll(client, answer);
        }
    }
    if (server >= 0) close(server);
    close(client);
}

}  // namespace voxtrench::testing
