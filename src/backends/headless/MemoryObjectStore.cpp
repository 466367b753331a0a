/*
 * Keeps saved objects in memory, grouped by class name, and answers saves and queries through
 * request objects that complete later. Save and Find settle at once whether a request fails and
 * queue a closure in pending_. Poll runs that queue, and only then are ids given, objects stored
 * and queries answered by Select. Closures run in the order asked, so a Find made after a Save
 * sees the saved object even when one Poll completes both.
 */
#include "backends/headless/MemoryObjectStore.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "backends/headless/CloudClassName.hpp"

namespace voxtrench {
namespace {

// Numbers sort by value, texts after numbers, objects without the field (or with NaN, which has no
// place in an order) last in either direction.
struct SortKey {
    int rank;
    double number;
    std::string text;
};

SortKey KeyOf(const CloudObject& object, const std::string& field) {
    const auto& fields = object.Fields();
    auto it = fields.find(field);
    if (it == fields.end()) return {2, 0.0, {}};
    if (const auto* number = std::get_if<double>(&it->second)) {
        return std::isnan(*number) ? SortKey{2, 0.0, {}} : SortKey{0, *number, {}};
    }
    // std::get throws for anything but text here, so a further field type would need its own
    // branch and rank.
    return {1, 0.0, std::get<std::string>(it->second)};
}

// -1, 0 or 1 as `a` comes before, with or after `b` in the asked direction.
int Compare(const SortKey& a, const SortKey& b, bool descending) {
    // Ranks are settled before the direction is applied, so descending order turns 3, 7, "a",
    // missing into 7, 3, "a", missing.
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    const int order = std::tie(a.number, a.text) < std::tie(b.number, b.text)   ? -1
                      : std::tie(b.number, b.text) < std::tie(a.number, a.text) ? 1
                                                                                : 0;
    return descending ? -order : order;
}

}  // namespace

MemoryObjectStore::MemoryObjectStore(std::uint32_t idSeed) : ids_(idSeed) {}

std::shared_ptr<SaveRequest> MemoryObjectStore::Save(std::shared_ptr<CloudObject> object) {
    auto request = std::make_shared<SaveRequest>();
    // Taken before the checks, so an invalid request also draws on the failure plan, and the
    // plan's message wins over theirs.
    auto failure = failures_.Take();
    if (!failure && !object) failure = "no object to save";
    if (!failure && !IsValidCloudClassName(object->ClassName())) failure = "invalid class name";
    if (failure) {
        pending_.push_back([request, message = *failure] { request->Fail(message); });
        return request;
    }
    // The fields travel as they are now, as a request body would; later changes are not sent.
    pending_.push_back([this, request, object, snapshot = *object]() mutable {
        // The caller's object gets its id only when the save completes; the snapshot gets the same
        // one so that later queries can match it.
        object->SetObjectId(ids_.Next());
        snapshot.SetObjectId(object->ObjectId());
        classes_[snapshot.ClassName()].push_back({std::move(snapshot), nextCreatedAt_++});
        request->Succeed(object->ObjectId());
    });
    return request;
}

std::shared_ptr<QueryRequest> MemoryObjectStore::Find(const CloudQuery& query) {
    auto request = std::make_shared<QueryRequest>();
    queries_.push_back(query);
    auto failure = failures_.Take();
    if (!failure && !IsValidCloudClassName(query.className)) failure = "invalid class name";
    if (failure) {
        pending_.push_back([request, message = *failure] { request->Fail(message); });
    } else {
        // The query is copied, but the objects are chosen when this runs, not when Find is called.
        pending_.push_back([this, request, query] { request->Succeed(Select(query)); });
    }
    return request;
}

void MemoryObjectStore::Poll() {
    // Only what was asked before this poll completes in it.
    auto due = std::move(pending_);
    // A moved-from vector has no promised content. Emptying it before the loop lets completions
    // queue new requests for the next poll.
    pending_.clear();
    for (auto& complete : due) complete();
}

std::size_t MemoryObjectStore::Count(const std::string& className) const {
    auto it = classes_.find(className);
    return it == classes_.end() ? 0 : it->second.size();
}

std::vector<CloudObject> MemoryObjectStore::Select(const CloudQuery& query) const {
    // Pointers avoid copying objects while sorting; only those within the limit are copied out.
    std::vector<const Stored*> matches;
    if (auto it = classes_.find(query.className); it != classes_.end()) {
        for (const Stored& stored : it->second) {
            if (!query.objectIdEquals || stored.object.ObjectId() == *query.objectIdEquals) {
                matches.push_back(&stored);
            }
        }
    }
    if (query.orderBy) {
        std::stable_sort(matches.begin(), matches.end(), [&](const Stored* a, const Stored* b) {
            const int order = Compare(KeyOf(a->object, *query.orderBy), KeyOf(b->object, *query.orderBy),
                                      query.descending);
            // Equal keys stay oldest first, even in descending order.
            return order != 0 ? order < 0 : a->createdAt < b->createdAt;
        });
    }
    // Without a limit every match is returned; a negative one counts as 0 and returns none.
    const std::size_t limit =
        query.limit ? static_cast<std::size_t>(std::max(*query.limit, 0)) : matches.size();
    std::vector<CloudObject> result;
    for (std::size_t i = 0; i < matches.size() && i < limit; ++i) result.push_back(matches[i]->object);
    return result;
}

}  // namespace voxtrench
