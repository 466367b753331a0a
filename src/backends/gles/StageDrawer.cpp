/*
 * Turns a stage layer's meshes, sprites and texts into world-space triangles and draws them with
 * OpenGL ES in two passes, opaque before transparent. Draw empties the frame's shared vertex,
 * index and item lists, the Add methods append geometry and record it as items, and MarkDetail
 * reads those items to report their bounds on screen. Submit then gathers one pass's items into
 * the sorted lists, joins neighbours into runs and uploads them, and DrawRun issues the calls.
 * Uniforms, buffer bindings and the glyph texture must be in place before the first Submit. The GL
 * context must be current from construction to destruction.
 */
#include "backends/gles/StageDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/gles/Shaders.hpp"
#include "engine/render/CameraView.hpp"

namespace voxtrench {
namespace {

constexpr int kPictureDivisions = 16;
// The corners of a triangle divided kPictureDivisions times along each side.
constexpr std::size_t kDividedCorners = (kPictureDivisions + 1) * (kPictureDivisions + 2) / 2;
// What 16-bit indices reach, the most a call may draw from.
constexpr std::size_t kMostCorners = 65536;

// The soft edge of a distance-field glyph that is `glyphPixels` screen pixels per atlas pixel.
float TextSmoothing(float glyphPixels) {
    // How much the distance field changes over one atlas pixel, on the 0 to 1 scale the shader
    // reads.
    constexpr float kFieldPerPixel = 128.0f / GlyphSource::kPadding / 255.0f;
    // Small glyphs get a wide edge and large ones a narrow edge, about a screen pixel either way.
    // The lower bound stays above 0 because the flat shader takes 0 to mean a picture; the upper
    // one stays below 0.5 so that an unrimmed glyph's ramp starts above an empty field.
    return std::clamp(0.7f * kFieldPerPixel / std::max(glyphPixels, 0.01f), 0.01f, 0.45f);
}

// Whether every corner lies beyond the same side of the view, so nothing between them shows.
bool OutOfSight(const std::vector<glm::vec3>& positions, const glm::mat4& modelViewProjection) {
    // One bit for each side of the clip volume, and a bit survives only while every corner so far
    // is beyond that side. Corners with 0x01 and 0x09 leave 0x01, so the mesh is skipped; 0x01 and
    // 0x02 leave 0, so it is kept, since it may cross the view.
    unsigned beyondAll = 0x3F;
    for (const glm::vec3& position : positions) {
        const glm::vec4 clip = modelViewProjection * glm::vec4(position, 1.0f);
        const unsigned beyond = (clip.x < -clip.w ? 0x01u : 0u) | (clip.x > clip.w ? 0x02u : 0u) |
                                (clip.y < -clip.w ? 0x04u : 0u) | (clip.y > clip.w ? 0x08u : 0u) |
                                (clip.z < -clip.w ? 0x10u : 0u) | (clip.z > clip.w ? 0x20u : 0u);
        beyondAll &= beyond;
        if (beyondAll == 0) return false;
    }
    // With no corners the bits were never tested, so an empty mesh is not reported as out of
    // sight; it ends up without indices and AddItem drops it.
    return !positions.empty();
}

}  // namespace

// DrawRun addresses the attributes by number in the order of these lists, so a change to a list
// must be matched there.
StageDrawer::StageDrawer(TextShaper& shaper)
    : shaper_(shaper),
      lit_(kLitVertexShader, kLitFragmentShader, {"aPosition", "aNormal", "aUv", "aColor", "aEmission", "aPaint"}),
      litPicture_(kLitVertexShader, kLitFragmentShader,
                  {"aPosition", "aNormal", "aUv", "aColor", "aEmission", "aPaint"}, "#define PICTURE\n"),
      flat_(kFlatVertexShader, kFlatFragmentShader, {"aPosition", "aUv", "aColor", "aGlyph"}) {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
}

StageDrawer::~StageDrawer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void StageDrawer::Draw(const engine::StageLayer& stage, TextureCache& textures, int width, int height,
                       DetailMask& mask) {
    // A height of zero would also divide by zero in the aspect below.
    if (!stage.shown || width <= 0 || height <= 0) return;
    View view;
    view.eye = stage.view.eye;
    view.view = stage.view.view;
    const float fov = glm::radians(stage.view.fieldOfViewDegrees);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    view.viewProjection = stage.view.Projection(aspect) * view.view;
    // Screen pixels covered by one world unit at depth 1, which AddText divides by the depth. A
    // height of 720 and a field of view of 90 degrees give 720 / (2 * 1) = 360.
    view.pixelsPerUnitAtOne = static_cast<float>(height) / (2.0f * std::tan(fov * 0.5f));
    vertices_.clear();
    indices_.clear();
    items_.clear();
    for (const engine::StagePiece& piece : stage.pieces) {
        switch (piece.kind) {
            case engine::StagePiece::Kind::Mesh:
                AddMesh(piece, view, textures);
                break;
            case engine::StagePiece::Kind::Sprite:
                AddSprite(piece, textures);
                break;
            case engine::StagePiece::Kind::Text:
                AddText(piece, view);
                break;
        }
    }
    MarkDetail(mask, view, width, height);
    SetLights(stage.view, view);
    // Laying out the texts above may have put new glyphs in the atlas, so its texture is fetched
    // only now.
    glyphTexture_ = textures.Glyphs(shaper_.Atlas());
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two pieces in the same plane the later one in the list shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    Submit(false);
    glEnable(GL_BLEND);
    // Transparent pieces are tested against the opaque depth but leave none of their own, so they
    // cannot hide each other. They blend in list order, as nothing here sorts them by distance.
    glDepthMask(GL_FALSE);
    Submit(true);
    // glClear obeys the depth mask, so leaving it off would keep a later clear from resetting the
    // depth buffer.
    glDepthMask(GL_TRUE);
    // Only the lit programs read the paint; the UI's buffers have none.
    glDisableVertexAttribArray(5);
}

// Call after the geometry is appended, with the list sizes from before it: the counts are the
// growth since then. An item without indices is not recorded, and its vertices simply go undrawn.
void StageDrawer::AddItem(Kind kind, GLuint texture, bool transparent, std::size_t firstVertex,
                          std::size_t firstIndex) {
    if (indices_.size() == firstIndex) return;
    items_.push_back({kind, texture, transparent, firstVertex, vertices_.size() - firstVertex, firstIndex,
                      indices_.size() - firstIndex});
}

void StageDrawer::AddMesh(const engine::StagePiece& piece, const View& view, TextureCache& textures) {
    const engine::Mesh& mesh = *piece.mesh;
    const glm::mat4& model = piece.world;
    if (OutOfSight(mesh.positions, view.viewProjection * model)) return;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; the
    // model matrix must be invertible.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    const glm::vec4 color = piece.color;
    const std::size_t firstVertex = vertices_.size();
    const std::size_t firstIndex = indices_.size();
    auto corner = [&](std::size_t index) {
        Vertex vertex;
        vertex.position = glm::vec3(model * glm::vec4(mesh.positions[index], 1.0f));
        // Missing mesh data gets a default: a normal along -z, which the shader turns towards the
        // eye, a zero uv, and white paint that leaves the light unchanged.
        vertex.normal =
            index < mesh.normals.size() ? glm::normalize(normals * mesh.normals[index]) : glm::vec3(0, 0, -1);
        vertex.uv = index < mesh.uvs.size() ? mesh.uvs[index] : glm::vec2(0.0f);
        vertex.color = color;
        vertex.emission = piece.emission;
        vertex.paint = index < mesh.colors.size() ? mesh.colors[index] : glm::vec3(1.0f);
        return vertex;
    };
    // A triangle naming a corner the mesh does not have is left out rather than read past the end
    // of its positions.
    const auto whole = [&](std::size_t i) {
        return std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}) < mesh.positions.size();
    };
    // A picture spans the screen: divided finely, the spotlight's cone still shows on it.
    const engine::Sprite* texture = piece.picture.sprite;
    const bool picture = texture || !mesh.colors.empty();
    // A mesh whose divided form would outgrow 16-bit indices is drawn undivided. At 17 * 18 / 2 =
    // 153 corners a triangle, 428 triangles make 65484 and are divided; 429 make 65637 and are
    // not.
    const bool divided = picture && mesh.indices.size() / 3 * kDividedCorners <= kMostCorners;
    if (divided) {
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            if (whole(i))
                AddTriangle(corner(mesh.indices[i]), corner(mesh.indices[i + 1]), corner(mesh.indices[i + 2]));
        }
    } else {
        for (std::size_t index = 0; index < std::min(mesh.positions.size(), kMostCorners); ++index)
            vertices_.push_back(corner(index));
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            if (whole(i)) {
                for (std::size_t k = i; k < i + 3; ++k)
                    indices_.push_back(static_cast<std::uint32_t>(firstVertex + mesh.indices[k]));
            }
        }
    }
    // A sprite takes precedence over painted corners, whose paint then still tints it. Kinds
    // without a sprite carry texture 0, so neighbours of one kind can share a run.
    const Kind kind = texture ? Kind::Picture : (picture ? Kind::Painted : Kind::Solid);
    AddItem(kind, texture ? textures.For(*texture) : 0, piece.transparent, firstVertex, firstIndex);
}

