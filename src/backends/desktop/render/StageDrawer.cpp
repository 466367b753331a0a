/*
 * Draws the 3D scene as seen by the first active camera. Draw walks the node trees and turns
 * meshes, sprites and text into world-space triangles in one shared vertex list, with an item for
 * each drawn component recording its vertex range, texture, depth and pass. Items are sorted far
 * to near and sent in two passes, opaque before transparent, with neighbours of the same kind and
 * texture merged into one draw call. Because vertices are already in world space, a merged run
 * needs no per-object uniforms. A GL context must be current whenever this class is used, its
 * destructor included.
 */
#include "backends/desktop/render/StageDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "backends/desktop/render/Shaders.hpp"
#include "engine/render/Renderers.hpp"

namespace voxtrench {
namespace {

// Besides clipping, this is the smallest depth AddText divides by.
constexpr float kNear = 1.0f;
constexpr float kFar = 20000.0f;
// Triangles grow with the square: 16 divisions turn one mesh triangle into 256, so a two-triangle
// picture costs 1536 vertices a frame.
constexpr int kPictureDivisions = 16;

// Scene order, then the order FindComponents gives, decides which one wins; the rest are ignored.
// Returns null when none is both enabled and on an active node.
template <class T>
T* FirstActive(const engine::Runtime& runtime) {
    for (const auto& scene : runtime.Scenes()) {
        for (T* component : scene->FindComponents<T>()) {
            if (component->enabled && component->GetNode().ActiveInHierarchy()) return component;
        }
    }
    return nullptr;
}

// The soft edge of a distance-field glyph that is `glyphPixels` screen pixels per atlas pixel.
float TextSmoothing(float glyphPixels) {
    constexpr float kFieldPerPixel = 128.0f / GlyphSource::kPadding / 255.0f;
    // The edge is a fixed width on screen, so its share of the field shrinks as glyphs grow: going
    // from 1 to 2 screen pixels per atlas pixel halves it, until the clamp stops it at 0.01. The
    // inner max keeps a vanishing glyph from dividing by zero.
    return std::clamp(0.7f * kFieldPerPixel / std::max(glyphPixels, 0.01f), 0.01f, 0.45f);
}

}  // namespace

// The attribute names are listed in the order of the location numbers DrawRun uses, such as aUv at
// 2 for lit_ and 1 for flat_. Change both together.
StageDrawer::StageDrawer(TextShaper& shaper)
    : shaper_(shaper),
      lit_(kLitVertexShader, kLitFragmentShader, {"aPosition", "aNormal", "aUv", "aColor", "aEmission"}),
      flat_(kFlatVertexShader, kFlatFragmentShader, {"aPosition", "aUv", "aColor", "aSmoothing"}) {
    glGenBuffers(1, &buffer_);
}

StageDrawer::~StageDrawer() {
    glDeleteBuffers(1, &buffer_);
}

// Returns false, with the draw count at zero and nothing drawn, when there is no active camera or
// the target has no area.
bool StageDrawer::Draw(const engine::Runtime& runtime, TextureCache& textures, int width, int height) {
    const engine::Camera* camera = FirstActive<engine::Camera>(runtime);
    drawCalls_ = 0;
    if (camera == nullptr || width <= 0 || height <= 0) return false;
    const engine::Node& eye = camera->GetNode();
    const glm::quat rotation = eye.WorldRotation();
    View view;
    view.eye = eye.WorldPosition();
    // Left-handed: a node looks along its own +Z with +Y up, so depth in view space is positive in
    // front of the camera.
    view.view = glm::lookAtLH(view.eye, view.eye + rotation * glm::vec3(0, 0, 1), rotation * glm::vec3(0, 1, 0));
    const float fov = glm::radians(camera->fieldOfViewDegrees);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    view.viewProjection = glm::perspectiveLH_NO(fov, aspect, kNear, kFar) * view.view;
    // Screen pixels covered by one world unit at distance 1. With a height of 1080 and a 90 degree
    // field of view, tan(45°) is 1 and the result is 540; at distance 10 a unit covers 54.
    view.pixelsPerUnitAtOne = static_cast<float>(height) / (2.0f * std::tan(fov * 0.5f));
    vertices_.clear();
    items_.clear();
    for (const auto& scene : runtime.Scenes()) {
        for (const auto& root : scene->Roots())
            Collect(*root, view, textures);
    }
    SetLights(runtime, *camera, view);
    glyphTexture_ = textures.Glyphs(shaper_.Atlas());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Stays bound through both passes: Submit uploads to it and DrawRun's attribute pointers refer
    // to it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Blending needs the far surfaces laid down first. The sort is stable, so items at equal depth
    // keep their order in the node tree, and with GL_LEQUAL a later coplanar one can still draw
    // over an earlier one.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    Submit(items_, false);
    glEnable(GL_BLEND);
    // Transparent items are still hidden by solid ones in front, but write no depth themselves, so
    // they cannot cut holes in each other.
    glDepthMask(GL_FALSE);
    Submit(items_, true);
    // Depth writing must be back on before the frame ends, because glClear leaves the depth buffer
    // untouched while the mask is off.
    glDepthMask(GL_TRUE);
    return true;
}

void StageDrawer::Collect(const engine::Node& node, const View& view, TextureCache& textures) {
    // An inactive node cuts off its whole subtree, so testing each node's own flag on the way down
    // is enough. A disabled component, by contrast, drops just itself.
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    for (const auto& component : node.Components()) {
        if (component->IsDestroyed() || !component->enabled) continue;
        if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
            AddMesh(*mesh, view, textures);
        } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get())) {
            AddSprite(*sprite, view, textures);
        } else if (const auto* text = dynamic_cast<const engine::TextMesh*>(component.get())) {
            AddText(*text, view);
        }
    }
    for (const auto& child : node.Children())
        Collect(*child, view, textures);
}

