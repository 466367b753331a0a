#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace voxtrench {

// Which tiles of the lowered-resolution picture hold edges: the stage's solids, pictures and
// texts, the outlines of its painted planes and the UI's pieces. The stretch over the window blends
// four texels there; everywhere else the picture is smooth, so the nearest texel looks the same
// and costs no more than a copy.
class DetailMask {
public:
    // Begins a picture of `width` by `height` pixels with nothing marked.
    void Reset(int width, int height);
    // Marks what the rectangle from `low` to `high` (picture pixels from the bottom left) touches,
    // with the texel beyond each side that a blend reaches.
    void Mark(glm::vec2 low, glm::vec2 high);
    // Marks the rectangle's sides only, for a plain fill that is smooth inside.
    void MarkOutline(glm::vec2 low, glm::vec2 high);
    void MarkAll();
    // Two triangles per run of tiles in a row, in picture pixels: those marked, and the others.
    void Cover(std::vector<glm::vec2>& detailed, std::vector<glm::vec2>& smooth) const;

private:
    static constexpr int kTile = 8;

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<unsigned char> marked_;
};

}  // namespace voxtrench
