#include "backends/browser/CoverageDistanceField.hpp"

#include <algorithm>
#include <cmath>

#include "backends/gles/GlyphSource.hpp"

namespace voxtrench {

// Each pixel looks for the nearest pixel on the other side of the outline within the padding.
std::vector<std::uint8_t> DistanceFieldOf(const std::vector<std::uint8_t>& coverage, int width, int height) {
    constexpr int kReach = GlyphSource::kPadding;
    constexpr float kPerPixel = 128.0f / GlyphSource::kPadding;
    const auto inside = [&](int x, int y) { return coverage[static_cast<std::size_t>(y) * width + x] >= 128; };
    const auto nearestAcross = [&](int x, int y) {
        const bool in = inside(x, y);
        float nearest = static_cast<float>(kReach) + 1.0f;
        for (int dy = -kReach; dy <= kReach; ++dy) {
            const int sy = y + dy;
            if (sy < 0 || sy >= height) continue;
            for (int dx = -kReach; dx <= kReach; ++dx) {
                const int sx = x + dx;
                if (sx < 0 || sx >= width || inside(sx, sy) == in) continue;
                nearest = std::min(nearest, std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            }
        }
        return nearest;
    };
    std::vector<std::uint8_t> field(coverage.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float own = static_cast<float>(coverage[static_cast<std::size_t>(y) * width + x]) / 255.0f;
            // A partly covered pixel has the outline within it, where its coverage puts it; any
            // other is half a pixel further from the outline than from the nearest pixel across it.
            float distance = own - 0.5f;
            if (own == 0.0f || own == 1.0f) distance = (own == 1.0f ? 1.0f : -1.0f) * (nearestAcross(x, y) - 0.5f);
            field[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(std::clamp(128.0f + distance * kPerPixel, 0.0f, 255.0f));
        }
    }
    return field;
}

}  // namespace voxtrench