// Splits a triangle into kPictureDivisions² alike triangles, each wound as the whole, that share
// their corners.
void StageDrawer::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    // The corners must not refer into vertices_, which may move as it grows. Colour and emission
    // are taken from the first corner, since AddMesh gives a piece's corners the same ones; the
    // blended normals are normalised again in the shader.
    constexpr int kSteps = kPictureDivisions;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (int j = 0; j <= kSteps; ++j) {
        for (int i = 0; i + j <= kSteps; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(kSteps);
            const float v = static_cast<float>(j) / static_cast<float>(kSteps);
            const float w = 1.0f - u - v;
            Vertex vertex = a;
            vertex.position = a.position * w + b.position * u + c.position * v;
            vertex.normal = a.normal * w + b.normal * u + c.normal * v;
            vertex.uv = a.uv * w + b.uv * u + c.uv * v;
            vertex.paint = a.paint * w + b.paint * u + c.paint * v;
            vertices_.push_back(vertex);
        }
    }
    // Row j starts after the rows below it, each one corner shorter than the last.
    const auto at = [&](int i, int j) {
        // With 16 steps, row 0 starts at 0, row 1 at 17 and row 2 at 2 * 17 - 1 = 33.
        return first + static_cast<std::uint32_t>(j * (kSteps + 1) - j * (j - 1) / 2 + i);
    };
    for (int j = 0; j < kSteps; ++j) {
        for (int i = 0; i + j < kSteps; ++i) {
            indices_.insert(indices_.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
            // The inverted triangle that fills the gap beside each upright one; the last upright
            // of a row has none, as its far corner would lie outside. That makes 136 upright and
            // 120 inverted, 256 in all.
            if (i + j + 1 < kSteps) indices_.insert(indices_.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
}

// Two triangles, 0 1 2 and 0 2 3.
void StageDrawer::AddQuad(const std::array<Vertex, 4>& corners) {
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(first + k);
}

void StageDrawer::AddSprite(const engine::StagePiece& piece, TextureCache& textures) {
    const engine::Sprite& sprite = *piece.picture.sprite;
    const glm::mat4& model = piece.world;
    // The piece's size is units per sprite pixel: 200 by 100 pixels at 0.01 give half sizes of 1
    // and 0.5.
    const glm::vec2 half =
        glm::vec2(static_cast<float>(sprite.width), static_cast<float>(sprite.height)) * piece.size * 0.5f;
    const std::size_t firstVertex = vertices_.size();
    const std::size_t firstIndex = indices_.size();
    auto corner = [&](float x, float y, glm::vec2 uv) {
        // The zeroed emission matters: the flat shader reads it as aGlyph, and 0 there selects the
        // picture branch.
        Vertex vertex{};
        vertex.position = glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f));
        vertex.uv = uv;
        vertex.color = piece.color;
        return vertex;
    };
    // The bottom corners take v = 1, so the image's first row ends up at the top.
    AddQuad({corner(-half.x, -half.y, {0, 1}), corner(half.x, -half.y, {1, 1}), corner(half.x, half.y, {1, 0}),
             corner(-half.x, half.y, {0, 0})});
    AddItem(Kind::Flat, textures.For(sprite), piece.transparent, firstVertex, firstIndex);
}

void StageDrawer::AddText(const engine::StagePiece& piece, const View& view) {
    const glm::mat4& model = piece.world;
    // A width limit of 0 turns wrapping off, so lines break only at newlines and the block is as
    // wide as its widest line.
    const TextBlock block = shaper_.Layout(piece.text, piece.size, 0.0f, engine::TextAlignment::Center);
    const float depth = std::max(piece.depth, engine::kCameraNear);
    // Pixels per unit at the text's depth, times the units one atlas pixel spans, times the
    // model's scale along x. With 360 pixels at depth 1, a depth of 4 and 0.01 units, that is 360
    // / 4 * 0.01 = 0.9.
    const float glyphPixels =
        view.pixelsPerUnitAtOne / depth * piece.size / GlyphSource::kPixelHeight * glm::length(glm::vec3(model[0]));
    const float smoothing = TextSmoothing(glyphPixels);
    const glm::vec2 centre = block.size * 0.5f;
    const std::size_t firstVertex = vertices_.size();
    const std::size_t firstIndex = indices_.size();
    // The rim goes first, so that the glyphs cover its inner half.
    auto glyphs = [&](glm::vec4 color, float reach) {
        for (const GlyphQuad& quad : block.quads) {
            // An emoji is a picture: no rim, and only the text's opacity.
            if (quad.coloured && reach > 0.0f) continue;
            auto corner = [&](glm::vec2 at, glm::vec2 uv) {
                Vertex vertex{};
                // Layout counts y downwards from the top left; this flips it and puts the block's
                // middle at the model's origin. In a 200 by 40 block, (0, 0) becomes (-100, 20).
                vertex.position = glm::vec3(model * glm::vec4(at.x - centre.x, centre.y - at.y, 0.0f, 1.0f));
                vertex.uv = uv;
                vertex.color = quad.coloured ? glm::vec4(1.0f, 1.0f, 1.0f, color.a) : color;
                vertex.emission = quad.coloured ? glm::vec3(0.0f) : glm::vec3(smoothing, reach, 0.0f);
                return vertex;
            };
            const glm::vec2 a = quad.min;
            const glm::vec2 b = quad.max;
            AddQuad({corner({a.x, b.y}, {quad.uvMin.x, quad.uvMax.y}), corner({b.x, b.y}, {quad.uvMax.x, quad.uvMax.y}),
                     corner({b.x, a.y}, {quad.uvMax.x, quad.uvMin.y}),
                     corner({a.x, a.y}, {quad.uvMin.x, quad.uvMin.y})});
        }
    };
    // All rims of the text precede its first glyph, so no rim covers a neighbouring letter.
    // Multiplying the opacities lets the rim fade with the text.
    if (piece.outline.a > 0.0f)
        glyphs({glm::vec3(piece.outline), piece.outline.a * piece.color.a}, GlyphSource::kOutlineReach);
    glyphs(piece.color, 0.0f);
    // The atlas texture is bound when the run is drawn, after every glyph of the frame is in it.
    AddItem(Kind::Flat, 0, piece.transparent, firstVertex, firstIndex);
}

// Each item's corners on screen bound what it covers. A painted plane is smooth but for its sides,
// where it meets what lies beside or behind it.
void StageDrawer::MarkDetail(DetailMask& mask, const View& view, int width, int height) const {
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    for (const Item& item : items_) {
        glm::vec2 low(std::numeric_limits<float>::max());
        glm::vec2 high(std::numeric_limits<float>::lowest());
        bool behind = false;
        for (std::size_t i = item.firstVertex; i < item.firstVertex + item.vertexCount && !behind; ++i) {
            const glm::vec4 clip = view.viewProjection * glm::vec4(vertices_[i].position, 1.0f);
            // Near or behind the eye the division by w blows up or mirrors the point, so no bounds
            // can be trusted and the whole mask is marked.
            behind = clip.w <= engine::kCameraNear * 0.5f;
            // From -1..1 to pixels: 0.5 across a width of 800 becomes 0.75 * 800 = 600. The box is
            // not clipped here and may reach past the target.
            const glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        if (behind) {
            mask.MarkAll();
        } else if (item.kind == Kind::Painted) {
            mask.MarkOutline(low, high);
        } else {
            mask.Mark(low, high);
        }
    }
}

void StageDrawer::SetLights(const engine::StageView& stage, const View& view) {
    for (GlProgram* program : {&lit_, &litPicture_}) {
        // glUniform writes to the program in use, so Use comes first; the values then stay with
        // that program for both passes.
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
        glUniform3fv(program->Uniform("uCameraPosition"), 1, &view.eye[0]);
        glUniform1f(program->Uniform("uAmbient"), stage.ambient);
        glUniform1i(program->Uniform("uTexture"), 0);
        glUniform3fv(program->Uniform("uLightPosition"), 1, &stage.lightPosition[0]);
        glUniform3fv(program->Uniform("uLightDirection"), 1, &stage.lightDirection[0]);
        glUniform3fv(program->Uniform("uLightColor"), 1, &stage.lightColor[0]);
        glUniform1f(program->Uniform("uConeCos"), stage.lightConeCos);
    }
    flat_.Use();
    glUniformMatrix4fv(flat_.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform1i(flat_.Uniform("uTexture"), 0);
}

// Gathers the chosen items' vertices and indices in drawing order and sends each run of alike
// items at once.
void StageDrawer::Submit(bool transparent) {
    sortedVertices_.clear();
    sortedIndices_.clear();
    runs_.clear();
    for (const Item& item : items_) {
        if (item.transparent != transparent) continue;
        // Only the last run is considered, which keeps the drawing order. Items of the other pass
        // are skipped before this, so two solids with a transparent text between them still join.
        const bool alike = !runs_.empty() && runs_.back().kind == item.kind && runs_.back().texture == item.texture &&
                           sortedVertices_.size() - runs_.back().firstVertex + item.vertexCount <= kMostCorners;
        if (!alike) runs_.push_back({item.kind, item.texture, sortedVertices_.size(), sortedIndices_.size(), 0});
        // Moves indices from the frame's list to the run's own corners: index 503 of an item
        // starting at 500, in a run already holding 24 corners, becomes 503 - 500 + 24 = 27.
        const std::size_t shift = sortedVertices_.size() - runs_.back().firstVertex;
        for (std::size_t i = item.firstIndex; i < item.firstIndex + item.indexCount; ++i)
            sortedIndices_.push_back(static_cast<std::uint16_t>(indices_[i] - item.firstVertex + shift));
        sortedVertices_.insert(sortedVertices_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(item.firstVertex),
                               vertices_.begin() + static_cast<std::ptrdiff_t>(item.firstVertex + item.vertexCount));
        runs_.back().indexCount += item.indexCount;
    }
    if (runs_.empty()) return;
    // Replaces the contents of the buffers Draw bound, with all runs of the pass at once, so it
    // must precede the draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sortedVertices_.size() * sizeof(Vertex)),
                 sortedVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sortedIndices_.size() * sizeof(std::uint16_t)),
                 sortedIndices_.data(), GL_STREAM_DRAW);
    for (const Run& run : runs_)
        DrawRun(run);
}

void StageDrawer::DrawRun(const Run& run) {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Without a base vertex in OpenGL ES 2.0, the attributes start at the run's first vertex.
    const std::size_t base = run.firstVertex * sizeof(Vertex);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
    };
    glActiveTexture(GL_TEXTURE0);
    if (run.kind != Kind::Flat) {
        (run.kind == Kind::Picture ? litPicture_ : lit_).Use();
        // Culling relies on a solid's triangles winding counter-clockwise seen from outside.
        run.kind == Kind::Solid ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        attribute(0, 3, offsetof(Vertex, position));
        attribute(1, 3, offsetof(Vertex, normal));
        attribute(2, 2, offsetof(Vertex, uv));
        attribute(3, 4, offsetof(Vertex, color));
        attribute(4, 3, offsetof(Vertex, emission));
        attribute(5, 3, offsetof(Vertex, paint));
        if (run.kind == Kind::Picture) glBindTexture(GL_TEXTURE_2D, run.texture);
    } else {
        flat_.Use();
        glDisable(GL_CULL_FACE);
        // The flat program numbers its attributes differently, with uv at 1 where the lit ones
        // have the normal, so the pointers are set anew for each run.
        attribute(0, 3, offsetof(Vertex, position));
        attribute(1, 2, offsetof(Vertex, uv));
        attribute(2, 4, offsetof(Vertex, color));
        attribute(3, 2, offsetof(Vertex, emission));
        // The flat program has four attributes; these two arrays may still be on from a lit run.
        glDisableVertexAttribArray(4);
        glDisableVertexAttribArray(5);
        // Texture 0 marks text, which reads the glyph atlas.
        glBindTexture(GL_TEXTURE_2D, run.texture != 0 ? run.texture : glyphTexture_);
    }
    // With an index buffer bound, the last argument is a byte offset: first index 36 means byte
    // 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(run.firstIndex * sizeof(std::uint16_t)));
}

}  // namespace voxtrench
