/*
 * Passes the pulse's length to navigator.vibrate, and does nothing in a browser that has no such
 * function.
 */
#include "backends/browser/page/PageHaptics.hpp"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, voxtrench_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

namespace voxtrench {

void PageHaptics::Pulse(int milliseconds) {
    voxtrench_vibrate(milliseconds);
}

}  // namespace voxtrench
