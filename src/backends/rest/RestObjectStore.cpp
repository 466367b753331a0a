#include "backends/rest/RestObjectStore.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "engine/Utf8.hpp"
#include "platform/CloudClassName.hpp"
#include "platform/ObjectIdGenerator.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;

// The server's own words reach the log only; a hostile one could send a novel.
constexpr std::size_t kLongestServerMessage = 200;
constexpr int kDuplicateRequest = 159;

// Keys the server keeps for itself. Sent back they would be refused (its timestamps are dates,
// not the text they arrive as) or claim what only the server may say, so they are never read as
// fields and never sent.
bool IsServersOwn(const std::string& key) {
    return key == "objectId" || key == "createdAt" || key == "updatedAt" || key == "ACL";
}

struct Answer {
    std::optional<json> body;
    std::string error;
    bool retryable = false;
    double retryAfterSeconds = 0.0;

    template <class T>
    void FailInto(Pending<T>& request) const {
        retryable ? request.Fail(error) : request.Refuse(error);
        request.retryAfterSeconds = retryAfterSeconds;
    }
};

std::string PercentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += {'%', kHex[c >> 4], kHex[c & 0xF]};
        }
    }
    return encoded;
}

// A send's own name, from the system's entropy: the game's own random source is seeded, and two
// devices started with the same seed must not name their sends alike.
std::string NewSaveId() {
    return ObjectIdGenerator(std::random_device{}()).Next();
}

std::string Dumped(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ServerMessage(const json& body) {
    std::string message;
    if (body.is_object() && body.contains("code")) message = "code " + Dumped(body["code"]) + ": ";
    if (body.is_object() && body.contains("error")) {
        message += body["error"].is_string() ? body["error"].get<std::string>() : Dumped(body["error"]);
    }
    // One line of whole characters: a line break or an escape the server slipped in must not
    // forge log lines or steer the terminal, and a cut must not split a character.
    std::replace_if(
        message.begin(), message.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, ' ');
    if (message.size() > kLongestServerMessage) {
        std::size_t cut = kLongestServerMessage;
        while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80)
            --cut;
        message.resize(cut);
    }
    return message;
}

// The value of four hexadecimal digits, or none.
std::optional<unsigned> Hex4(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

bool IsHighSurrogate(std::optional<unsigned> unit) {
    return unit && *unit >= 0xD800 && *unit <= 0xDBFF;
}
bool IsLowSurrogate(std::optional<unsigned> unit) {
    return unit && *unit >= 0xDC00 && *unit <= 0xDFFF;
}

// A server's JSON may hold texts that are no text: a half of a character's surrogate pair escaped
// alone, as JavaScript keeps such halves, or bytes that are no UTF-8. Either fails the parse of a
// whole list for one bad row, so each is read as the replacement character instead.
std::string Mended(std::string_view body) {
    static constexpr std::string_view kReplacement = "\\ufffd";
    std::string mended;
    mended.reserve(body.size());
    bool inText = false;
    for (std::size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c == '"') inText = !inText;
        if (!inText || static_cast<unsigned char>(c) < 0x80) {
            const bool escape = inText && c == '\\';
            if (escape && body.substr(i + 1, 1) == "u") {
                const auto unit = Hex4(body.substr(i + 2, 4));
                const auto next = body.substr(i + 6, 2) == "\\u" ? Hex4(body.substr(i + 8, 4)) : std::nullopt;
                if (IsHighSurrogate(unit) && IsLowSurrogate(next)) {
                    mended.append(body.substr(i, 12));
                    i += 12;
                } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
                    mended.append(kReplacement);
                    i += 6;
                } else {
                    mended.append(body.substr(i, 2));
                    i += 2;
                }
                continue;
            }
            // An escape takes the character after it along, a quote among them.
            mended.append(body.substr(i, escape ? 2 : 1));
            i += escape ? 2 : 1;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = engine::DecodeUtf8At(body, i, codePoint);
        mended.append(length == 0 ? std::string_view(kReplacement) : body.substr(i, length));
        i += std::max<std::size_t>(length, 1);
    }
    return mended;
}

