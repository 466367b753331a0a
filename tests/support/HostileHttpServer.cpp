/*
 * Runs a small HTTP server on loopback that answers in a chosen manner, from a plain reply to
 * floods, endless bodies and silence, to try a client against it. One thread accepts connections
 * and starts another thread for each. That thread reads the whole request, records it under the
 * mutex and then responds before closing. Waiting loops poll briefly and look at stopping_ again,
 * which lets the destructor join the threads.
 */
#include "support/HostileHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "support/LoopbackListener.hpp"

namespace voxtrench::testing {
namespace {

// Every wait is short, so that the server notices it is being stopped.
constexpr int kPollMilliseconds = 20;

// A hang-up or an error also counts as ready, so the caller goes on to recv or send and learns of
// it there. False means the wait timed out or poll itself failed.
bool WaitFor(int socket, short events) {
    pollfd ready{socket, events, 0};
    return poll(&ready, 1, kPollMilliseconds) > 0 && (ready.revents & (events | POLLHUP | POLLERR)) != 0;
}

// Each line in headers must bring its own line ending, as the Connection line follows directly.
std::string StatusLine(int status, const std::string& headers) {
    return "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nContent-Type: application/json\r\n" + headers +
           "Connection: close\r\n\r\n";
}

// Header names ignore case, hence the lower-cased copy. The 15 skips "content-length:" itself, and
// stoul passes over the space after it. Without the header the body counts as empty.
std::size_t ContentLength(const std::string& headers) {
    std::string lower(headers);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto at = lower.find("content-length:");
    return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 15));
}

std::string Gzipped(const std::string& text) {
    z_stream stream{};
    // 15 bits of window, plus 16 for the gzip wrapper rather than zlib's own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the result can have, so a single deflate with Z_FINISH
    // completes; the string is then cut to the bytes produced.
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

}  // namespace

// The body is compressed once, here, so the length announced later is that of the packed bytes.
// The socket is listening before the acceptor thread starts.
HostileHttpServer::HostileHttpServer(Manner manner, int status, std::string body, std::string extraHeaders)
    : manner_(manner),
      status_(status),
      body_(manner == Manner::Gzipped ? Gzipped(body) : std::move(body)),
      extraHeaders_(std::move(extraHeaders)) {
    listener_ = ListenOnLoopback(port_, "the test server");
    acceptor_ = std::thread([this] { Accept(); });
}

// The order matters: the acceptor is the one that adds to connections_, so it must have ended
// before that list is walked. The listener is closed last, when no thread polls it.
HostileHttpServer::~HostileHttpServer() {
    stopping_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_)
        connection.join();
    close(listener_);
}

// Hands out a copy made under the lock, since connection threads may still be adding requests.
std::vector<HostileHttpServer::Received> HostileHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void HostileHttpServer::Accept() {
    while (!stopping_) {
        if (!WaitFor(listener_, POLLIN)) continue;
        // Non-blocking, so that a recv or send after a wait can't hold the thread past the moment
        // of stopping.
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
        if (connection >= 0) connections_.emplace_back([this, connection] { Serve(connection); });
    }
}

void HostileHttpServer::Serve(int connection) {
    Received received;
    if (ReadRequest(connection, received)) {
        {
            // Recorded before the response, so a client that has its answer will find its request
            // in the list. Requests cut short are left out.
            std::lock_guard lock(mutex_);
            requests_.push_back(received);
        }
        Respond(connection);
    }
    close(connection);
}

bool HostileHttpServer::ReadRequest(int connection, Received& received) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    while (!stopping_) {
        // The 4 is the blank line's "\r\n\r\n". With headerEnd at 40 and a content length of 5,
        // the request is complete at 49 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + ContentLength(received.headers)) {
            received.body = data.substr(headerEnd + 4);
            return true;
        }
        if (!WaitFor(connection, POLLIN)) continue;
        char buffer[4096];
        const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(count));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const auto lineEnd = data.find("\r\n");
            const std::string line = data.substr(0, lineEnd);
            received.method = line.substr(0, line.find(' '));
            // The target lies between the first and last space: "GET /a HTTP/1.1" has them at 3
            // and 6, which gives two characters from position 4, "/a".
            received.target = line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
            received.headers = data.substr(lineEnd + 2, headerEnd - lineEnd - 2);
        }
    }
    return false;
}

// False once the client has gone or the server is stopping.
bool HostileHttpServer::Write(int connection, const std::string& data, std::size_t& sent) {
    std::size_t done = 0;
    while (done < data.size()) {
        if (stopping_) return false;
        if (!WaitFor(connection, POLLOUT)) continue;
        // Without MSG_NOSIGNAL, sending to a client that has closed would raise SIGPIPE and end
        // the test process.
        const ssize_t count = send(connection, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
        // The count runs on over several calls for one response, headers included, which is what
        // the flood loop measures itself by.
        sent += static_cast<std::size_t>(count);
        mostBytesSent_ = std::max(mostBytesSent_.load(), sent);
    }
    return true;
}

void HostileHttpServer::Respond(int connection) {
    std::size_t sent = 0;
    // Spaces are valid between JSON tokens, so a parser finds no error in the filler and keeps
    // waiting for the array to go on.
    const std::string filler(64 * 1024, ' ');
    const auto statusLine = [&](int status, const std::string& headers) {
        return StatusLine(status, headers + extraHeaders_);
    };
    const std::string length = "Content-Length: " + std::to_string(body_.size()) + "\r\n";
    switch (manner_) {
        case Manner::Answer:
            Write(connection, statusLine(status_, length) + body_, sent);
            break;
        case Manner::Gzipped:
            Write(connection, statusLine(status_, length + "Content-Encoding: gzip\r\n") + body_, sent);
            break;
        case Manner::Flood:
        case Manner::FloodWithoutLength: {
            const bool announced = manner_ == Manner::Flood;
            bool open =
                Write(connection,
                      statusLine(200, announced ? "Content-Length: " + std::to_string(kFloodBytes) + "\r\n" : "") +
                          "{\"results\":[",
                      sent);
            while (open && sent < kFloodBytes)
                open = Write(connection, filler, sent);
            break;
        }
        case Manner::Endless:
            if (!Write(connection, statusLine(200, "Transfer-Encoding: chunked\r\n") + "1\r\n[\r\n", sent)) break;
            // A chunk of one space, sent over and over. The zero-length chunk that would end the
            // body is not sent, so this stops when the client leaves or the server does.
            while (Write(connection, "1\r\n \r\n", sent))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            break;
        case Manner::Silent:
            // Sends nothing. The wait ends when the client hangs up or sends more, or when the
            // server stops.
            while (!stopping_ && !WaitFor(connection, POLLIN)) {
            }
            break;
        case Manner::Slow: {
            const std::string answer = statusLine(status_, length) + body_;
            // One byte each 100 milliseconds, so an answer of 150 bytes takes about 15 seconds
            // although data keeps arriving.
            for (char c : answer) {
                if (!Write(connection, std::string(1, c), sent)) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            break;
        }
    }
}

}  // namespace voxtrench::testing
