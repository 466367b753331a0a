#include "scene/StageSprites.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/Shapes.hpp"

namespace voxtrench {
namespace {

using Rgba = glm::vec4;

// A transparent picture of the given size to paint into, pixel by pixel.
class Painter {
public:
    Painter(const char* name, int width, int height) {
        sprite_.name = name;
        sprite_.width = width;
        sprite_.height = height;
        sprite_.rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
    }

    void Put(int x, int y, const Rgba& color) {
        if (x < 0 || y < 0 || x >= sprite_.width || y >= sprite_.height) return;
        const auto at = static_cast<std::size_t>((y * sprite_.width + x) * 4);
        for (int channel = 0; channel < 4; ++channel) {
            const float value = std::clamp(color[channel], 0.0f, 1.0f);
            sprite_.rgba[at + static_cast<std::size_t>(channel)] =
                static_cast<std::uint8_t>(std::lround(value * 255.0f));
        }
    }

    // Paints every pixel for which `colorAt` gives a colour with some opacity.
    template <class ColorAt>
    void Fill(ColorAt&& colorAt) {
        for (int y = 0; y < sprite_.height; ++y) {
            for (int x = 0; x < sprite_.width; ++x) {
                const Rgba color = colorAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (color.a > 0.0f) Put(x, y, color);
            }
        }
    }

    engine::Sprite Take() { return std::move(sprite_); }

private:
    engine::Sprite sprite_;
};

constexpr int kIconSize = 32;

float Distance(float x, float y, float cx, float cy) {
    return std::hypot(x - cx, y - cy);
}

}  // namespace

engine::Sprite MakeFlagSprite() {
    Painter painter("Flag", kIconSize, kIconSize);
    const Rgba pole(0.25f, 0.25f, 0.28f, 1.0f);
    const Rgba cloth(0.84f, 0.37f, 0.0f, 1.0f);
    painter.Fill([&](float x, float y) {
        if (x >= 8.0f && x < 10.0f && y >= 4.0f && y < 29.0f) return pole;
        // A pennant from the top of the pole, narrowing to its tip.
        const float along = (x - 10.0f) / 16.0f;
        if (along >= 0.0f && along <= 1.0f && std::abs(y - 11.0f) <= 7.0f * (1.0f - along)) return cloth;
        if (y >= 27.0f && y < 29.0f && x >= 4.0f && x < 15.0f) return pole;
        return Rgba(0.0f);
    });
    return painter.Take();
}

engine::Sprite MakeBombSprite() {
    Painter painter("Bomb", kIconSize, kIconSize);
    const Rgba shell(0.08f, 0.08f, 0.1f, 1.0f);
    const Rgba shine(0.55f, 0.58f, 0.65f, 1.0f);
    const Rgba fuse(0.6f, 0.45f, 0.25f, 1.0f);
    const Rgba spark(0.94f, 0.89f, 0.26f, 1.0f);
    painter.Fill([&](float x, float y) {
        if (Distance(x, y, 12.5f, 12.5f) < 2.0f) return shine;
        if (Distance(x, y, 15.0f, 18.0f) < 10.0f) return shell;
        if (Distance(x, y, 25.0f, 5.0f) < 2.5f) return spark;
        // The fuse: a short slanted line from the shell up to the spark.
        if (x >= 19.0f && x <= 24.0f && std::abs((y - 10.0f) + (x - 19.0f)) < 1.0f) return fuse;
        return Rgba(0.0f);
    });
    return painter.Take();
}

engine::Sprite MakeCrossSprite() {
    Painter painter("Cross", kIconSize, kIconSize);
    const Rgba edge(0.1f, 0.0f, 0.0f, 1.0f);
    const Rgba stroke(0.95f, 0.1f, 0.1f, 1.0f);
    // Two diagonals with a dark rim, so that the cross reads on light and dark blocks alike.
    painter.Fill([&](float x, float y) {
        const float across = std::min(std::abs(x - y), std::abs(x + y - kIconSize)) / std::sqrt(2.0f);
        const bool inside = x > 3.0f && x < kIconSize - 3.0f && y > 3.0f && y < kIconSize - 3.0f;
        if (!inside || across > 3.2f) return Rgba(0.0f);
        return across > 2.0f ? edge : stroke;
    });
    return painter.Take();
}

engine::Mesh MakeBackgroundPlane(const char* name, float size, const glm::vec3& top, const glm::vec3& bottom) {
    engine::Mesh plane = engine::MakePlane(name, size);
    for (const glm::vec2& uv : plane.uvs)
        plane.colors.push_back(glm::mix(top, bottom, uv.y));
    return plane;
}

engine::Sprite MakeShutterSprite() {
    constexpr int kSize = 64;
    Painter painter("Shutter", kSize, kSize);
    const Rgba slat(0.32f, 0.34f, 0.38f, 1.0f);
    const Rgba seam(0.16f, 0.17f, 0.2f, 1.0f);
    const Rgba edge(0.94f, 0.89f, 0.26f, 1.0f);
    painter.Fill([&](float /*x*/, float y) {
        // A warning stripe along the bottom edge, the one that leads as the shutter falls.
        if (y >= kSize - 4) return edge;
        return static_cast<int>(y) % 8 == 7 ? seam : slat;
    });
    return painter.Take();
}

}  // namespace voxtrench
