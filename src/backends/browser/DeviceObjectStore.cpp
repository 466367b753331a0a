/*
 * Turns saves and finds into closures queued in `pending_`, which Poll runs in the order they were
 * asked. A valid request reads the whole entry of its class through Load, and a save then adds a
 * row and writes the whole entry back through Store. No board is held in memory between requests,
 * so a find queued after a successful save sees its row in the same Poll. The closures capture
 * `this`, and the store holds its storage by reference, so both must outlive the polling.
 */
#include "backends/browser/DeviceObjectStore.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.hpp"
#include "platform/CloudClassName.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;

std::string KeyOf(const std::string& className) {
    return std::string(DeviceObjectStore::kKeyPrefix) + className;
}

json FieldsOf(const CloudObject& object) {
    json fields = json::object();
    for (const auto& [name, value] : object.Fields()) {
        json& field = fields[name];
        // The visit hands over the value in its own type, so a text becomes a JSON string and a
        // number a JSON number, the two kinds ObjectOf reads back.
        std::visit([&field](const auto& held) { field = held; }, value);
    }
    return fields;
}

// JSON has no form for NaN or infinity: one stored would make the whole board unreadable.
bool AllFinite(const CloudObject& object) {
    for (const auto& [name, value] : object.Fields()) {
        if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number)) return false;
    }
    return true;
}

// Every id this store gives has the cloud's form: an entry with another was not written by it.
std::optional<StoredCloudObject> ObjectOf(const std::string& className, const json& item) {
    // Each `contains` has to come before the lookup of the same name, because `[]` on a const JSON
    // object requires the key to exist.
    if (!item.is_object() || !item.contains("objectId") || !item["objectId"].is_string() ||
        !IsValidCloudObjectId(item["objectId"].get_ref<const std::string&>()) || !item.contains("createdAt") ||
        !item["createdAt"].is_number_unsigned() || !item.contains("fields") || !item["fields"].is_object()) {
        return std::nullopt;
    }
    CloudObject object(className);
    object.SetObjectId(item["objectId"].get<std::string>());
    for (const auto& [name, value] : item["fields"].items()) {
        if (value.is_string()) {
            object.Set(name, value.get<std::string>());
        } else if (value.is_number()) {
            // Numbers come back as double, even one written without a fraction, such as 12.
            object.Set(name, value.get<double>());
        } else {
            // One field of another kind, such as null or a list, rejects the whole row; Load then
            // keeps it as damaged.
            return std::nullopt;
        }
    }
    return StoredCloudObject{std::move(object), item["createdAt"].get<std::uint64_t>()};
}

}  // namespace

DeviceObjectStore::DeviceObjectStore(KeyValueStorage& storage, std::uint32_t idSeed)
    : storage_(storage), ids_(idSeed) {}

// A class with no entry gives an empty board whose first creation number is 1, while an entry that
// is not a board gives none. Append and Find treat the two differently, so they must stay apart.
std::optional<DeviceObjectStore::Board> DeviceObjectStore::Load(const std::string& className) const {
    const auto text = storage_.Get(KeyOf(className));
    if (!text) return Board{};
    // With exceptions turned off, malformed text parses to a discarded value, which fails the
    // `is_object` test below.
    const json stored = json::parse(*text, nullptr, false);
    if (!stored.is_object() || !stored.contains("objects") || !stored["objects"].is_array() ||
        !stored.contains("next") || !stored["next"].is_number_unsigned()) {
        return std::nullopt;
    }
    Board board;
    board.nextCreatedAt = stored["next"].get<std::uint64_t>();
    if (board.nextCreatedAt == std::numeric_limits<std::uint64_t>::max()) return std::nullopt;
    // `next` is kept past every creation, so that a new score ranks after older equal ones; each
    // id is given once, or a lookup would answer with two rows. A row with an id seen before, or
    // one this store could not have written, is left out of the board but kept in it.
    std::set<std::string> ids;
    for (const json& item : stored["objects"]) {
        auto object = ObjectOf(className, item);
        // A row at or past `next` pushes it on: with `next` at 3, a row created at 7 makes it 8.
        // The maximum is excluded because adding 1 would wrap to 0; such a row fails the test
        // below and counts as damaged.
        if (object && object->createdAt >= board.nextCreatedAt &&
            object->createdAt < std::numeric_limits<std::uint64_t>::max()) {
            board.nextCreatedAt = object->createdAt + 1;
        }
        if (!object || object->createdAt >= board.nextCreatedAt || !ids.insert(object->object.ObjectId()).second) {
            // Invalid UTF-8 is replaced here, since `dump` would otherwise throw.
            board.damagedRows.push_back(item.dump(-1, ' ', false, json::error_handler_t::replace));
            continue;
        }
        board.objects.push_back(std::move(*object));
    }
    return board;
}

