#pragma once

#include <cstdint>
#include <vector>

namespace voxtrench {

// The distance field of a coverage picture (0 outside, 255 inside, rows of `width`) at the glyph
// atlas's scale: 128 on the outline, 128 / GlyphSource::kPadding more for each pixel inward, and
// as much less outward, flat beyond the padding.
std::vector<std::uint8_t> DistanceFieldOf(const std::vector<std::uint8_t>& coverage, int width, int height);

}  // namespace voxtrench
