#pragma once

#include <map>
#include <memory>
#include <vector>

#include "backends/rest/HttpTransport.hpp"

struct emscripten_fetch_t;

namespace voxtrench {

// HTTP through the browser's fetch. The browser reports the end of an exchange between frames;
// the exchange completes in the next Poll, so the game hears of it only inside a frame.
class FetchHttpClient final : public HttpTransport {
public:
    explicit FetchHttpClient(HttpLimits limits = {});
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::shared_ptr<HttpExchange> Send(HttpRequest request) override;
    void Poll() override;

private:
    struct Transfer;

    static void Ended(emscripten_fetch_t* fetch);

    HttpLimits limits_;
    std::map<emscripten_fetch_t*, std::unique_ptr<Transfer>> transfers_;
    std::vector<emscripten_fetch_t*> ended_;
};

}  // namespace voxtrench
