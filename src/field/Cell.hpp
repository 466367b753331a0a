#pragma once

#include <cstdint>
#include <cstdlib>

namespace voxtrench {

// A cell of the cube; each coordinate runs from 0 to the edge - 1.
struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

// Steps along the axes between two cells. The first dig keeps its neighbourhood (distance 1) free of
// mines, and the cell painter shades by the same measure.
inline std::int32_t Distance(const Cell& a, const Cell& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

}  // namespace voxtrench
