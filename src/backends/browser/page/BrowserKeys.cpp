#include "backends/browser/page/BrowserKeys.hpp"

#include <GLFW/glfw3.h>

#include <array>
#include <utility>

namespace voxtrench {

int GlfwKeyOf(std::string_view code) {
    static constexpr std::string_view kLetter = "Key";
    if (code.size() == kLetter.size() + 1 && code.starts_with(kLetter) && code.back() >= 'A' && code.back() <= 'Z')
        return GLFW_KEY_A + (code.back() - 'A');
    static constexpr std::array<std::pair<std::string_view, int>, 10> kNamed{{
        {"ArrowLeft", GLFW_KEY_LEFT},
        {"ArrowRight", GLFW_KEY_RIGHT},
        {"ArrowUp", GLFW_KEY_UP},
        {"ArrowDown", GLFW_KEY_DOWN},
        {"PageUp", GLFW_KEY_PAGE_UP},
        {"PageDown", GLFW_KEY_PAGE_DOWN},
        {"Space", GLFW_KEY_SPACE},
        {"Enter", GLFW_KEY_ENTER},
        {"NumpadEnter", GLFW_KEY_KP_ENTER},
        {"Escape", GLFW_KEY_ESCAPE},
    }};
    for (const auto& [name, key] : kNamed) {
        if (name == code) return key;
    }
    return GLFW_KEY_UNKNOWN;
}

}  // namespace voxtrench
