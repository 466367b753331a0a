#pragma once

#include <sys/types.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backends/curl/CurlHttpClient.hpp"

namespace voxtrench::testing {

// The Parse Server that scripts/with-parse-server.sh started, as its VOXTRENCH_TEST_PARSE_*
// variables describe it, with the master key's powers for setting boards up. The game never
// sees the master key.
class ParseTestServer {
public:
    // None when the variables are missing: the tests then say how to run them.
    static std::unique_ptr<ParseTestServer> FromEnvironment();

    const std::string& Address() const { return address_; }
    const std::string& ApplicationId() const { return applicationId_; }
    const std::string& RestKey() const { return restKey_; }

    void Purge(const std::string& className);
    // The ids of every object of the class, in the order they were made.
    std::vector<std::string> Ids(const std::string& className);
    void Seed(const std::string& className, const std::vector<std::pair<std::string, double>>& objects);
    // What the official JavaScript SDK reads for one object: {"name": ..., "score": ...}.
    nlohmann::json ReadBackWithSdk(const std::string& className, const std::string& objectId) const;

    // Another server of the same account and database on a port of its own, for a test to stop.
    pid_t StartAnother(int port) const;
    static bool IsHealthy(const std::string& address);

private:
    HttpRequest Request(const std::string& method, const std::string& path, const std::string& body = {}) const;
    HttpResponse Call(const std::string& method, const std::string& path, const std::string& body = {});
    std::vector<HttpResponse> CallAll(std::vector<HttpRequest> requests);

    std::string address_;
    std::string applicationId_;
    std::string restKey_;
    std::string masterKey_;
    std::string tools_;
    CurlHttpClient http_;
};

}  // namespace voxtrench::testing
