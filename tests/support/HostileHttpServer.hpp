#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace voxtrench::testing {

// An HTTP server on 127.0.0.1 that answers every request the same way, well or badly, and
// records what it was asked, in the order it was asked. It runs on threads of its own; the game only meets it over the
// socket.
class HostileHttpServer {
public:
    enum class Manner {
        // `status` and `body` at once, with their length.
        Answer,
        // `floodBytes` of JSON-looking text, with or without announcing their length.
        Flood,
        FloodWithoutLength,
        // A chunked answer that never ends: a chunk every few milliseconds until the client leaves.
        Endless,
        // The request is read and nothing ever comes back.
        Silent,
        // A proper answer, one byte every tenth of a second.
        Slow,
        // `status` and `body` packed by gzip, whether the client asked for it or not.
        Gzipped,
    };

    struct Received {
        std::string method;
        std::string target;
        std::string headers;
        std::string body;
    };

    // `extraHeaders`: "Name: value\r\n" lines added to every answer.
    explicit HostileHttpServer(Manner manner, int status = 200, std::string body = "{}", std::string extraHeaders = {});
    ~HostileHttpServer();
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/parse"; }
    std::vector<Received> Requests() const;
    // The most bytes written on one connection before the client left.
    std::size_t MostBytesSent() const { return mostBytesSent_; }

    static constexpr std::size_t kFloodBytes = 50 * 1024 * 1024;

private:
    void Accept();
    void Serve(int connection);
    bool ReadRequest(int connection, Received& received);
    bool Write(int connection, const std::string& data, std::size_t& sent);
    void Respond(int connection);

    Manner manner_;
    int status_;
    std::string body_;
    std::string extraHeaders_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> mostBytesSent_{0};
    mutable std::mutex mutex_;
    std::vector<Received> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace voxtrench::testing
