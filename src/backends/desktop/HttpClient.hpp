#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ObjectStore.hpp"

namespace voxtrench {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // "Name: value" lines. They may carry keys, so they are never written to the log.
    std::vector<std::string> headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;
    std::string body;
};

// What one exchange may cost at most: a server that never answers, never stops answering or
// answers without end must not hold a request, or the memory, for long.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxResponseBytes = 1024 * 1024;
};

using HttpExchange = Pending<HttpResponse>;

// HTTP over libcurl's multi interface on the caller's thread. Send only queues a transfer; Poll
// moves every transfer on as far as it can without waiting and completes those that have ended.
// Any HTTP status is a completed exchange; only a transport failure (refused, timed out, too
// large, TLS) fails it. Certificates and host names are always verified.
class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpExchange> Send(HttpRequest request);
    void Poll();
    std::size_t InFlight() const { return transfers_.size(); }
    const HttpLimits& Limits() const { return limits_; }

private:
    struct Transfer;

    void Finish(CURL* easy, CURLcode result);

    HttpLimits limits_;
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace voxtrench
