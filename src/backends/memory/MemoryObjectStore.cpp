/*
 * Keeps saved objects in memory by class name and answers requests through a queue. Save and Find
 * settle at once whether a request fails, then push a closure onto pending_ and hand back a
 * request still open; Poll runs the closures in the order they were made. A query reads the stored
 * objects only when polled, so a Find made after a Save sees that object even when one Poll
 * completes both.
 */
#include "backends/memory/MemoryObjectStore.hpp"

#include "platform/CloudClassName.hpp"
#include "platform/CloudSelection.hpp"

namespace voxtrench {

MemoryObjectStore::MemoryObjectStore(std::uint32_t idSeed) : ids_(idSeed) {}

std::shared_ptr<SaveRequest> MemoryObjectStore::Save(std::shared_ptr<CloudObject> object) {
    auto request = std::make_shared<SaveRequest>();
    // Taken before the arguments are checked, so an invalid request goes through the plan too and
    // a planned failure's message wins over the checks below.
    auto failure = failures_.Take();
    if (!failure && !object) failure = "no object to save";
    if (!failure && !IsValidCloudClassName(object->ClassName())) failure = "invalid class name";
    if (failure) {
        pending_.push_back([request, message = *failure] { request->Fail(message); });
        return request;
    }
    // The fields travel as they are now, as a request body would; later changes are not sent.
    pending_.push_back([this, request, object, snapshot = *object]() mutable {
        object->SetObjectId(ids_.Next());
        snapshot.SetObjectId(object->ObjectId());
        // The class name is read before the snapshot is moved from, since C++17 evaluates the
        // object of a call before its arguments. Creation numbers follow the order of completion:
        // 1, 2, 3.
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
        pending_.push_back([this, request, query] { request->Succeed(Select(query)); });
    }
    return request;
}

void MemoryObjectStore::Poll() {
    // Only what was asked before this poll completes in it.
    auto due = std::move(pending_);
    // A moved-from vector may hold anything, so it is emptied explicitly. Requests made by the
    // closures below then gather here for the next Poll.
    pending_.clear();
    for (auto& complete : due)
        complete();
}

std::size_t MemoryObjectStore::Count(const std::string& className) const {
    auto it = classes_.find(className);
    return it == classes_.end() ? 0 : it->second.size();
}

// A class nothing was saved under gives an empty result, not a failure.
std::vector<CloudObject> MemoryObjectStore::Select(const CloudQuery& query) const {
    auto it = classes_.find(query.className);
    return it == classes_.end() ? std::vector<CloudObject>{} : SelectCloudObjects(it->second, query);
}

}  // namespace voxtrench
