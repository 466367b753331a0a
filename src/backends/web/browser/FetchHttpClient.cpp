/*
 * Runs HTTP exchanges through Emscripten's fetch. Send builds a Transfer, starts the fetch and
 * files the Transfer under the fetch's pointer. When the fetch ends, well or badly, Ended only
 * queues that pointer; Poll later looks up the Transfer, settles its exchange, closes the fetch
 * and drops the Transfer. A request refused at once never enters the map: its exchange comes back
 * already failed.
 */
#include "backends/web/browser/FetchHttpClient.hpp"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace voxtrench {
namespace {

std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

// The browser reads the method, the headers and the body while the exchange runs, so they live
// as long as it does.
struct FetchHttpClient::Transfer {
    FetchHttpClient* client;
    HttpRequest request;
    std::vector<std::string> headerParts;
    std::vector<const char*> headers;
    std::shared_ptr<HttpExchange> exchange;
};

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) {}

// Closing a fetch that is still running calls its error handler, here Ended, before returning.
// That only appends to ended_, so the loop over transfers_ stays valid, and both members outlive
// this body.
FetchHttpClient::~FetchHttpClient() {
    for (auto& [fetch, transfer] : transfers_)
        emscripten_fetch_close(fetch);
}

std::shared_ptr<HttpExchange> FetchHttpClient::Send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->request = std::move(request);
    transfer->exchange = std::make_shared<HttpExchange>();
    for (const std::string& line : transfer->request.headers) {
        // Splits at the first colon, so a value may hold more of them: "Host: a:80" gives "Host"
        // and "a:80". A line without a colon is skipped.
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        transfer->headerParts.push_back(Trimmed(line.substr(0, colon)));
        transfer->headerParts.push_back(Trimmed(line.substr(colon + 1)));
    }
    // Pointers are taken only once headerParts is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    for (const std::string& part : transfer->headerParts)
        transfer->headers.push_back(part.c_str());
    // The list alternates name and value, and a null pointer ends it.
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    const std::string& method = transfer->request.method;
    std::strncpy(attributes.requestMethod, method.c_str(), sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.requestHeaders = transfer->headers.data();
    if (!transfer->request.body.empty()) {
        attributes.requestData = transfer->request.body.data();
        attributes.requestDataSize = transfer->request.body.size();
    }
    // The browser keeps no separate limit for connecting: the whole exchange has the longer one.
    attributes.timeoutMSecs =
        static_cast<unsigned long>(std::max(limits_.totalTimeout, limits_.connectTimeout).count());
    attributes.userData = transfer.get();
    attributes.onsuccess = Ended;
    attributes.onerror = Ended;
    // Keeps a share of the exchange for the caller, since the Transfer is moved into the map or
    // destroyed on return.
    auto exchange = transfer->exchange;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, transfer->request.url.c_str());
    if (fetch == nullptr) {
        exchange->Fail("the browser refused the request");
        return exchange;
    }
    transfers_.emplace(fetch, std::move(transfer));
    return exchange;
}

void FetchHttpClient::Ended(emscripten_fetch_t* fetch) {
    static_cast<Transfer*>(fetch->userData)->client->ended_.push_back(fetch);
}

void FetchHttpClient::Poll() {
    std::vector<emscripten_fetch_t*> ended;
    // Emptying the queue first means that a fetch ending during this loop waits for the next Poll
    // instead of changing the vector being walked.
    ended.swap(ended_);
    for (emscripten_fetch_t* fetch : ended) {
        const auto found = transfers_.find(fetch);
        if (found == transfers_.end()) continue;
        HttpExchange& exchange = *found->second->exchange;
        // Status 0 is the browser's word for no answer: refused, timed out, or blocked by CORS.
        if (fetch->status == 0) {
            exchange.Fail("no answer from the server");
        } else if (fetch->numBytes > limits_.maxResponseBytes) {
            exchange.Fail("the answer is too large");
        } else {
            exchange.Succeed({fetch->status, std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes))});
        }
        // The body was copied above, because closing frees the fetch's data. The Transfer goes
        // last, as the fetch points into its strings.
        emscripten_fetch_close(fetch);
        transfers_.erase(found);
    }
}

}  // namespace voxtrench
