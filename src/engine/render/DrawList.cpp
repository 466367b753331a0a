/*
 * Flattens the node trees of the loaded scenes into layers of plain values that a backend can draw
 * in order. DrawListBuilder::Build fills the stage through BuildStage and the canvases through
 * BuildCanvases, then compares both with the previous list to set the changed flags. That
 * comparison sees only what the pieces and layers hold, so any new value that affects drawing must
 * be copied into them too. BuildStage asks HidesStage first and leaves the stage empty when the UI
 * covers it.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <set>
#include <utility>

#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/render/CameraView.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextInputField.hpp"

namespace voxtrench::engine {
namespace {

constexpr double kCaretBlinkSeconds = 0.5;

// Takes the first match in scene order, skipping components that are disabled or whose node is not
// active in the hierarchy, so a second camera or spotlight has no effect while the first is on.
// Null when none is on.
template <class T>
T* FirstActive(const Runtime& runtime) {
    for (const auto& scene : runtime.Scenes()) {
        for (T* component : scene->FindComponents<T>()) {
            if (component->enabled && component->GetNode().ActiveInHierarchy()) return component;
        }
    }
    return nullptr;
}

PictureRef PictureOf(const Sprite* sprite) {
    return {sprite, sprite ? sprite->rgba.data() : nullptr};
}

// The rectangle a UI element fills: its own layout's, or the nearest one above it.
const RectLayout* LayoutOf(const Node& node) {
    for (const Node* up = &node; up; up = up->Parent()) {
        if (const auto* layout = up->GetComponent<RectLayout>()) return layout;
    }
    return nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give zero size, never a negative one: x 0 to 10 against x 15 to
    // 20 gives left 15 and right 10, and the width of -5 becomes 0. Against x 6 to 16 the result
    // starts at 6 with width 4.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

bool HasKeyFocus(const Node& node) {
    const auto* button = node.GetComponent<Button>();
    const auto* field = node.GetComponent<TextInputField>();
    return (button && button->focused) || (field && field->focused);
}

std::vector<const Canvas*> CanvasesInOrder(const Runtime& runtime) {
    std::vector<const Canvas*> canvases;
    for (const auto& scene : runtime.Scenes()) {
        for (const Canvas* canvas : scene->FindComponents<Canvas>()) {
            if (canvas->enabled && canvas->GetNode().ActiveInHierarchy()) canvases.push_back(canvas);
        }
    }
    // Stable, so canvases with equal sortOrder keep their scene order; Build compares layers by
    // position and would otherwise see changes where there are none.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

StageView ViewOf(const Runtime& runtime, const Camera& camera) {
    StageView view;
    view.eye = camera.GetNode().WorldPosition();
    view.view = CameraViewMatrix(camera);
    view.fieldOfViewDegrees = camera.fieldOfViewDegrees;
    view.ambient = camera.ambient;
    view.lightPosition = view.eye;
    if (const SpotLight* light = FirstActive<SpotLight>(runtime)) {
        view.lightPosition = light->GetNode().WorldPosition();
        view.lightDirection = light->GetNode().WorldRotation() * glm::vec3(0, 0, 1);
        view.lightColor = light->color * light->intensity;
        // coneDegrees is the full opening angle, so it is halved first: 60 degrees gives cos 30,
        // about 0.866.
        view.lightConeCos = std::cos(glm::radians(light->coneDegrees * 0.5f));
    }
    return view;
}

// Gathers the stage's pieces in tree order, each node's world matrix its parent's times its own,
// worked out once on the way down, as Node::WorldMatrix works it out from the root.
class StageCollector {
public:
    explicit StageCollector(std::vector<StagePiece>& pieces) : pieces_(pieces) {}

    // The parent's matrix is a pointer to the caller's local, which outlives the recursion; a root
    // gets null and uses its local matrix alone. An inactive or destroyed node drops its whole
    // subtree, while a disabled component drops only itself.
    void Collect(const Node& node, const glm::mat4* parentWorld) {
        if (!node.ActiveSelf() || node.IsDestroyed()) return;
        const glm::mat4 world = parentWorld ? *parentWorld * node.LocalMatrix() : node.LocalMatrix();
        for (const auto& component : node.Components()) {
            if (component->IsDestroyed() || !component->enabled) continue;
            if (const auto* mesh = ComponentAs<const MeshRenderer>(component.get())) {
                AddMesh(node, *mesh, world);
            } else if (const auto* sprite = ComponentAs<const SpriteRenderer>(component.get())) {
                AddSprite(node, *sprite, world);
            } else if (const auto* text = ComponentAs<const TextMesh>(component.get())) {
                AddText(node, *text, world);
            }
        }
        for (const auto& child : node.Children())
            Collect(*child, &world);
    }

private:
    StagePiece& Add(StagePiece::Kind kind, const Node& node, const glm::mat4& world) {
        StagePiece& piece = pieces_.emplace_back();
        piece.kind = kind;
        piece.node = &node;
        piece.world = world;
        return piece;
    }

    void AddMesh(const Node& node, const MeshRenderer& renderer, const glm::mat4& world) {
        if (renderer.mesh == nullptr || renderer.material == nullptr || renderer.material->alpha <= 0.0f) return;
        const Material& material = *renderer.material;
        StagePiece& piece = Add(StagePiece::Kind::Mesh, node, world);
        piece.mesh = renderer.mesh;
        piece.color = glm::vec4(material.color, material.alpha);
        piece.emission = material.emission;
        piece.picture = PictureOf(material.texture);
        piece.transparent = material.alpha < 1.0f;
    }

    void AddSprite(const Node& node, const SpriteRenderer& renderer, const glm::mat4& world) {
        if (renderer.sprite == nullptr || renderer.color.a <= 0.0f) return;
        StagePiece& piece = Add(StagePiece::Kind::Sprite, node, world);
        piece.color = renderer.color;
        piece.picture = PictureOf(renderer.sprite);
        piece.size = renderer.size;
        // See-through even at full alpha, so sprites are drawn after the solid pieces.
        piece.transparent = true;
    }

    void AddText(const Node& node, const TextMesh& text, const glm::mat4& world) {
        if (text.text.empty() || text.color.a <= 0.0f) return;
        StagePiece& piece = Add(StagePiece::Kind::Text, node, world);
        piece.color = text.color;
        piece.size = text.size;
        piece.text = text.text;
        piece.outline = text.outline;
        piece.transparent = true;
    }

    std::vector<StagePiece>& pieces_;
};

void BuildStage(const Runtime& runtime, StageLayer& stage) {
    stage.pieces.clear();
    const Camera* camera = FirstActive<Camera>(runtime);
    stage.shown = camera != nullptr && !HidesStage(runtime);
    if (!stage.shown) {
        // Reset so that two hidden frames compare equal: a camera moving behind a covering UI then
        // does not mark the stage as changed.
        stage.view = {};
        return;
    }
    stage.view = ViewOf(runtime, *camera);
    StageCollector collector(stage.pieces);
    for (const auto& scene : runtime.Scenes()) {
        for (const auto& root : scene->Roots())
            collector.Collect(*root, nullptr);
    }
    // From the back to the front by the distance of each piece's origin along the view; pieces
    // at one distance keep their tree order.
    for (StagePiece& piece : stage.pieces)
        piece.depth = (stage.view.view * glm::vec4(glm::vec3(piece.world[3]), 1.0f)).z;
    std::stable_sort(stage.pieces.begin(), stage.pieces.end(),
                     [](const StagePiece& a, const StagePiece& b) { return a.depth > b.depth; });
    // Must follow the sort and be stable, so that both groups keep their back-to-front order:
    // solid at depth 9, see-through at 7 and solid at 5 become 9, 5, 7.
    std::stable_partition(stage.pieces.begin(), stage.pieces.end(),
                          [](const StagePiece& piece) { return !piece.transparent; });
}

// Gathers one canvas's pieces in tree order; a focused element's ring goes over what it holds.
class CanvasCollector {
public:
    CanvasCollector(std::vector<UIPiece>& pieces, const std::set<const TextLabel*>& carets)
        : pieces_(pieces), carets_(carets) {}

    // The clip is passed by value, so narrowing it for a scroll view reaches its descendants but
    // not its siblings. A node that shows nothing itself is still walked into, since each child is
    // judged by its own layout and alpha.
    void Collect(const Node& node, std::optional<Rect> clip) {
        if (!node.ActiveSelf() || node.IsDestroyed()) return;
        const auto* layout = LayoutOf(node);
        const float alpha = PanelGroup::EffectiveAlpha(node);
        const bool shows = layout != nullptr && alpha > 0.0f;
        if (shows) {
            const Rect rect = layout->WorldRect();
            if (const auto* image = node.GetComponent<Image>(); image && image->enabled)
                AddImage(node, *image, rect, alpha, clip);
            if (const auto* label = node.GetComponent<TextLabel>(); label && label->enabled)
                AddLabel(node, *label, rect, alpha, clip);
        }
        // The focus ring uses the clip from above this node, so a scroll view's own rectangle does
        // not cut the ring drawn around it.
        const std::optional<Rect> own = clip;
        const auto* view = node.GetComponent<ScrollView>();
        // Only a RectLayout on the view's own node clips; one found through LayoutOf could be an
        // ancestor's. Nested views clip to the overlap of both.
        if (view && view->clip && node.GetComponent<RectLayout>()) {
            const Rect rect = node.GetComponent<RectLayout>()->WorldRect();
            clip = clip ? Intersect(*clip, rect) : rect;
        }
        for (const auto& child : node.Children())
            Collect(*child, clip);
        if (shows && HasKeyFocus(node)) {
            UIPiece& ring = Add(UIPiece::Kind::FocusRing, node, layout->WorldRect(), own);
            ring.color = {1.0f, 1.0f, 1.0f, alpha};
        }
    }

private:
    UIPiece& Add(UIPiece::Kind kind, const Node& node, const Rect& rect, const std::optional<Rect>& clip) {
        UIPiece& piece = pieces_.emplace_back();
        piece.kind = kind;
        piece.node = &node;
        piece.rect = rect;
        piece.clip = clip;
        return piece;
    }

    void AddImage(const Node& node, const Image& image, const Rect& rect, float alpha,
                  const std::optional<Rect>& clip) {
        glm::vec4 color = image.color;
        color.a *= alpha;
        if (color.a <= 0.0f) return;
        UIPiece& piece = Add(UIPiece::Kind::Image, node, rect, clip);
        piece.color = color;
        piece.cornerRadius = image.cornerRadius;
        piece.picture = PictureOf(image.sprite);
    }

    void AddLabel(const Node& node, const TextLabel& label, const Rect& rect, float alpha,
                  const std::optional<Rect>& clip) {
        glm::vec4 color = label.color;
        color.a *= alpha;
        const bool caret = carets_.contains(&label);
        // An empty label still makes a piece while its field's caret shows, or the caret would be
        // missing from an empty field.
        if (color.a <= 0.0f || (label.text.empty() && !caret)) return;
        UIPiece& piece = Add(UIPiece::Kind::Label, node, rect, clip);
        piece.color = color;
        piece.text = label.text;
        piece.fontSize = label.fontSize;
        piece.alignment = label.alignment;
        // color.a already holds the group's alpha, so the outline fades with the text: an outline
        // of 0.5 on text at 0.4 gives 0.2.
        piece.outline = {glm::vec3(label.outline), label.outline.a * color.a};
        piece.caret = caret;
    }

    std::vector<UIPiece>& pieces_;
    const std::set<const TextLabel*>& carets_;
};

// The labels of focused fields, in the phase of the blink that shows their caret.
std::set<const TextLabel*> ShownCarets(const Runtime& runtime, double realTime) {
    std::set<const TextLabel*> carets;
    // One full blink lasts 1 second and shows in its first half: a realTime of 3.2 leaves 0.2 and
    // goes on to gather the carets, while 3.7 leaves 0.7 and returns the empty set.
    if (std::fmod(realTime, 2.0 * kCaretBlinkSeconds) >= kCaretBlinkSeconds) return carets;
    for (const auto& scene : runtime.Scenes()) {
        for (const TextInputField* field : scene->FindComponents<TextInputField>()) {
            if (field->focused && field->textLabel) carets.insert(field->textLabel);
        }
    }
    return carets;
}

void BuildCanvases(const Runtime& runtime, double realTime, std::vector<CanvasLayer>& canvases) {
    const std::set<const TextLabel*> carets = ShownCarets(runtime, realTime);
    const std::vector<const Canvas*> inOrder = CanvasesInOrder(runtime);
    // Layers left from an earlier build are reused, so their fields are set again and the old
    // pieces cleared below; Build sets their changed flags afterwards.
    canvases.resize(inOrder.size());
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        CanvasLayer& layer = canvases[i];
        layer.canvas = inOrder[i];
        layer.size = inOrder[i]->size;
        layer.pieces.clear();
        CanvasCollector(layer.pieces, carets).Collect(inOrder[i]->GetNode(), std::nullopt);
    }
}

}  // namespace

glm::mat4 StageView::Projection(float aspect) const {
    return Perspective(fieldOfViewDegrees, aspect);
}

bool HidesStage(const Runtime& runtime) {
    const auto covers = [](auto&& self, const Node& node, const Rect& whole) -> bool {
        if (!node.ActiveSelf() || node.IsDestroyed()) return false;
        const auto* image = node.GetComponent<Image>();
        const auto* layout = LayoutOf(node);
        // A sprite may have see-through pixels and rounded corners leave gaps, so only a plain,
        // square image counts, and only if its alpha times the effective alpha reaches 1: 1.0 in a
        // group at 0.9 keeps the stage drawn.
        if (image && image->enabled && layout && !image->sprite && image->cornerRadius <= 0.0f &&
            image->color.a * PanelGroup::EffectiveAlpha(node) >= 1.0f) {
            const Rect rect = layout->WorldRect();
            if (rect.x <= whole.x && rect.y <= whole.y && rect.x + rect.width >= whole.x + whole.width &&
                rect.y + rect.height >= whole.y + whole.height) {
                return true;
            }
        }
        const auto* view = node.GetComponent<ScrollView>();
        // The view's own image was tested above, but what it holds is cut to the view, so its
        // children are not considered.
        if (view && view->clip) return false;
        for (const auto& child : node.Children()) {
            if (self(self, *child, whole)) return true;
        }
        return false;
    };
    for (const Canvas* canvas : CanvasesInOrder(runtime)) {
        // Each canvas is measured against its own size, since it is stretched over the whole
        // picture; one covered canvas is enough.
        if (covers(covers, canvas->GetNode(), {0.0f, 0.0f, canvas->size.x, canvas->size.y})) return true;
    }
    return false;
}

const DrawList& DrawListBuilder::Build(const Runtime& runtime, double realTime) {
    // The list made last becomes the one compared against, and the older one is overwritten.
    // Swapping avoids a copy, but a reference returned earlier names now_ and so shows the new
    // list from here on.
    std::swap(now_, last_);
    BuildStage(runtime, now_.stage);
    BuildCanvases(runtime, realTime, now_.canvases);
    now_.stage.changed = first_ || !now_.stage.SameAs(last_.stage);
    // The count catches a canvas that went away, which the loop may miss as it visits only the
    // present ones.
    bool uiChanged = first_ || now_.canvases.size() != last_.canvases.size();
    for (std::size_t i = 0; i < now_.canvases.size(); ++i) {
        CanvasLayer& layer = now_.canvases[i];
        // Layers are matched by position, and the size test guards the index. If a canvas N is put
        // before A and B, N meets A, A meets B and B has no partner, so all three count as
        // changed.
        layer.changed = first_ || i >= last_.canvases.size() || !layer.SameAs(last_.canvases[i]);
        uiChanged = uiChanged || layer.changed;
    }
    now_.uiChanged = uiChanged;
    first_ = false;
    return now_;
}

}  // namespace voxtrench::engine