// Callers note vertices_.size() in `first`, append their triangles, then call this; the item owns
// all that was added since. Nothing added means no item. Depth is taken at the node's origin, so a
// large object is sorted as a single point.
void StageDrawer::AddItem(const engine::Node& node, const View& view, Kind kind, GLuint texture, bool transparent,
                          std::size_t first) {
    if (vertices_.size() == first) return;
    const float depth = (view.view * glm::vec4(node.WorldPosition(), 1.0f)).z;
    items_.push_back({depth, kind, texture, transparent, first, vertices_.size() - first});
}

void StageDrawer::AddMesh(const engine::MeshRenderer& renderer, const View& view, TextureCache& textures) {
    if (renderer.mesh == nullptr || renderer.material == nullptr) return;
    const engine::Mesh& mesh = *renderer.mesh;
    const engine::Material& material = *renderer.material;
    if (material.alpha <= 0.0f) return;
    const glm::mat4 model = renderer.GetNode().WorldMatrix();
    // The inverse transpose keeps normals perpendicular under uneven scale. Stretched by 2 along
    // x, a normal along (1, 1, 0) turns to (0.5, 1, 0), where the plain matrix would give (2, 1,
    // 0) and tilt it off the surface.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    const glm::vec4 color(material.color, material.alpha);
    const std::size_t first = vertices_.size();
    auto corner = [&](std::uint16_t index) {
        Vertex vertex;
        vertex.position = glm::vec3(model * glm::vec4(mesh.positions[index], 1.0f));
        // Normals and texture coordinates may be shorter than the positions; a missing normal
        // faces world -Z and a missing coordinate is zero.
        vertex.normal =
            index < mesh.normals.size() ? glm::normalize(normals * mesh.normals[index]) : glm::vec3(0, 0, -1);
        vertex.uv = index < mesh.uvs.size() ? mesh.uvs[index] : glm::vec2(0.0f);
        vertex.color = color;
        vertex.emission = material.emission;
        return vertex;
    };
    // A picture spans the screen: divided finely, the spotlight's cone still shows on it.
    const int divisions = material.texture ? kPictureDivisions : 1;
    // One or two leftover indices at the end are ignored, and a triangle naming a position that
    // does not exist is dropped whole, since corner reads positions unchecked.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint16_t a = mesh.indices[i];
        const std::uint16_t b = mesh.indices[i + 1];
        const std::uint16_t c = mesh.indices[i + 2];
        if (std::max({a, b, c}) >= mesh.positions.size()) continue;
        AddTriangle(corner(a), corner(b), corner(c), divisions);
    }
    // Pictures on planes are seen from either side; closed solids only from outside.
    const GLuint texture = material.texture ? textures.For(*material.texture) : textures.White();
    // The pass depends on the material's alpha alone: a picture with alpha 1 is drawn with
    // blending off, whatever alpha its texture holds.
    AddItem(renderer.GetNode(), view, material.texture ? Kind::Picture : Kind::Lit, texture, material.alpha < 1.0f,
            first);
}

