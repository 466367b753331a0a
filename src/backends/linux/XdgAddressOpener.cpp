#include "backends/linux/XdgAddressOpener.hpp"

#include <signal.h>
#include <spawn.h>

#include <string_view>

#include "engine/Log.hpp"
#include "platform/Settings.hpp"

extern char** environ;

namespace voxtrench {
namespace {

// The game's settings may come as environment variables, the ranking's REST key among them: the
// opener, and the browser it starts in turn, get none of them.
std::vector<char*> EnvironmentWithoutSettings() {
    std::vector<char*> kept;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with(Settings::kEnvironmentPrefix)) kept.push_back(*entry);
    }
    kept.push_back(nullptr);
    return kept;
}

// Children are not waited for: with SIGCHLD ignored the system reaps them. The child gets the
// default back, since the opener it runs may wait for programs of its own.
bool SpawnDetached(const std::vector<std::string>& arguments) {
    static const bool reaping = [] { return signal(SIGCHLD, SIG_IGN) != SIG_ERR; }();
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    std::vector<char*> environment = EnvironmentWithoutSettings();
    const bool started =
        reaping && posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environment.data()) == 0;
    posix_spawnattr_destroy(&attributes);
    return started;
}

}  // namespace

XdgAddressOpener::XdgAddressOpener() : launcher_(SpawnDetached) {}

void XdgAddressOpener::Open(const std::string& address) {
    if (!IsOpenable(address)) {
        engine::Log::Warning("XdgAddressOpener: only https, http and market addresses are opened");
        return;
    }
    if (!launcher_({"xdg-open", address})) engine::Log::PlayerError("XdgAddressOpener: xdg-open could not be started");
}

}  // namespace voxtrench
