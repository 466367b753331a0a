// Fills the page's storage with whatever texts a player's tinkering, another version of the game or
// a half-written entry left there, and opens the web's two stores on it. The preferences store
// opens with at most one error, keeps every value it read through a save and reads back the value
// saved; the device board answers with rows the ranking screen can show, takes a new score and
// finds it again, and keeps a board it could not read aside, as it was.
//
// The input is the storage's entries as key and value, each ended by a NUL byte.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CloudChecks.hpp"
#include "FuzzFolder.hpp"
#include "PreferenceChecks.hpp"
#include "backends/browser/DeviceObjectStore.hpp"
#include "backends/browser/StoragePreferencesStore.hpp"
#include "engine/Log.hpp"
#include "platform/CloudClassName.hpp"
#include "support/MemoryKeyValueStorage.hpp"

namespace voxtrench::fuzz {
namespace {

using testing::MemoryKeyValueStorage;

constexpr const char* kClass = "Ranking_Easy";
const std::string kBoardKey = std::string(DeviceObjectStore::kKeyPrefix) + kClass;
constexpr const char* kSavedKey = "WinSum_Easy";
constexpr std::int32_t kSavedValue = 424242;
// A score the seed's board holds too, so that the new one meets a tie.
constexpr double kSavedScore = 123456789.0;

MemoryKeyValueStorage StorageOf(std::string_view input) {
    MemoryKeyValueStorage storage;
    while (!input.empty()) {
        const std::size_t keyEnd = std::min(input.find('\0'), input.size());
        const std::string key(input.substr(0, keyEnd));
        input.remove_prefix(std::min(keyEnd + 1, input.size()));
        const std::size_t valueEnd = std::min(input.find('\0'), input.size());
        storage.entries[key] = std::string(input.substr(0, valueEnd));
        input.remove_prefix(std::min(valueEnd + 1, input.size()));
    }
    return storage;
}

void CheckPreferences(MemoryKeyValueStorage& storage) {
    engine::LogCapture log;
    std::vector<Seen> before;
    {
        StoragePreferencesStore store(storage);
        if (log.Lines().size() > 1) Fail("more than one line logged at open");
        for (const auto& line : log.Lines())
            CheckError(line.text);
        before = Look(store);
        store.SetInt(kSavedKey, kSavedValue);
        const std::size_t linesAtOpen = log.Lines().size();
        store.Save();
        if (log.Lines().size() != linesAtOpen) Fail("the store could not save");
    }
    log.Take();
    StoragePreferencesStore reopened(storage);
    if (reopened.GetInt(kSavedKey, -1) != kSavedValue) Fail("the saved value was lost");
    const std::vector<Seen> after = Look(reopened);
    for (std::size_t i = 1; i < after.size(); ++i) {
        if (after[i] != before[i]) Fail(std::string("a save changed the untouched key ") + kPreferenceKeys[i]);
    }
}

template <class Request>
std::shared_ptr<Request> Completed(ObjectStore& store, std::shared_ptr<Request> request) {
    store.Poll();
    if (!request->done) Fail("a request did not complete in the next poll");
    return request;
}

CloudQuery Board(bool descending, std::optional<int> limit) {
    return CloudQuery{.className = kClass, .orderBy = "score", .descending = descending, .limit = limit};
}

double ScoreOf(const CloudObject& row) {
    const auto it = row.Fields().find("score");
    const auto* score = it == row.Fields().end() ? nullptr : std::get_if<double>(&it->second);
    return score ? *score : -1.0;
}

std::size_t RowsIn(const std::string& entry) {
    const auto board = nlohmann::json::parse(entry, nullptr, false);
    return board.is_object() && board.contains("objects") && board["objects"].is_array() ? board["objects"].size() : 0;
}

// Whether the board reads; if so, its rows are checked in either order.
bool ReadBoard(ObjectStore& store) {
    bool readable = true;
    for (const auto& query : {Board(false, 100), Board(true, 5)}) {
        const auto board = Completed(store, store.Find(query));
        CheckFound(*board, query);
        readable = readable && !board->Failed();
    }
    return readable;
}

void CheckBoard(MemoryKeyValueStorage& storage) {
    engine::LogCapture log;
    const std::optional<std::string> stored = storage.Get(kBoardKey);
    std::string id;
    {
        DeviceObjectStore store(storage, 7);
        const bool readable = ReadBoard(store);
        auto object = std::make_shared<CloudObject>(kClass);
        object->Set("name", std::string("fuzz"));
        object->Set("score", kSavedScore);
        const auto saved = Completed(store, store.Save(object));
        if (saved->Failed()) Fail("a save failed on storage that takes every write: " + saved->error);
        id = saved->value;
        if (!IsValidCloudObjectId(id)) Fail("a save gave an id of another form");
        const std::string aside = kBoardKey + std::string(DeviceObjectStore::kUnreadableSuffix);
        if (!readable && storage.Get(aside) != stored) Fail("an unreadable board was not kept aside as it was");
        if (readable && stored && RowsIn(*storage.Get(kBoardKey)) != RowsIn(*stored) + 1) {
            Fail("a save lost a row of the board, damaged or not");
        }

        // Among equal scores the new one comes last, since it was sent last.
        const auto board = Completed(store, store.Find(Board(false, {})));
        CheckFound(*board, Board(false, {}));
        if (board->Failed()) Fail("the board a save wrote does not read");
        std::size_t ours = 0;
        std::set<std::string> ids;
        for (std::size_t i = 0; i < board->value.size(); ++i) {
            if (!ids.insert(board->value[i].ObjectId()).second) Fail("two rows of the board share an id");
            if (board->value[i].ObjectId() == id) {
                if (ours != 0) Fail("the saved id is on the board twice");
                ours = i + 1;
            } else if (ours != 0 && ScoreOf(board->value[i]) == kSavedScore) {
                Fail("an older equal score comes after the new one");
            }
        }
        if (ours == 0) Fail("the saved score is not on the board");
    }
    DeviceObjectStore reopened(storage, 8);
    const CloudQuery own{.className = kClass, .objectIdEquals = id};
    const auto found = Completed(reopened, reopened.Find(own));
    CheckFound(*found, own);
    if (found->Failed() || found->value.size() != 1) Fail("a saved score was not found by its id");
    if (found->value[0].GetText("name") != "fuzz" || ScoreOf(found->value[0]) != kSavedScore) {
        Fail("a saved score came back changed");
    }
    ReadBoard(reopened);
}

}  // namespace
}  // namespace voxtrench::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voxtrench::fuzz;
    auto storage = StorageOf(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckPreferences(storage);
    CheckBoard(storage);
    return 0;
}