// Splits a triangle into divisions² alike triangles, each wound as the whole.
void StageDrawer::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c, int divisions) {
    // The point i steps from a towards b and j steps towards c, blended by the weights w, u and v.
    // Colour and emission are copied from a, which is right as long as all three corners share
    // them, as they do in AddMesh.
    const auto at = [&](int i, int j) {
        const float u = static_cast<float>(i) / static_cast<float>(divisions);
        const float v = static_cast<float>(j) / static_cast<float>(divisions);
        const float w = 1.0f - u - v;
        Vertex vertex = a;
        vertex.position = a.position * w + b.position * u + c.position * v;
        vertex.normal = a.normal * w + b.normal * u + c.normal * v;
        vertex.uv = a.uv * w + b.uv * u + c.uv * v;
        return vertex;
    };
    for (int j = 0; j < divisions; ++j) {
        for (int i = 0; i + j < divisions; ++i) {
            vertices_.insert(vertices_.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
            // Fills the upside-down gap beside each upright triangle, except at the slanted edge,
            // where there is none. For 2 divisions that is 3 upright and 1 inverted, 4 in all.
            if (i + j + 1 < divisions)
                vertices_.insert(vertices_.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
}

void StageDrawer::AddSprite(const engine::SpriteRenderer& renderer, const View& view, TextureCache& textures) {
    if (renderer.sprite == nullptr || renderer.color.a <= 0.0f) return;
    const glm::mat4 model = renderer.GetNode().WorldMatrix();
    // Half the width and height in local units, as the quad is centred on its node. A 64 by 32
    // sprite at size 0.1 reaches 3.2 and 1.6 from the centre.
    const glm::vec2 half =
        glm::vec2(static_cast<float>(renderer.sprite->width), static_cast<float>(renderer.sprite->height)) *
        renderer.size * 0.5f;
    const std::size_t first = vertices_.size();
    auto corner = [&](float x, float y, glm::vec2 uv) {
        // Zeroing matters: the flat program reads emission.x as aSmoothing, which stays 0 for
        // sprites, while AddText sets at least 0.01.
        Vertex vertex{};
        vertex.position = glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f));
        vertex.uv = uv;
        vertex.color = renderer.color;
        vertices_.push_back(vertex);
    };
    for (const int k : {0, 1, 2, 0, 2, 3}) {
        // Texture v runs downwards, so v = 1 goes with the bottom edge.
        const glm::vec2 uv = k == 0   ? glm::vec2(0, 1)
                             : k == 1 ? glm::vec2(1, 1)
                             : k == 2 ? glm::vec2(1, 0)
                                      : glm::vec2(0, 0);
        corner(uv.x < 0.5f ? -half.x : half.x, uv.y > 0.5f ? -half.y : half.y, uv);
    }
    AddItem(renderer.GetNode(), view, Kind::Flat, textures.For(*renderer.sprite), true, first);
}

void StageDrawer::AddText(const engine::TextMesh& text, const View& view) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    const TextBlock block = shaper_.Layout(text.text, text.size, 0.0f, engine::TextAlignment::Center);
    const glm::mat4 model = text.GetNode().WorldMatrix();
    // The floor keeps text beside or behind the camera from giving a zero or negative scale.
    const float depth = std::max((view.view * glm::vec4(text.GetNode().WorldPosition(), 1.0f)).z, kNear);
    // Pixels per unit at this depth, times the text size over the atlas glyph height, times the
    // node's x scale. One value serves the whole text, measured at its node.
    const float glyphPixels =
        view.pixelsPerUnitAtOne / depth * text.size / GlyphSource::kPixelHeight * glm::length(glm::vec3(model[0]));
    const float smoothing = TextSmoothing(glyphPixels);
    const glm::vec2 centre = block.size * 0.5f;
    const std::size_t first = vertices_.size();
    for (const GlyphQuad& quad : block.quads) {
        auto corner = [&](glm::vec2 at, glm::vec2 uv) {
            Vertex vertex{};
            // Layout measures y downwards from the top, the world upwards. In a block 4 high, y =
            // 0 lands at +2 and y = 4 at -2.
            vertex.position = glm::vec3(model * glm::vec4(at.x - centre.x, centre.y - at.y, 0.0f, 1.0f));
            vertex.uv = uv;
            vertex.color = text.color;
            vertex.emission.x = smoothing;
            vertices_.push_back(vertex);
        };
        const glm::vec2 a = quad.min;
        const glm::vec2 b = quad.max;
        corner({a.x, b.y}, {quad.uvMin.x, quad.uvMax.y});
        corner({b.x, b.y}, {quad.uvMax.x, quad.uvMax.y});
        corner({b.x, a.y}, {quad.uvMax.x, quad.uvMin.y});
        corner({a.x, b.y}, {quad.uvMin.x, quad.uvMax.y});
        corner({b.x, a.y}, {quad.uvMax.x, quad.uvMin.y});
        corner({a.x, a.y}, {quad.uvMin.x, quad.uvMin.y});
    }
    // The atlas texture is bound when the run is drawn, after every glyph of the frame is in it.
    AddItem(text.GetNode(), view, Kind::Flat, 0, true, first);
}

// Uniforms stay with their program, so setting them once here serves both passes. Without an
// active spotlight the light is black and camera.ambient is still passed on.
void StageDrawer::SetLights(const engine::Runtime& runtime, const engine::Camera& camera, const View& view) {
    const engine::SpotLight* light = FirstActive<engine::SpotLight>(runtime);
    const glm::vec3 position = light ? light->GetNode().WorldPosition() : view.eye;
    const glm::vec3 direction = light ? light->GetNode().WorldRotation() * glm::vec3(0, 0, 1) : glm::vec3(0, 0, 1);
    const glm::vec3 color = light ? light->color * light->intensity : glm::vec3(0.0f);
    // coneDegrees is the full angle, so 60 degrees gives cos(30°), about 0.866.
    const float cone = light ? std::cos(glm::radians(light->coneDegrees * 0.5f)) : 1.0f;
    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(lit_.Uniform("uCameraPosition"), 1, &view.eye[0]);
    glUniform1f(lit_.Uniform("uAmbient"), camera.ambient);
    glUniform1i(lit_.Uniform("uTexture"), 0);
    glUniform3fv(lit_.Uniform("uLightPosition"), 1, &position[0]);
    glUniform3fv(lit_.Uniform("uLightDirection"), 1, &direction[0]);
    glUniform3fv(lit_.Uniform("uLightColor"), 1, &color[0]);
    glUniform1f(lit_.Uniform("uConeCos"), cone);
    flat_.Use();
    glUniformMatrix4fv(flat_.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform1i(flat_.Uniform("uTexture"), 0);
}

// Gathers the chosen items' vertices in drawing order and sends each run of alike items at once.
void StageDrawer::Submit(const std::vector<Item>& items, bool transparent) {
    sorted_.clear();
    struct Run {
        Kind kind;
        GLuint texture;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Run> runs;
    for (const Item& item : items) {
        if (item.transparent != transparent) continue;
        // Merging stops at the first difference, because reordering would break the depth sort:
        // textures A, A, B, A make three runs.
        if (runs.empty() || runs.back().kind != item.kind || runs.back().texture != item.texture) {
            runs.push_back({item.kind, item.texture, sorted_.size(), 0});
        }
        sorted_.insert(sorted_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(item.first),
                       vertices_.begin() + static_cast<std::ptrdiff_t>(item.first + item.count));
        runs.back().count += item.count;
    }
    if (sorted_.empty()) return;
    // Each pass replaces the buffer's contents; GL still completes the earlier pass's draws with
    // the data they were issued with.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted_.size() * sizeof(Vertex)), sorted_.data(),
                 GL_STREAM_DRAW);
    for (const Run& run : runs)
        DrawRun(run.kind, run.texture, run.first, run.count);
}

void StageDrawer::DrawRun(Kind kind, GLuint texture, std::size_t first, std::size_t count) {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Pointers are set again for each run because the two programs give the same location
    // different fields: location 1 is the normal in one and the texture coordinate in the other.
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    glActiveTexture(GL_TEXTURE0);
    if (kind != Kind::Flat) {
        lit_.Use();
        kind == Kind::Lit ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        attribute(0, 3, offsetof(Vertex, position));
        attribute(1, 3, offsetof(Vertex, normal));
        attribute(2, 2, offsetof(Vertex, uv));
        attribute(3, 4, offsetof(Vertex, color));
        attribute(4, 3, offsetof(Vertex, emission));
    } else {
        flat_.Use();
        glDisable(GL_CULL_FACE);
        attribute(0, 3, offsetof(Vertex, position));
        attribute(1, 2, offsetof(Vertex, uv));
        attribute(2, 4, offsetof(Vertex, color));
        attribute(3, 1, offsetof(Vertex, emission));
        // A lit run leaves location 4 enabled, and the flat program has just four attributes.
        glDisableVertexAttribArray(4);
    }
    // Texture 0 marks text, which AddText queued before the glyph texture was fetched.
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : glyphTexture_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++drawCalls_;
}

}  // namespace voxtrench
