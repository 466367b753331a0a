#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/CloudSelection.hpp"
#include "platform/FailurePlan.hpp"
#include "platform/ObjectIdGenerator.hpp"
#include "platform/ObjectStore.hpp"

namespace voxtrench {

// The cloud object store in memory. Like a remote one it never answers at once: every request
// completes in the Poll after it was made.
class MemoryObjectStore final : public ObjectStore {
public:
    explicit MemoryObjectStore(std::uint32_t idSeed = std::random_device{}());

    std::shared_ptr<SaveRequest> Save(std::shared_ptr<CloudObject> object) override;
    std::shared_ptr<QueryRequest> Find(const CloudQuery& query) override;
    void Poll() override;

    // Decides, as each request is made, whether it will fail.
    FailurePlan& Failures() { return failures_; }
    std::size_t Count(const std::string& className) const;
    std::size_t PendingCount() const { return pending_.size(); }
    const std::vector<CloudQuery>& Queries() const { return queries_; }

private:
    std::vector<CloudObject> Select(const CloudQuery& query) const;

    ObjectIdGenerator ids_;
    FailurePlan failures_;
    std::map<std::string, std::vector<StoredCloudObject>> classes_;
    std::vector<std::function<void()>> pending_;
    std::vector<CloudQuery> queries_;
    std::uint64_t nextCreatedAt_ = 1;
};

}  // namespace voxtrench
