#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "scene/Rgb.hpp"

namespace voxtrench {

// The pieces the overlay panels are made of, in one look: a dimmed touchable backdrop, a
// rounded window, labels and flat buttons. Positions and sizes are canvas pixels from the
// parent's centre.
class PanelWidgets {
public:
    static constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The least height of a button: 45 CSS pixels on a phone 360 pixels wide.
    static constexpr float kFingertip = 136.0f;
    static constexpr glm::vec4 kButtonColor = Rgb(0, 114, 178);
    static constexpr glm::vec4 kWarningColor = Rgb(213, 94, 0);

    // A full-screen panel with its group and a dimmed backdrop: a button under everything else,
    // which takes the presses outside the panel's window. Its initializer hides it before the
    // first frame.
    static engine::Node& Panel(engine::Scene& scene, engine::Node& canvas, std::string name);
    static engine::Button& Backdrop(const engine::Node& panel);
    // The window the panel's content sits in; presses on it that miss its buttons do nothing.
    static engine::Node& Window(engine::Scene& scene, engine::Node& panel, glm::vec2 position, glm::vec2 size);
    static engine::TextLabel& Label(engine::Scene& scene, engine::Node& parent, std::string name, std::string text,
                                    glm::vec2 position, glm::vec2 size, float fontSize);
    static engine::Button& FlatButton(engine::Scene& scene, engine::Node& parent, std::string name, std::string caption,
                                      glm::vec2 position, glm::vec2 size, glm::vec4 color = kButtonColor);
};

}  // namespace voxtrench
