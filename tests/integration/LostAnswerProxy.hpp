#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace voxtrench::testing {

// A proxy on 127.0.0.1 in front of the test server that passes every request on and every answer
// back, but keeps the answer to the first save until the client has hung up: the server has
// stored the object and the client never hears so, as when an answer is lost on the way.
class LostAnswerProxy {
public:
    // `server`: "http://127.0.0.1:<port>/<path>", as the test server's address reads.
    explicit LostAnswerProxy(const std::string& server);
    ~LostAnswerProxy();
    LostAnswerProxy(const LostAnswerProxy&) = delete;
    LostAnswerProxy& operator=(const LostAnswerProxy&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + path_; }
    int Saves() const { return saves_; }

private:
    void Accept();
    void Serve(int client);

    int serverPort_ = 0;
    std::string path_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> saves_{0};
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace voxtrench::testing
