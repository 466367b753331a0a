#pragma once

#include <cstdint>
#include <vector>

#include "platform/ObjectStore.hpp"

namespace voxtrench {

struct StoredCloudObject {
    CloudObject object;
    // Creation order: equal scores keep the order in which they were sent.
    std::uint64_t createdAt;
};

// What a query of the cloud store answers from the objects of its class: the id filter, then the
// order (numbers by value, texts after numbers, objects without the field or with NaN last in
// either direction, ties by creation), then the limit.
std::vector<CloudObject> SelectCloudObjects(const std::vector<StoredCloudObject>& stored, const CloudQuery& query);

}  // namespace voxtrench
