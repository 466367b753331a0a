/*
 * Checks an address with IsOpenable, then records it and asks the browser for a tab; a refused
 * address is only logged.
 */
#include "backends/browser/page/WebAddressOpener.hpp"

#include <emscripten/emscripten.h>

#include "engine/Log.hpp"

// clang-format off
EM_JS(void, voxtrench_open_tab, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});
// clang-format on

namespace voxtrench {

void WebAddressOpener::Open(const std::string& address) {
    if (!IsOpenable(address)) {
        engine::Log::Warning("WebAddressOpener: only https, http and market addresses are opened");
        return;
    }
    // Recorded before the browser is asked, so a blocked tab is listed too.
    opened_.push_back(address);
    voxtrench_open_tab(address.c_str());
}

}  // namespace voxtrench