// Returns the error message, or none when the board was written.
std::optional<std::string> DeviceObjectStore::Store(const std::string& className, const Board& board) {
    json objects = json::array();
    for (const StoredCloudObject& stored : board.objects) {
        objects.push_back({{"objectId", stored.object.ObjectId()},
                           {"createdAt", stored.createdAt},
                           {"fields", FieldsOf(stored.object)}});
    }
    // Damaged rows go after the good ones. Load keeps the first row with a given id, so the good
    // one still wins at the next read.
    for (const std::string& row : board.damagedRows)
        objects.push_back(json::parse(row, nullptr, false));
    const json entry = {{"next", board.nextCreatedAt}, {"objects", objects}};
    if (!storage_.Set(KeyOf(className), entry.dump(-1, ' ', false, json::error_handler_t::replace))) {
        return "the browser refused to keep the board";
    }
    return std::nullopt;
}

// The generator may be seeded as another was before, so its next id can already be on the board.
std::string DeviceObjectStore::UnusedId(const Board& board) {
    for (;;) {
        std::string id = ids_.Next();
        if (std::none_of(board.objects.begin(), board.objects.end(),
                         [&id](const StoredCloudObject& stored) { return stored.object.ObjectId() == id; })) {
            return id;
        }
    }
}

// Reads, extends and rewrites the board in one go, giving `snapshot` its id on the way. Returns
// the error message, or none on success.
std::optional<std::string> DeviceObjectStore::Append(CloudObject& snapshot) {
    const std::string& className = snapshot.ClassName();
    auto board = Load(className);
    if (!board) {
        const std::string aside = KeyOf(className) + std::string(kUnreadableSuffix);
        // The copy is written before Store replaces the original, so a refused copy ends the save
        // with the old entry still in place.
        if (!storage_.Set(aside, storage_.Get(KeyOf(className)).value_or(""))) {
            return "the unreadable board could not be moved aside";
        }
        engine::Log::PlayerError("ranking: the board " + className +
                                 " on this device could not be read; it was moved to " + aside +
                                 " and a new one started");
        board = Board{};
    }
    // The id is set before the row is copied into the board, so that the stored row carries it.
    snapshot.SetObjectId(UnusedId(*board));
    board->objects.push_back({snapshot, board->nextCreatedAt++});
    return Store(className, *board);
}

std::shared_ptr<SaveRequest> DeviceObjectStore::Save(std::shared_ptr<CloudObject> object) {
    auto request = std::make_shared<SaveRequest>();
    std::optional<std::string> failure;
    if (!object) failure = "no object to save";
    if (!failure && !IsValidCloudClassName(object->ClassName())) failure = "invalid class name";
    if (!failure && !AllFinite(*object)) failure = "a number that is not finite cannot be saved";
    if (failure) {
        // Even a request that fails at once is answered from Poll, so the caller has the request
        // in hand before it completes.
        pending_.push_back([request, message = *failure] { request->Fail(message); });
        return request;
    }
    // The fields are kept as they are now, as a request body would carry them.
    pending_.push_back([this, request, object, snapshot = *object]() mutable {
        if (auto error = Append(snapshot)) return request->Fail(*error);
        // The caller's object gets its id only once the board is written; after a failed save it
        // keeps the one it had.
        object->SetObjectId(snapshot.ObjectId());
        request->Succeed(object->ObjectId());
    });
    return request;
}

std::shared_ptr<QueryRequest> DeviceObjectStore::Find(const CloudQuery& query) {
    auto request = std::make_shared<QueryRequest>();
    if (!IsValidCloudClassName(query.className)) {
        pending_.push_back([request] { request->Fail("invalid class name"); });
        return request;
    }
    // The query is copied because the caller's may be gone by the time Poll runs this.
    pending_.push_back([this, request, query] {
        const auto board = Load(query.className);
        if (!board) return request->Fail("the board on this device could not be read");
        if (!board->damagedRows.empty()) {
            engine::Log::PlayerWarning("ranking: " + std::to_string(board->damagedRows.size()) +
                                       " damaged rows of the board " + query.className +
                                       " on this device were left out");
        }
        request->Succeed(SelectCloudObjects(board->objects, query));
    });
    return request;
}

void DeviceObjectStore::Poll() {
    // Only what was asked before this poll completes in it.
    auto due = std::move(pending_);
    // A moved-from vector has no promised content, so it is cleared before the loop; completions
    // may queue new requests in it, and those wait for the next poll.
    pending_.clear();
    for (auto& complete : due)
        complete();
}

}  // namespace voxtrench
