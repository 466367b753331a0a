#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/Component.hpp"

namespace voxtrench::engine {

enum class TextAlignment { Left, Center, Right };

// A line (or lines) of text drawn by the backend with a system font.
class TextLabel final : public CopyableComponent<TextLabel> {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::Center;
    // A rim of this colour around every glyph, fading with the text; none while its alpha is 0.
    glm::vec4 outline{0.0f};
};

}  // namespace voxtrench::engine
