#pragma once

#include <chrono>
#include <cstddef>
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
    // What the server's Retry-After asked for, in seconds; zero when it asked nothing.
    double retryAfterSeconds = 0.0;
};

// What one exchange may cost at most: a server that never answers, never stops answering or
// answers without end must not hold a request, or the memory, for long.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxResponseBytes = 1024 * 1024;
};

using HttpExchange = Pending<HttpResponse>;

// How HTTP requests leave the game: libcurl on a desktop, the browser's fetch on the web. Send
// never waits; the exchange completes on the main thread, at the latest in the Poll after it
// ended. Any HTTP status is a completed exchange; only a transport failure (refused, timed out,
// too large, TLS) fails it, and one that the same request cannot escape (too large, a certificate
// that does not verify) refuses it.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual std::shared_ptr<HttpExchange> Send(HttpRequest request) = 0;
    virtual void Poll() = 0;
};

}  // namespace voxtrench
