#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/rest/HttpTransport.hpp"
#include "backends/rest/RestObjectStoreSettings.hpp"
#include "platform/ObjectStore.hpp"

namespace voxtrench {

// The ranking's object store on a Parse Server, through its REST interface: objects are created
// with POST <address>/classes/<Class> and found with GET on the same path. Every request runs
// inside the transport's limits and completes in a Poll, so the frame never waits for the
// network. Whatever the server sends back is read as untrusted: anything but the expected JSON
// fails the request and loses nothing. A failure says whether trying again may help.
class RestObjectStore final : public ObjectStore {
public:
    // How long a server that refused a request as one too many is left alone when it does not say.
    static constexpr double kTooManyRequestsPause = 1.0;

    RestObjectStore(RestObjectStoreSettings settings, std::unique_ptr<HttpTransport> transport);

    std::shared_ptr<SaveRequest> Save(std::shared_ptr<CloudObject> object) override;
    std::shared_ptr<QueryRequest> Find(const CloudQuery& query) override;
    void Poll() override;

    // The query part of a find's address: where, order and limit, each value percent-encoded.
    static std::string QueryString(const CloudQuery& query);

private:
    // Completes its request once the exchange has ended; returns whether it has.
    using Waiting = std::function<bool()>;

    HttpRequest Request(const std::string& method, const std::string& className, const std::string& query) const;
    template <class T>
    void RefuseInNextPoll(const std::shared_ptr<Pending<T>>& request, std::string message);
    void FindEarlierTry(const std::shared_ptr<CloudObject>& object, const std::shared_ptr<SaveRequest>& request);

    RestObjectStoreSettings settings_;
    std::unique_ptr<HttpTransport> http_;
    std::vector<Waiting> waiting_;
};

}  // namespace voxtrench