// Any status outside 2xx is the server's refusal, with its {"code", "error"} when it gave them.
// Only its own trouble (5xx) and too many requests (429) may pass; anything else the server would
// say again, and so would an answer that is not the JSON asked for. A server with too many
// requests is left alone as long as it asks, and for a pause of the client's own when it does not
// say: asked again at once, it would only refuse again.
Answer Read(const HttpExchange& exchange) {
    if (exchange.Failed()) return {std::nullopt, exchange.error, exchange.retryable, 0.0};
    const HttpResponse& response = exchange.value;
    json body = json::parse(Mended(response.body), nullptr, false);
    if (response.status < 200 || response.status > 299) {
        const std::string message = body.is_discarded() ? std::string() : ServerMessage(body);
        const bool tooMany = response.status == 429;
        const bool busy = tooMany || (response.status >= 500 && response.status <= 599);
        const double pause = tooMany ? std::max(response.retryAfterSeconds, RestObjectStore::kTooManyRequestsPause)
                             : busy  ? response.retryAfterSeconds
                                     : 0.0;
        return {std::nullopt,
                "the store answered " + std::to_string(response.status) + (message.empty() ? "" : ": " + message), busy,
                pause};
    }
    if (body.is_discarded() || !body.is_object()) return {std::nullopt, "the store's answer is not a JSON object"};
    return {std::move(body), {}};
}

// A number that is not finite has no order and no JSON form, so it is never sent.
std::optional<json> Body(const CloudObject& object) {
    json body = json::object();
    for (const auto& [name, value] : object.Fields()) {
        if (IsServersOwn(name)) continue;
        if (const auto* number = std::get_if<double>(&value)) {
            if (!std::isfinite(*number)) return std::nullopt;
            body[name] = *number;
        } else {
            body[name] = std::get<std::string>(value);
        }
    }
    return body;
}

// An id is kept on the device and sent back in an address, so one of another form is no id.
std::optional<std::string> IdOf(const json& item) {
    const auto id = item.find("objectId");
    if (id == item.end() || !id->is_string() || !IsValidCloudObjectId(id->get_ref<const std::string&>())) {
        return std::nullopt;
    }
    return id->get<std::string>();
}

// Texts and numbers are the fields the game writes; the server's own keys and anything else stay
// behind. A number comes as 30, 30.0 or 1e+300 alike.
std::optional<CloudObject> ObjectOf(const std::string& className, const json& item) {
    if (!item.is_object()) return std::nullopt;
    auto id = IdOf(item);
    if (!id) return std::nullopt;
    CloudObject object(className);
    object.SetObjectId(std::move(*id));
    for (const auto& [name, value] : item.items()) {
        if (IsServersOwn(name)) continue;
        if (value.is_string()) object.Set(name, value.get<std::string>());
        if (value.is_number() && std::isfinite(value.get<double>())) object.Set(name, value.get<double>());
    }
    return object;
}

// Parse Server keeps the request ids it has seen, and refuses a repeat of one with this.
bool IsDuplicateRequest(const HttpExchange& exchange) {
    if (exchange.Failed() || exchange.value.status != 400) return false;
    const json body = json::parse(exchange.value.body, nullptr, false);
    return body.is_object() && body.value("code", json()) == kDuplicateRequest;
}

void ReadSaved(const HttpExchange& exchange, CloudObject& object, SaveRequest& request) {
    Answer answer = Read(exchange);
    if (!answer.body) return answer.FailInto(request);
    auto id = IdOf(*answer.body);
    if (!id) return request.Refuse("the store gave the object no usable id");
    object.SetObjectId(std::move(*id));
    request.Succeed(object.ObjectId());
}

// The server's rows are taken as far as they answer the query: another object than the one asked
// for, or a row past the limit, is not shown as if it did.
void ReadFound(const HttpExchange& exchange, const CloudQuery& query, QueryRequest& request) {
    Answer answer = Read(exchange);
    if (!answer.body) return answer.FailInto(request);
    const json& results = (*answer.body)["results"];
    if (!results.is_array()) return request.Refuse("the store's answer has no list of results");
    const std::size_t limit = query.limit ? static_cast<std::size_t>(std::max(*query.limit, 0)) : results.size();
    std::vector<CloudObject> objects;
    for (const json& item : results) {
        if (objects.size() == limit) break;
        auto object = ObjectOf(query.className, item);
        if (object && (!query.objectIdEquals || object->ObjectId() == *query.objectIdEquals)) {
            objects.push_back(std::move(*object));
        }
    }
    request.Succeed(std::move(objects));
}

}  // namespace

RestObjectStore::RestObjectStore(RestObjectStoreSettings settings, std::unique_ptr<HttpTransport> transport)
    : settings_(std::move(settings)), http_(std::move(transport)) {}

