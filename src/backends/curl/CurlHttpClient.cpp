/*
 * Runs HTTP requests side by side on one libcurl multi handle without blocking the caller. Send
 * builds a Transfer, points an easy handle at it and files both in transfers_; repeated Poll calls
 * drive the sockets, and Finish turns each ended transfer into an answer on the exchange that Send
 * returned. Without Poll nothing moves, not even the timeouts. The easy handle keeps raw pointers
 * into its Transfer, so the handle has to be cleaned up before the Transfer goes.
 */
#include "backends/curl/CurlHttpClient.hpp"

namespace voxtrench {
namespace {

// A short excerpt only: the message reaches the log, and it names no header.
std::string TransportError(const LibCurl& curl, CURLcode result, const char* detail) {
    std::string message = curl.easy_strerror(result);
    if (detail != nullptr && *detail != '\0') message += std::string(": ") + detail;
    return message;
}

}  // namespace

struct CurlHttpClient::Transfer {
    const LibCurl& curl;
    std::shared_ptr<HttpExchange> exchange;
    HttpRequest request;
    curl_slist* headers = nullptr;
    std::string received;
    std::size_t cap = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() { curl.slist_free_all(headers); }

    // Returning less than was given makes libcurl abandon the transfer at once.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // With a cap of 1048576 and 1048000 bytes held, a chunk of 576 still fits and one of 577
        // ends the transfer. The flag is needed because libcurl reports only a general write error
        // for the short return.
        if (transfer->received.size() + bytes > transfer->cap) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->received.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(HttpLimits limits) : curl_(LibCurl::Get()), limits_(limits) {
    multi_ = curl_.multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [easy, transfer] : transfers_) {
        // A handle leaves the multi handle before its own cleanup, and the multi handle goes last.
        // The Transfers are freed after this body, when no handle points at them any more.
        curl_.multi_remove_handle(multi_, easy);
        curl_.easy_cleanup(easy);
    }
    curl_.multi_cleanup(multi_);
}

std::shared_ptr<HttpExchange> CurlHttpClient::Send(HttpRequest request) {
    auto exchange = std::make_shared<HttpExchange>();
    CURL* easy = curl_.easy_init();
    if (easy == nullptr || multi_ == nullptr) {
        if (easy != nullptr) curl_.easy_cleanup(easy);
        exchange->Fail("the HTTP client could not be started");
        return exchange;
    }
    // On the heap, so that its address stays the same when ownership moves into transfers_ below;
    // the write callback and the error buffer depend on that.
    auto transfer = std::make_unique<Transfer>(curl_);
    transfer->exchange = exchange;
    transfer->request = std::move(request);
    transfer->cap = limits_.maxResponseBytes;
    for (const std::string& header : transfer->request.headers) {
        transfer->headers = curl_.slist_append(transfer->headers, header.c_str());
    }
    const HttpRequest& sent = transfer->request;
    curl_.easy_setopt(easy, CURLOPT_URL, sent.url.c_str());
    curl_.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, sent.method.c_str());
    if (sent.method != "GET") {
        // libcurl does not copy this body, so it must be the Transfer's own string and stay
        // unchanged until the end. The explicit size lets a body with zero bytes go out whole.
        curl_.easy_setopt(easy, CURLOPT_POSTFIELDS, sent.body.data());
        curl_.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent.body.size()));
    }
    curl_.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_.easy_setopt(easy, CURLOPT_USERAGENT, "Voxtrench/" VOXTRENCH_VERSION);
    // A list of a hundred names shrinks to a fraction. The cap counts what gzip unpacks to, since
    // that is what the memory holds: the writer below sees the unpacked bytes.
    curl_.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A redirect comes back as an ordinary answer with its 3xx status, and the request's headers
    // are not sent on to another address.
    curl_.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts by signal would reach the game's thread; libcurl's own timers need none.
    curl_.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    curl_.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
    // Ends the transfer early when the server announces a length above the cap; Receive covers
    // answers that announce none or unpack to more.
    curl_.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxResponseBytes));
    curl_.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_.easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    if (curl_.multi_add_handle(multi_, easy) != CURLM_OK) {
        curl_.easy_cleanup(easy);
        exchange->Fail("the HTTP request could not be queued");
        return exchange;
    }
    transfers_.emplace(easy, std::move(transfer));
    return exchange;
}

void CurlHttpClient::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_.multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_.multi_info_read(multi_, &queued)) {
        // Both values are copied out before the call, since removing the handle in Finish
        // invalidates the message.
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
}

void CurlHttpClient::Finish(CURL* easy, CURLcode result) {
    // Taking the node out keeps the Transfer alive to the end of this method, while InFlight
    // already stops counting it.
    auto node = transfers_.extract(easy);
    curl_.multi_remove_handle(multi_, easy);
    if (node.empty()) {
        curl_.easy_cleanup(easy);
        return;
    }
    Transfer& transfer = *node.mapped();
    long status = 0;
    // Both values must be read before the cleanup below; retryAfter stays 0 when the server sent
    // no such header.
    curl_.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t retryAfter = 0;
    curl_.easy_getinfo(easy, CURLINFO_RETRY_AFTER, &retryAfter);
    curl_.easy_cleanup(easy);
    // Size is tested first, because a transfer stopped by Receive also carries an error code and
    // would otherwise end in Fail. A 404 or 500 arrives with CURLE_OK and so goes to Succeed with
    // its status.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        transfer.exchange->Refuse("the answer is larger than " + std::to_string(limits_.maxResponseBytes) + " bytes");
    } else if (result == CURLE_PEER_FAILED_VERIFICATION) {
        transfer.exchange->Refuse(TransportError(curl_, result, transfer.error));
    } else if (result != CURLE_OK) {
        transfer.exchange->Fail(TransportError(curl_, result, transfer.error));
    } else {
        transfer.exchange->Succeed({status, std::move(transfer.received), static_cast<double>(retryAfter)});
    }
}

}  // namespace voxtrench
