/*
 * Answers a query by filtering, sorting and cutting a list of pointers into the stored objects,
 * and copies out only those that remain. The stored list keeps its own order. The query's class
 * name is not looked at, so the caller must pass objects of that class alone.
 */
#include "platform/CloudSelection.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace voxtrench {
namespace {

// Numbers sort by value, texts after numbers, objects without the field (or with NaN, which has no
// place in an order) last in either direction.
struct SortKey {
    // 0 for a number, 1 for a text, 2 for no usable value; the member a rank does not use stays
    // 0.0 or empty.
    int rank;
    double number;
    std::string text;
};

SortKey KeyOf(const CloudObject& object, const std::string& field) {
    const auto& fields = object.Fields();
    auto it = fields.find(field);
    if (it == fields.end()) return {2, 0.0, {}};
    if (const auto* number = std::get_if<double>(&it->second)) {
        // NaN compares false with everything, which would break the consistent ordering
        // std::stable_sort requires.
        return std::isnan(*number) ? SortKey{2, 0.0, {}} : SortKey{0, *number, {}};
    }
    return {1, 0.0, std::get<std::string>(it->second)};
}

// -1, 0 or 1 as `a` comes before, with or after `b` in the asked direction.
int Compare(const SortKey& a, const SortKey& b, bool descending) {
    // Decided before the direction is applied: 5, 9, "a" and a missing field sort descending as 9,
    // 5, "a", missing.
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    const int order = std::tie(a.number, a.text) < std::tie(b.number, b.text)   ? -1
                      : std::tie(b.number, b.text) < std::tie(a.number, a.text) ? 1
                                                                                : 0;
    return descending ? -order : order;
}

}  // namespace

std::vector<CloudObject> SelectCloudObjects(const std::vector<StoredCloudObject>& stored, const CloudQuery& query) {
    std::vector<const StoredCloudObject*> matches;
    for (const StoredCloudObject& candidate : stored) {
        if (!query.objectIdEquals || candidate.object.ObjectId() == *query.objectIdEquals) {
            matches.push_back(&candidate);
        }
    }
    // Without an order, matches stay as they are stored.
    if (query.orderBy) {
        std::stable_sort(matches.begin(), matches.end(), [&](const StoredCloudObject* a, const StoredCloudObject* b) {
            const int order =
                Compare(KeyOf(a->object, *query.orderBy), KeyOf(b->object, *query.orderBy), query.descending);
            // Ties put the older object first, in descending order too.
            return order != 0 ? order < 0 : a->createdAt < b->createdAt;
        });
    }
    // A negative limit counts as 0 and gives an empty answer; no limit takes every match.
    const std::size_t limit = query.limit ? static_cast<std::size_t>(std::max(*query.limit, 0)) : matches.size();
    std::vector<CloudObject> result;
    for (std::size_t i = 0; i < matches.size() && i < limit; ++i)
        result.push_back(matches[i]->object);
    return result;
}

}  // namespace voxtrench
