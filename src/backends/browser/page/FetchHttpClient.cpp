/*
 * Starts requests on the page and files each exchange under the id the page gives back. When the
 * page calls voxtrench_http_ended, Ended moves that exchange from pending_ to ended_, and the next
 * Poll completes it. The page holds a raw pointer to the client, so the destructor abandons what
 * is still pending.
 */
#include "backends/browser/page/FetchHttpClient.hpp"

#include <emscripten/emscripten.h>

#include <string>

// From FetchHttpClient.js. The headers go as "Name: value" lines, one a line; the id names the
// exchange in voxtrench_http_ended.
extern "C" int voxtrench_http_send(voxtrench::FetchHttpClient* client, const char* method, const char* url,
                                   const char* headers, const char* body, int bodySize, int connectMs, int totalMs,
                                   int maxBytes);
extern "C" void voxtrench_http_abandon(int id);

namespace voxtrench {

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) {}

FetchHttpClient::~FetchHttpClient() {
    for (const auto& [id, exchange] : pending_)
        voxtrench_http_abandon(id);
}

std::shared_ptr<HttpExchange> FetchHttpClient::Send(HttpRequest request) {
    std::string headers;
    for (const std::string& line : request.headers)
        headers += line + "\n";
    const int id =
        voxtrench_http_send(this, request.method.c_str(), request.url.c_str(), headers.c_str(), request.body.data(),
                            static_cast<int>(request.body.size()), static_cast<int>(limits_.connectTimeout.count()),
                            static_cast<int>(limits_.totalTimeout.count()), static_cast<int>(limits_.maxResponseBytes));
    auto exchange = std::make_shared<HttpExchange>();
    // Filed only after the page has returned the id, so an end reported from inside the send call
    // would find nothing and be dropped.
    pending_.emplace(id, exchange);
    return exchange;
}

void FetchHttpClient::Ended(int id, HttpResponse response, std::string error, Retry retry) {
    const auto found = pending_.find(id);
    // An id that is unknown or has already ended is ignored, so an exchange is queued at most
    // once.
    if (found == pending_.end()) return;
    ended_.push_back({std::move(found->second), std::move(response), std::move(error), retry == Retry::Never});
    pending_.erase(found);
}

void FetchHttpClient::Poll() {
    std::vector<Ending> ended;
    // Emptying the queue first keeps the loop valid if completing an exchange leads to another end
    // being queued; that one waits for the next Poll.
    ended.swap(ended_);
    for (Ending& ending : ended) {
        // An empty error marks success, whatever the HTTP status.
        if (ending.error.empty()) {
            ending.exchange->Succeed(std::move(ending.response));
        } else if (ending.final) {
            ending.exchange->Refuse(std::move(ending.error));
        } else {
            ending.exchange->Fail(std::move(ending.error));
        }
    }
}

}  // namespace voxtrench

extern "C" EMSCRIPTEN_KEEPALIVE void voxtrench_http_ended(voxtrench::FetchHttpClient* client, int id, int status,
                                                          const char* body, int size, const char* error, int final,
                                                          double retryAfterSeconds) {
    using Retry = voxtrench::FetchHttpClient::Retry;
    // The body is copied by its size, so zero bytes inside it survive. A nonzero final becomes
    // Retry::Never, which Poll turns into Refuse; zero leads to Fail.
    client->Ended(id, {status, std::string(body, static_cast<std::size_t>(size)), retryAfterSeconds},
                  error == nullptr ? "" : error, final != 0 ? Retry::Never : Retry::Helps);
}
