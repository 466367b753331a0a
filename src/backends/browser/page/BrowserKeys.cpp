/*
 * Finds a key by comparing the browser's code with a fixed table, exactly and with case, so "KeyA"
 * gives Key::A while "a" gives Key::Unknown.
 */
#include "backends/browser/page/BrowserKeys.hpp"

#include <array>
#include <utility>

namespace voxtrench {

Key GameKeyOf(std::string_view code) {
    // The size must match the entries: a spare slot would hold an empty name, which an empty code
    // would then match.
    static constexpr std::array<std::pair<std::string_view, Key>, 21> kNames{{
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"PageUp", Key::PageUp},    {"PageDown", Key::PageDown},
        {"Space", Key::Space},    {"Enter", Key::Enter},      {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},  {"KeyA", Key::A},           {"KeyD", Key::D},
        {"KeyE", Key::E},         {"KeyF", Key::F},           {"KeyL", Key::L},
        {"KeyM", Key::M},         {"KeyQ", Key::Q},           {"KeyR", Key::R},
        {"KeyS", Key::S},         {"KeyW", Key::W},           {"Tab", Key::Tab},
    }};
    for (const auto& [name, key] : kNames) {
        if (name == code) return key;
    }
    return Key::Unknown;
}

}  // namespace voxtrench
