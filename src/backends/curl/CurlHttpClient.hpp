#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "backends/curl/LibCurl.hpp"
#include "backends/rest/HttpTransport.hpp"

namespace voxtrench {

// HTTP over libcurl's multi interface on the caller's thread. Send only queues a transfer; Poll
// moves every transfer on as far as it can without waiting and completes those that have ended.
// Certificates and host names are always verified. Throws std::runtime_error when libcurl cannot
// be loaded.
class CurlHttpClient final : public HttpTransport {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpExchange> Send(HttpRequest request) override;
    void Poll() override;

private:
    struct Transfer;

    void Finish(CURL* easy, CURLcode result);

    const LibCurl& curl_;
    HttpLimits limits_;
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace voxtrench
