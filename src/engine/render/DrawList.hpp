#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench::engine {

class Canvas;
class Node;
class Runtime;

// A picture as a piece draws it: a new picture, or new pixels in the same one, draws differently.
struct PictureRef {
    const Sprite* sprite = nullptr;
    const std::uint8_t* pixels = nullptr;

    bool operator==(const PictureRef&) const = default;
};

// One thing the stage draws, with every value its look depends on: two equal pieces draw the same
// pixels.
struct StagePiece {
    enum class Kind { Mesh, Sprite, Text };
    Kind kind = Kind::Mesh;
    const Node* node = nullptr;
    glm::mat4 world{1.0f};
    // How far its origin lies along the camera's view, which sets the order.
    float depth = 0.0f;
    // Drawn after every solid piece, over them, without hiding what lies behind it.
    bool transparent = false;
    const Mesh* mesh = nullptr;
    // A mesh's material's colour and alpha; a sprite's or a text's tint.
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    // A mesh's material's picture, or a sprite's.
    PictureRef picture;
    // A sprite's units per pixel, a text's height.
    float size = 1.0f;
    std::string text;
    glm::vec4 outline{0.0f};

    bool operator==(const StagePiece&) const = default;
};

// The camera's view and the spotlight, as the stage is lit.
struct StageView {
    glm::vec3 eye{0.0f};
    glm::mat4 view{1.0f};
    float fieldOfViewDegrees = 60.0f;
    float ambient = 0.0f;
    glm::vec3 lightPosition{0.0f};
    glm::vec3 lightDirection{0.0f, 0.0f, 1.0f};
    // Its colour times its intensity: black without a light.
    glm::vec3 lightColor{0.0f};
    // The cosine of half the cone's angle.
    float lightConeCos = 1.0f;

    // The perspective for a picture `aspect` (width over height) wide.
    glm::mat4 Projection(float aspect) const;
    bool operator==(const StageView&) const = default;
};

// The 3D world of every loaded scene, seen from the first camera that is on.
struct StageLayer {
    // False without a camera, or when the UI hides the whole stage.
    bool shown = false;
    StageView view;
    // In drawing order: the solid pieces, then the see-through ones, each from the back to the front.
    std::vector<StagePiece> pieces;
    // Whether it draws other pixels than the last frame's stage did.
    bool changed = true;

    bool SameAs(const StageLayer& other) const {
        return shown == other.shown && view == other.view && pieces == other.pieces;
    }
};

// One element of a canvas drawn: its rectangle, the clip it is drawn in and its look, with the panel
// groups' transparency already applied to its colours.
struct UIPiece {
    enum class Kind { Image, Label, FocusRing };
    Kind kind = Kind::Image;
    const Node* node = nullptr;
    Rect rect;
    // The scroll view's rectangle that cuts it, if any.
    std::optional<Rect> clip;
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;
    PictureRef picture;
    std::string text;
    float fontSize = 0.0f;
    TextAlignment alignment = TextAlignment::Center;
    glm::vec4 outline{0.0f};
    // A focused field's caret, in the phase of its blink that shows.
    bool caret = false;
    // A focus ring's look is the backend's; `color`'s alpha is the ring's.

    bool operator==(const UIPiece&) const = default;
};

// One canvas, in units of its own size stretched over the picture.
struct CanvasLayer {
    const Canvas* canvas = nullptr;
    glm::vec2 size{1.0f};
    // In tree order: each element over those before it.
    std::vector<UIPiece> pieces;
    bool changed = true;

    bool SameAs(const CanvasLayer& other) const {
        return canvas == other.canvas && size == other.size && pieces == other.pieces;
    }
};

// What one frame draws, decided from the scene trees: the stage, then the canvases by their sort
// order, each layer saying whether it changed since the last frame. A backend turns it into calls
// to its GPU and decides nothing of what shows. Only the sizes of the picture and the build's own
// overlays drawn over it (the house ads) are not in it.
//
// A frame whose list has not changed draws the picture the last one did, so it need not be drawn;
// a layer that has not changed draws what it did and may be kept from the last frame.
struct DrawList {
    StageLayer stage;
    std::vector<CanvasLayer> canvases;
    // Whether any canvas changed, came or went.
    bool uiChanged = true;

    bool Changed() const { return stage.changed || uiChanged; }
};

// Whether the UI hides the stage entirely, so that the stage need not be drawn: a shown image of
// an opaque plain colour, square-cornered and clipped by nothing, over the whole of its canvas.
bool HidesStage(const Runtime& runtime);

// Makes each frame's list and tells what changed against the one made before it. The first list
// has changed everywhere.
class DrawListBuilder {
public:
    // The list stays valid until the next Build. `realTime` sets the caret's blink.
    const DrawList& Build(const Runtime& runtime, double realTime);

private:
    DrawList now_;
    DrawList last_;
    bool first_ = true;
};

}  // namespace voxtrench::engine
