#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backends/sqlite/SqliteFile.hpp"
#include "platform/ObjectIdGenerator.hpp"
#include "platform/ObjectStore.hpp"

namespace voxtrench {

// The ranking's object store in a local SQLite file, so that the boards work offline as boards
// of this device. One table per class holds each object's id, its order of creation and its
// fields as JSON. Requests are answered in the Poll after they were made, on the caller's thread,
// like a remote store's. A damaged file makes every request fail and is left untouched, losing
// nothing; a file that is busy, read-only or cannot be opened for now fails the requests until it
// can, and damaged rows are left out of the boards, which keep the rest.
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
    template <class T>
    using Outcome = std::pair<std::optional<T>, std::string>;

    Outcome<std::string> Insert(const CloudObject& object);
    Outcome<std::string> InsertRow(const CloudObject& object);
    Outcome<std::vector<CloudObject>> Select(const CloudQuery& query);
    // Opens and checks the file unless that was done; false while it cannot be used.
    bool Ready();
    bool Pass(const std::string& problem);
    // What makes the open file unusable, if anything.
    std::optional<std::string> Damage();
    void ReportDamagedRows(const std::string& className);
    bool CreateTable(const std::string& className);
    std::optional<bool> TableExists(const std::string& table);
    std::string LastError() const;

    std::filesystem::path path_;
    std::optional<SqliteFile> file_;
    bool checked_ = false;
    bool damaged_ = false;
    bool problemIsVerdict_ = false;
    std::string reported_;
    ObjectIdGenerator ids_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace voxtrench
