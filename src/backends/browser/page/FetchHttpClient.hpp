#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/rest/HttpTransport.hpp"

namespace voxtrench {

// HTTP through the browser's fetch, bounded as the desktop's client is (FetchHttpClient.js holds
// the page's side). The browser reports the end of an exchange between frames; the exchange
// completes in the next Poll, so the game hears of it only inside a frame.
class FetchHttpClient final : public HttpTransport {
public:
    explicit FetchHttpClient(HttpLimits limits = {});
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::shared_ptr<HttpExchange> Send(HttpRequest request) override;
    void Poll() override;

    enum class Retry { Helps, Never };
    // The page's word that an exchange ended: with an answer, or with why there is none and
    // whether asking again could change that.
    void Ended(int id, HttpResponse response, std::string error, Retry retry);

private:
    struct Ending {
        std::shared_ptr<HttpExchange> exchange;
        HttpResponse response;
        std::string error;
        bool final;
    };

    HttpLimits limits_;
    std::map<int, std::shared_ptr<HttpExchange>> pending_;
    std::vector<Ending> ended_;
};

}  // namespace voxtrench
