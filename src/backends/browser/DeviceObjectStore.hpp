#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/browser/KeyValueStorage.hpp"
#include "platform/CloudSelection.hpp"
#include "platform/ObjectIdGenerator.hpp"
#include "platform/ObjectStore.hpp"

namespace voxtrench {

// The ranking's embedded store on the web: a board of this device, one JSON entry per class in the
// page's storage. Like a remote store it answers in the Poll after a request. A board entry that
// cannot be read is never written over: finds fail, and the first save moves it aside (to the same
// key with ".unreadable" added) before it starts the board afresh. A damaged row of a readable
// board is left out of the answers, said, and kept.
class DeviceObjectStore final : public ObjectStore {
public:
    static constexpr std::string_view kKeyPrefix = "voxtrench.board.";
    static constexpr std::string_view kUnreadableSuffix = ".unreadable";

    explicit DeviceObjectStore(KeyValueStorage& storage, std::uint32_t idSeed = std::random_device{}());

    std::shared_ptr<SaveRequest> Save(std::shared_ptr<CloudObject> object) override;
    std::shared_ptr<QueryRequest> Find(const CloudQuery& query) override;
    void Poll() override;

private:
    struct Board {
        std::vector<StoredCloudObject> objects;
        std::uint64_t nextCreatedAt = 1;
        // Rows the store cannot use, as JSON texts: left out of every answer, kept at every save.
        std::vector<std::string> damagedRows;
    };

    // None when the stored entry is there but is not a board.
    std::optional<Board> Load(const std::string& className) const;
    std::optional<std::string> Store(const std::string& className, const Board& board);
    std::string UnusedId(const Board& board);
    std::optional<std::string> Append(CloudObject& snapshot);

    KeyValueStorage& storage_;
    ObjectIdGenerator ids_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace voxtrench
