// Answers the online ranking's requests with whatever a hostile or broken server might send, and
// asks what the ranking screen asks: a new score and two boards at once, then the score by its id.
// Every request completes in the poll its answer arrives in; a success carries only rows the game
// can show, never more than it asked for; an error quotes the server's words short, on one line,
// and offers another try only where one can help.
//
// The input is the server's answers in the order of the requests, separated by "\n----\n". An
// answer is a first line "STATUS [POLLS]" and the body: STATUS "-" is a connection that failed,
// POLLS (0 to 9) how many polls pass before the answer arrives.
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CloudChecks.hpp"
#include "FuzzFolder.hpp"
#include "backends/rest/RestObjectStore.hpp"
#include "engine/Log.hpp"
#include "platform/CloudClassName.hpp"

namespace voxtrench::fuzz {
namespace {

constexpr const char* kClass = "Ranking_Easy";
constexpr std::string_view kSeparator = "\n----\n";

struct Answer {
    bool connected = true;
    long status = 200;
    int polls = 0;
    std::string body;
};

Answer AnswerOf(std::string_view text) {
    Answer answer;
    const std::size_t end = text.find('\n');
    const std::string_view head = text.substr(0, end);
    answer.body = end == std::string_view::npos ? std::string() : std::string(text.substr(end + 1));
    const char* first = head.data();
    const char* last = head.data() + head.size();
    if (head.starts_with("-")) {
        answer.connected = false;
        ++first;
    } else {
        first = std::from_chars(first, last, answer.status).ptr;
    }
    if (first < last && *first == ' ') std::from_chars(first + 1, last, answer.polls);
    answer.polls = answer.polls < 0 ? 0 : answer.polls % 10;
    return answer;
}

std::vector<Answer> AnswersOf(std::string_view input) {
    std::vector<Answer> answers;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find(kSeparator, start);
        answers.push_back(AnswerOf(input.substr(start, end - start)));
        if (end == std::string_view::npos) return answers;
        start = end + kSeparator.size();
    }
}

// The server: hands out the answers in turn, each after its count of polls. A request past the
// last answer finds the connection refused.
class ScriptedTransport final : public HttpTransport {
public:
    explicit ScriptedTransport(std::vector<Answer> answers) : answers_(std::move(answers)) {}

    std::shared_ptr<HttpExchange> Send(HttpRequest) override {
        auto exchange = std::make_shared<HttpExchange>();
        const Answer answer = next_ < answers_.size() ? answers_[next_] : Answer{.connected = false};
        ++next_;
        inFlight_.push_back({exchange, answer});
        exchanges.push_back(exchange);
        return exchange;
    }

    void Poll() override {
        for (auto& [exchange, answer] : inFlight_) {
            if (exchange->done || answer.polls-- > 0) continue;
            if (answer.connected) {
                exchange->Succeed({answer.status, answer.body});
            } else {
                exchange->Fail("connection refused");
            }
        }
    }

    // In the order of the requests.
    std::vector<std::shared_ptr<HttpExchange>> exchanges;

private:
    struct InFlight {
        std::shared_ptr<HttpExchange> exchange;
        Answer answer;
    };
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<InFlight> inFlight_;
};

// Polls as frames would, one request per exchange in the same order, until every answer is in.
// A request completes in the very poll its answer arrives in, never before.
void PollUntilAnswered(ObjectStore& store, ScriptedTransport& http, const std::vector<bool*>& done) {
    for (int poll = 0; poll < 11; ++poll) {
        store.Poll();
        for (std::size_t i = 0; i < done.size(); ++i) {
            const bool answered = http.exchanges.at(http.exchanges.size() - done.size() + i)->done;
            if (*done[i] != answered)
                Fail(answered ? "an answered request did not complete" : "a request completed early");
        }
    }
    for (const bool* requestDone : done) {
        if (!*requestDone) Fail("a request never completed");
    }
}

void CheckSave(const SaveRequest& saved, const CloudObject& object) {
    if (saved.Failed()) {
        CheckError(saved.error);
        if (!object.ObjectId().empty()) Fail("a failed save gave the score an id");
        return;
    }
    if (!IsValidCloudObjectId(saved.value)) Fail("a save succeeded with an id of another form");
    if (object.ObjectId() != saved.value) Fail("the saved score does not carry its new id");
}

// Another try is offered only where it can fare better: no answer, the server's own trouble (5xx)
// or too many requests (429).
template <class T>
void CheckRetry(const Pending<T>& request, const HttpExchange& exchange) {
    if (!request.Failed() || !request.retryable || exchange.Failed()) return;
    const long status = exchange.value.status;
    if (status != 429 && (status < 500 || status > 599)) Fail("a refusal is offered another try");
}

CloudQuery Board(bool descending, int limit) {
    return CloudQuery{.className = kClass, .orderBy = "score", .descending = descending, .limit = limit};
}

}  // namespace
}  // namespace voxtrench::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voxtrench;
    using namespace voxtrench::fuzz;
    auto transport =
        std::make_unique<ScriptedTransport>(AnswersOf(std::string_view(reinterpret_cast<const char*>(data), size)));
    ScriptedTransport& http = *transport;
    engine::LogCapture quiet;
    RestObjectStore store({.address = "https://ranking.invalid/parse", .applicationId = "voxtrench", .restKey = "key"},
                          std::move(transport));

    auto object = std::make_shared<CloudObject>(kClass);
    object->Set("name", std::string("fuzz"));
    object->Set("score", 1234567.0);
    const CloudQuery ascending = Board(false, 100);
    const CloudQuery descending = Board(true, 5);
    const auto saved = store.Save(object);
    const auto first = store.Find(ascending);
    const auto second = store.Find(descending);
    PollUntilAnswered(store, http, {&saved->done, &first->done, &second->done});
    CheckSave(*saved, *object);
    CheckFound(*first, ascending);
    CheckFound(*second, descending);
    CheckRetry(*saved, *http.exchanges[0]);
    CheckRetry(*first, *http.exchanges[1]);
    CheckRetry(*second, *http.exchanges[2]);

    const CloudQuery own{.className = kClass, .objectIdEquals = saved->Failed() ? "Xy12AbC9zQ" : saved->value};
    const auto found = store.Find(own);
    PollUntilAnswered(store, http, {&found->done});
    CheckFound(*found, own);
    return 0;
}
