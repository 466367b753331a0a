#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace voxtrench {

// Writes RGBA pixels (rows from the top) as a PNG file through a temporary file in the same folder
// renamed into place, so that a reader never sees half a file. False when it could not.
bool WritePngAtomically(const std::filesystem::path& path, int width, int height,
                        const std::vector<std::uint8_t>& rgba);

}  // namespace voxtrench
