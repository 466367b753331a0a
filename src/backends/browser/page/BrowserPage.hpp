#pragma once

#include <string>

namespace voxtrench {

// What the page says about the phone it runs on.
namespace BrowserPage {

struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
};

// The browser's language, as navigator.language gives it ("ja-JP", "en-US").
std::string Language();
// The parts of the canvas that notches and rounded corners hide, in CSS pixels, as the page's
// env(safe-area-inset-*) gives them.
Insets SafeAreaInsets();

}  // namespace BrowserPage

}  // namespace voxtrench
