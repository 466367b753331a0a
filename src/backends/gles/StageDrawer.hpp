#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "backends/gles/DetailMask.hpp"
#include "backends/gles/GlProgram.hpp"
#include "backends/gles/TextShaper.hpp"
#include "backends/gles/TextureCache.hpp"
#include "engine/render/DrawList.hpp"

namespace voxtrench {

// Draws the stage's pieces of a frame's draw list in their order: meshes lit by the spotlight,
// pictures and texts that face the camera. Neighbours in the list that share a program and a
// picture go to the GPU in one call, so a whole cube of cells costs a few calls. Corners shared
// by a mesh's triangles are lit once, and meshes wholly out of sight are left out.
class StageDrawer {
public:
    explicit StageDrawer(TextShaper& shaper);
    ~StageDrawer();
    StageDrawer(const StageDrawer&) = delete;
    StageDrawer& operator=(const StageDrawer&) = delete;

    // Draws into the bound target of `width` by `height` pixels, marking in `mask` where it leaves
    // edges.
    void Draw(const engine::StageLayer& stage, TextureCache& textures, int width, int height, DetailMask& mask);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        glm::vec4 color;
        // For text, x is the soft edge's width and y how far the piece reaches out of the glyph.
        glm::vec3 emission;
        glm::vec3 paint;
    };
    // Solids are seen from outside only; painted planes and pictures from either side.
    enum class Kind { Solid, Painted, Picture, Flat };
    // An item's indices point into the frame's whole vertex list.
    struct Item {
        Kind kind;
        GLuint texture;
        bool transparent;
        std::size_t firstVertex;
        std::size_t vertexCount;
        std::size_t firstIndex;
        std::size_t indexCount;
    };
    // Items drawn in one call; its indices count from its first vertex.
    struct Run {
        Kind kind;
        GLuint texture;
        std::size_t firstVertex;
        std::size_t firstIndex;
        std::size_t indexCount;
    };
    struct View {
        glm::mat4 viewProjection;
        glm::mat4 view;
        glm::vec3 eye;
        float pixelsPerUnitAtOne;
    };

    void AddMesh(const engine::StagePiece& piece, const View& view, TextureCache& textures);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void AddQuad(const std::array<Vertex, 4>& corners);
    void AddSprite(const engine::StagePiece& piece, TextureCache& textures);
    void AddText(const engine::StagePiece& piece, const View& view);
    void AddItem(Kind kind, GLuint texture, bool transparent, std::size_t firstVertex, std::size_t firstIndex);
    void MarkDetail(DetailMask& mask, const View& view, int width, int height) const;
    void SetLights(const engine::StageView& stage, const View& view);
    void Submit(bool transparent);
    void DrawRun(const Run& run);

    TextShaper& shaper_;
    GlProgram lit_;
    GlProgram litPicture_;
    GlProgram flat_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint glyphTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Item> items_;
    std::vector<Vertex> sortedVertices_;
    std::vector<std::uint16_t> sortedIndices_;
    std::vector<Run> runs_;
};

}  // namespace voxtrench
