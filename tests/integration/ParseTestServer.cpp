/*
 * Gives the tests their own way to the Parse Server, apart from the game's code. FromEnvironment
 * builds the object from environment variables; Purge, Ids and Seed then go through CallAll, which
 * runs a batch of requests with the master key and throws unless all succeed. Reading back with
 * the SDK and starting another server run node scripts from the tools folder instead. IsHealthy
 * needs no object and asks an address with a client of its own.
 */
#include "integration/ParseTestServer.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program; it hands the test's own environment to the spawned
// server.
extern char** environ;

namespace voxtrench::testing {
namespace {

using nlohmann::json;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // A std::string cannot be built from null, so an unset variable reads the same as an empty
    // one.
    return value ? value : "";
}

}  // namespace

std::unique_ptr<ParseTestServer> ParseTestServer::FromEnvironment() {
    auto server = std::make_unique<ParseTestServer>();
    server->address_ = Variable("VOXTRENCH_TEST_PARSE_ADDRESS");
    server->applicationId_ = Variable("VOXTRENCH_TEST_PARSE_APPLICATION_ID");
    server->restKey_ = Variable("VOXTRENCH_TEST_PARSE_REST_KEY");
    server->masterKey_ = Variable("VOXTRENCH_TEST_PARSE_MASTER_KEY");
    server->tools_ = Variable("VOXTRENCH_TEST_PARSE_TOOLS");
    // The null pointer is how the fixture learns that no server was set up.
    if (server->address_.empty() || server->masterKey_.empty() || server->tools_.empty()) return nullptr;
    return server;
}

HttpRequest ParseTestServer::Request(const std::string& method, const std::string& path,
                                     const std::string& body) const {
    // The path brings its own leading slash. On a Parse Server the master key passes over class
    // permissions, so the tests can delete and list freely.
    return {method,
            address_ + path,
            {"X-Parse-Application-Id: " + applicationId_, "X-Parse-Master-Key: " + masterKey_,
             "Content-Type: application/json"},
            body};
}

HttpResponse ParseTestServer::Call(const std::string& method, const std::string& path, const std::string& body) {
    return CallAll({Request(method, path, body)}).front();
}

// All at once, as the game's client runs them; any failure throws.
std::vector<HttpResponse> ParseTestServer::CallAll(std::vector<HttpRequest> requests) {
    // Kept in the order of the requests, so the responses match them by position whichever
    // finishes first.
    std::vector<std::shared_ptr<HttpExchange>> exchanges;
    for (HttpRequest& request : requests)
        exchanges.push_back(http_.Send(std::move(request)));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto allDone = [&] {
        return std::all_of(exchanges.begin(), exchanges.end(), [](const auto& exchange) { return exchange->done; });
    };
    // The 30 seconds cover the whole batch; an exchange not done by then is treated as a failure
    // below.
    while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
        http_.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<HttpResponse> responses;
    for (const auto& exchange : exchanges) {
        if (!exchange->done || exchange->Failed()) throw std::runtime_error("the test server did not answer");
        // Integer division lets 200 to 299 through, so the 201 of a create passes and a 404
        // throws.
        if (exchange->value.status / 100 != 2) {
            throw std::runtime_error("the test server refused: " + std::to_string(exchange->value.status) + " " +
                                     exchange->value.body);
        }
        responses.push_back(exchange->value);
    }
    return responses;
}

void ParseTestServer::Purge(const std::string& className) {
    // Each round deletes what it found, so the next query starts with the remainder: 120 objects
    // take rounds of 100 and 20, then an empty one that ends the loop. A refused delete throws, so
    // the loop cannot circle on it.
    while (true) {
        const json found = json::parse(Call("GET", "/classes/" + className + "?keys=objectId&limit=100").body);
        if (found["results"].empty()) return;
        std::vector<HttpRequest> deletes;
        for (const json& object : found["results"]) {
            deletes.push_back(Request("DELETE", "/classes/" + className + "/" + object["objectId"].get<std::string>()));
        }
        CallAll(std::move(deletes));
    }
}

std::vector<std::string> ParseTestServer::Ids(const std::string& className) {
    // Oldest first, which lets a test pair ids with its sends. The explicit limit is there because
    // Parse returns only 100 objects by default.
    const json found =
        json::parse(Call("GET", "/classes/" + className + "?keys=objectId&order=createdAt&limit=1000").body);
    std::vector<std::string> ids;
    for (const json& object : found["results"])
        ids.push_back(object["objectId"].get<std::string>());
    return ids;
}

void ParseTestServer::Seed(const std::string& className, const std::vector<std::pair<std::string, double>>& objects) {
    std::vector<HttpRequest> creates;
    for (const auto& [name, score] : objects) {
        creates.push_back(Request("POST", "/classes/" + className, json{{"name", name}, {"score", score}}.dump()));
    }
    // The creates run together, so the order in which they are stored is not fixed; only the
    // scores give the objects an order.
    CallAll(std::move(creates));
}

json ParseTestServer::ReadBackWithSdk(const std::string& className, const std::string& objectId) const {
    const std::string command =
        "node '" + tools_ + "/read-back.js' '" + address_ + "' '" + className + "' '" + objectId + "'";
    // pclose as the deleter closes the pipe and waits for node on every way out, exceptions
    // included.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run node");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), count);
    // With exceptions off, output that is not JSON gives a discarded value, which equals no
    // expected object, so the caller's comparison fails.
    return json::parse(out, nullptr, false);
}

// Returns once the process is started, not once it listens: the caller has to wait for its health
// and later stop and reap the pid.
pid_t ParseTestServer::StartAnother(int port) const {
    const std::string script = tools_ + "/server.js";
    const std::string portText = std::to_string(port);
    char* argv[] = {const_cast<char*>("node"), const_cast<char*>(script.c_str()), const_cast<char*>(portText.c_str()),
                    nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "node", nullptr, nullptr, argv, environ) != 0) throw std::runtime_error("cannot run node");
    return pid;
}

bool ParseTestServer::IsHealthy(const std::string& address) {
    // The short limits make a server that is not up yet cost half a second at most, so a caller
    // can ask again and again.
    CurlHttpClient http({.connectTimeout = std::chrono::milliseconds(200),
                         .totalTimeout = std::chrono::milliseconds(500),
                         .maxResponseBytes = 4096});
    const auto exchange = http.Send({"GET", address + "/health", {}, {}});
    while (!exchange->done) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !exchange->Failed() && exchange->value.status == 200;
}

}  // namespace voxtrench::testing
