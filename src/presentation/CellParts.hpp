#pragma once

namespace voxtrench {

// The names of a cell's two solids: the builder gives them, and the painting of the cells and the
// ray of a touch find them by these.
inline constexpr const char* kCellCubeName = "Cube";
inline constexpr const char* kCellSphereName = "Sphere";

}  // namespace voxtrench
