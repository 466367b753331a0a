#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace voxtrench {

// A request that completes later, on the main thread, when the store is polled.
template <class T>
struct Pending {
    bool done = false;
    // Empty on success.
    std::string error;
    T value{};
    // Whether the same request made again may succeed: after no answer, a late one or the
    // server's own trouble it may, after the server refused the request as it stands it will not.
    bool retryable = true;
    // How long the server asked to be left alone before the next try.
    double retryAfterSeconds = 0.0;

    bool Failed() const { return done && !error.empty(); }
    void Succeed(T result) {
        value = std::move(result);
        done = true;
    }
    void Fail(std::string message) {
        error = message.empty() ? std::string("unknown error") : std::move(message);
        done = true;
    }
    void Refuse(std::string message) {
        Fail(std::move(message));
        retryable = false;
    }
};

// An object of the cloud store: a class name, a store-assigned id and named fields.
class CloudObject {
public:
    using Value = std::variant<std::string, double>;

    explicit CloudObject(std::string className) : className_(std::move(className)) {}

    const std::string& ClassName() const { return className_; }
    const std::string& ObjectId() const { return objectId_; }
    void SetObjectId(std::string id) { objectId_ = std::move(id); }
    // Makes the next save create a new object.
    void ClearObjectId() { objectId_.clear(); }

    // Names this value's one creation however many saves it takes, so that a store which kept an
    // earlier save whose answer was lost makes no second object, and can tell which object that
    // save made. A store that needs one sets it at the first save; clearing the id keeps it.
    const std::string& SaveId() const { return saveId_; }
    void SetSaveId(std::string id) { saveId_ = std::move(id); }

    void Set(const std::string& field, Value value) { fields_[field] = std::move(value); }
    const std::map<std::string, Value>& Fields() const { return fields_; }
    // A field as text: numbers in plain decimal (integral values without a decimal point);
    // empty when the field is absent.
    std::string GetText(const std::string& field) const;

private:
    std::string className_;
    std::string objectId_;
    std::string saveId_;
    std::map<std::string, Value> fields_;
};

struct CloudQuery {
    std::string className;
    std::optional<std::string> objectIdEquals;
    std::optional<std::string> orderBy;
    bool descending = false;
    std::optional<int> limit;
};

using SaveRequest = Pending<std::string>;
using QueryRequest = Pending<std::vector<CloudObject>>;

// The cloud object store of the ranking. Requests never block: they complete in a later Poll.
class ObjectStore {
public:
    virtual ~ObjectStore() = default;

    // Saves the object as a new one; on success the object carries its new id (also the value).
    virtual std::shared_ptr<SaveRequest> Save(std::shared_ptr<CloudObject> object) = 0;
    virtual std::shared_ptr<QueryRequest> Find(const CloudQuery& query) = 0;
    // Completes what has finished; called once a frame by the main loop.
    virtual void Poll() = 0;
};

}  // namespace voxtrench
