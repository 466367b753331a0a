// Opens whatever bytes lie in the ranking file and asks it what the ranking screen asks: a
// board in order, one object by id, then a new score. Whatever the file held, every request
// completes; a score the store says it saved is found again by its id, and from then on the board
// it went to can be read: no damaged row hides the others. Every row has an id of the store's form.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFolder.hpp"
#include "backends/sqlite/SqliteObjectStore.hpp"
#include "engine/Log.hpp"
#include "platform/CloudClassName.hpp"

namespace voxtrench::fuzz {
namespace {

constexpr const char* kClass = "Ranking_Easy";

template <class Request>
std::shared_ptr<Request> Completed(ObjectStore& store, std::shared_ptr<Request> request) {
    store.Poll();
    if (!request->done) Fail("a request did not complete in the next poll");
    return request;
}

CloudQuery Board(bool descending) {
    return CloudQuery{.className = kClass, .orderBy = "score", .descending = descending, .limit = 100};
}

enum class Readable { Maybe, Surely };

void ReadBoard(ObjectStore& store, Readable readable) {
    for (const bool descending : {false, true}) {
        const auto board = Completed(store, store.Find(Board(descending)));
        if (board->Failed() && readable == Readable::Surely) Fail("a board that took a score cannot be read");
        if (board->Failed() || board->value.empty()) continue;
        for (const CloudObject& row : board->value) {
            if (!IsValidCloudObjectId(row.ObjectId())) Fail("a row with an id of another form");
        }
        const CloudObject& first = board->value.front();
        const std::string id = first.ObjectId();
        (void)first.GetText("name");
        (void)first.GetText("score");
        Completed(store, store.Find(CloudQuery{.className = kClass, .objectIdEquals = id}));
    }
}

bool SaveAndFindAgain(ObjectStore& store) {
    auto object = std::make_shared<CloudObject>(kClass);
    object->Set("name", std::string("fuzz"));
    object->Set("score", 1234567.0);
    const auto saved = Completed(store, store.Save(object));
    if (saved->Failed()) return false;
    const auto found = Completed(store, store.Find(CloudQuery{.className = kClass, .objectIdEquals = saved->value}));
    if (found->Failed() || found->value.size() != 1) Fail("a saved score was not found by its id");
    if (found->value[0].GetText("name") != "fuzz" || found->value[0].GetText("score") != "1234567") {
        Fail("a saved score came back changed");
    }
    return true;
}

}  // namespace
}  // namespace voxtrench::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voxtrench;
    using namespace voxtrench::fuzz;
    const auto path = FuzzFolder::Write(SqliteObjectStore::kFileName, data, size);
    engine::LogCapture quiet;
    SqliteObjectStore store(path, 1);
    ReadBoard(store, Readable::Maybe);
    const bool saved = SaveAndFindAgain(store);
    ReadBoard(store, saved ? Readable::Surely : Readable::Maybe);
    return 0;
}
