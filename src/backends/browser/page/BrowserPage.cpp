#include "backends/browser/page/BrowserPage.hpp"

#include <emscripten/emscripten.h>

#include "backends/browser/page/BrowserText.hpp"

// clang-format off
EM_JS(char*, voxtrench_page_language, (), {
    return voxtrenchText(navigator.language || "");
});

// The page's style sheet copies env(safe-area-inset-*) into custom properties, which script can read.
EM_JS(float, voxtrench_page_inset, (const char* side), {
    var value = getComputedStyle(document.documentElement).getPropertyValue("--safe-" + UTF8ToString(side));
    var pixels = parseFloat(value);
    return isFinite(pixels) && pixels > 0 ? pixels : 0;
});
// clang-format on

namespace voxtrench::BrowserPage {

std::string Language() {
    return TakeBrowserText(voxtrench_page_language()).value_or("");
}

Insets SafeAreaInsets() {
    return {voxtrench_page_inset("top"), voxtrench_page_inset("right"), voxtrench_page_inset("bottom"),
            voxtrench_page_inset("left")};
}

}  // namespace voxtrench::BrowserPage
