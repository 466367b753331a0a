#include "app/headless/Script.hpp"
#include "scene/PanelStack.hpp"

namespace voxtrench {

// Kept apart from the reader, so that what feeds it untrusted bytes needs none of the game's scenes.
ScriptParse ParseScript(std::string_view text) {
    return ParseScript(text, [](std::string_view panel, std::string_view button) {
        const Panel* found = FindPanel(panel);
        return found != nullptr && found->HasButton(button);
    });
}

}  // namespace voxtrench