std::string RestObjectStore::QueryString(const CloudQuery& query) {
    std::vector<std::string> parts;
    if (query.objectIdEquals) parts.push_back("where=" + PercentEncoded(Dumped({{"objectId", *query.objectIdEquals}})));
    // Equal scores keep the order in which they were sent.
    if (query.orderBy) {
        parts.push_back("order=" + PercentEncoded((query.descending ? "-" : "") + *query.orderBy + ",createdAt"));
    }
    if (query.limit) parts.push_back("limit=" + std::to_string(std::max(*query.limit, 0)));
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : "&") + part;
    return joined;
}

HttpRequest RestObjectStore::Request(const std::string& method, const std::string& className,
                                     const std::string& query) const {
    HttpRequest request;
    request.method = method;
    request.url = settings_.address + "/classes/" + className + (query.empty() ? "" : "?" + query);
    request.headers = {"X-Parse-Application-Id: " + settings_.applicationId, "Accept: application/json"};
    if (!settings_.restKey.empty()) request.headers.push_back("X-Parse-REST-API-Key: " + settings_.restKey);
    return request;
}

template <class T>
void RestObjectStore::RefuseInNextPoll(const std::shared_ptr<Pending<T>>& request, std::string message) {
    waiting_.push_back([request, message = std::move(message)] {
        request->Refuse(message);
        return true;
    });
}

std::shared_ptr<SaveRequest> RestObjectStore::Save(std::shared_ptr<CloudObject> object) {
    auto request = std::make_shared<SaveRequest>();
    if (!object) {
        RefuseInNextPoll(request, "no object to save");
        return request;
    }
    auto body = Body(*object);
    if (!IsValidCloudClassName(object->ClassName()) || !body) {
        RefuseInNextPoll(request, body ? "invalid class name" : "a number that is not finite cannot be saved");
        return request;
    }
    // The send names its object, and the same name is its request id: Parse Server keeps the
    // request ids it has seen and refuses a repeat, so a save made again after its answer went
    // astray stores no second object, and the name says which object the first one stored.
    if (object->SaveId().empty()) object->SetSaveId(NewSaveId());
    HttpRequest post = Request("POST", object->ClassName(), {});
    post.headers.push_back("Content-Type: application/json");
    post.headers.push_back("X-Parse-Request-Id: " + object->SaveId());
    (*body)["objectId"] = object->SaveId();
    post.body = Dumped(*body);
    auto exchange = http_->Send(std::move(post));
    waiting_.push_back([this, exchange, object, request] {
        if (!exchange->done) return false;
        if (IsDuplicateRequest(*exchange)) {
            FindEarlierTry(object, request);
        } else {
            ReadSaved(*exchange, *object, *request);
        }
        return true;
    });
    return request;
}

// The server saw this send before: whether that try stored the object, the object itself says.
void RestObjectStore::FindEarlierTry(const std::shared_ptr<CloudObject>& object,
                                     const std::shared_ptr<SaveRequest>& request) {
    CloudQuery query;
    query.className = object->ClassName();
    query.objectIdEquals = object->SaveId();
    const auto found = Find(query);
    waiting_.push_back([found, object, request] {
        if (!found->done) return false;
        if (found->Failed()) {
            // As much as the look-up may fare better another time, so may the save.
            const std::string error =
                "an earlier try of this save reached the store, which could not be asked whether it kept it: " +
                found->error;
            found->retryable ? request->Fail(error) : request->Refuse(error);
        } else if (found->value.empty()) {
            request->Refuse("an earlier try of this save reached the store, which did not keep it");
        } else {
            object->SetObjectId(found->value.front().ObjectId());
            request->Succeed(object->ObjectId());
        }
        return true;
    });
}

std::shared_ptr<QueryRequest> RestObjectStore::Find(const CloudQuery& query) {
    auto request = std::make_shared<QueryRequest>();
    // Field names go into the address and the order, so they obey the rule of class names.
    if (!IsValidCloudClassName(query.className) || (query.orderBy && !IsValidCloudClassName(*query.orderBy))) {
        RefuseInNextPoll(request, "invalid class or field name");
        return request;
    }
    auto exchange = http_->Send(Request("GET", query.className, QueryString(query)));
    waiting_.push_back([exchange, query, request] {
        if (!exchange->done) return false;
        ReadFound(*exchange, query, *request);
        return true;
    });
    return request;
}

void RestObjectStore::Poll() {
    http_->Poll();
    // A completion may make a new request; it waits for the next poll.
    auto due = std::move(waiting_);
    waiting_.clear();
    for (auto& complete : due) {
        if (!complete()) waiting_.push_back(std::move(complete));
    }
}

}  // namespace voxtrench
