#pragma once

#include <string>

#include "engine/render/Mesh.hpp"

namespace voxtrench::engine {

// Every triangle is wound so that (b - a) x (c - a) points out of the surface.

// A cube one unit on each side, centred on the origin, with a flat normal per face.
Mesh MakeBox(std::string name);
// A ball one unit across, centred on the origin: `rings` bands from pole to pole, `segments`
// around the equator.
Mesh MakeBall(std::string name, int rings, int segments);
// A square `size` units on each side in the X-Z plane, facing +Y, its picture upright when +Z is
// up: uv (0, 0) at (-x, +z).
Mesh MakePlane(std::string name, float size);

}  // namespace voxtrench::engine
