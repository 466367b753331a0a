#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backends/headless/ObjectIdGenerator.hpp"
#include "platform/ObjectStore.hpp"

namespace voxtrench {

// The ranking's object store in a local SQLite file, so that the boards work offline as boards
// of this device. One table per class holds each object's id, its order of creation and its
// fields as JSON. Requests are answered in the Poll after they were made, on the caller's thread,
// like a remote store's; a file that cannot be opened or is damaged makes every request fail and
// is left untouched, losing nothing.
class SqliteObjectStore final : public ObjectStore {
public:
    explicit SqliteObjectStore(std::filesystem::path path, std::uint32_t idSeed = std::random_device{}());

    // ranking.sqlite in the data folder.
    static constexpr const char* kFileName = "ranking.sqlite";
    static std::filesystem::path DefaultPath();

    std::shared_ptr<SaveRequest> Save(std::shared_ptr<CloudObject> object) override;
    std::shared_ptr<QueryRequest> Find(const CloudQuery& query) override;
    void Poll() override;

private:
    using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    template <class T>
    using Outcome = std::pair<std::optional<T>, std::string>;

    Outcome<std::string> Insert(const CloudObject& object);
    Outcome<std::vector<CloudObject>> Select(const CloudQuery& query);
    // What makes the open file unusable, if anything.
    std::optional<std::string> Damage();
    bool CreateTable(const std::string& className);
    std::optional<bool> TableExists(const std::string& table);
    std::string LastError() const;

    std::filesystem::path path_;
    Database db_{nullptr, sqlite3_close};
    ObjectIdGenerator ids_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace voxtrench
