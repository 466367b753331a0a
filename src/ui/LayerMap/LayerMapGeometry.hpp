#pragma once

#include <glm/vec2.hpp>

namespace voxtrench::LayerMap {

// Which way the cell axes x and z run on the flat map: a step of one cell along each, in map
// slots (column to the right, row downwards).
struct MapAxes {
    glm::ivec2 x{1, 0};
    glm::ivec2 z{0, 1};

    friend bool operator==(const MapAxes&, const MapAxes&) = default;
};

// The map's axes that best follow the cube as the screen shows it, given where a step along the
// cell axes x and z goes on the screen (y up). Of the eight ways to lay a square grid, the one whose
// directions lie closest to the screen's wins, so the map keeps its sense of left and right.
MapAxes AxesFacing(glm::vec2 screenX, glm::vec2 screenZ);

// The slot (column, row) of the layer's cell (x, z) on a map of `edge` × `edge` slots.
glm::ivec2 SlotOf(int x, int z, int edge, const MapAxes& axes);

// The cell (x, z) shown in a slot; the inverse of SlotOf.
glm::ivec2 CellOf(glm::ivec2 slot, int edge, const MapAxes& axes);

}  // namespace voxtrench::LayerMap
