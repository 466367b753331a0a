#include "scene/UISpriteSheet.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace voxtrench {
namespace {

// Whether the point (0..1 across, 0..1 down) is inked.
using Shape = std::function<bool(float x, float y)>;

engine::Sprite Draw(std::string name, const Shape& shape, int width = UISpriteSheet::kSize,
                    int height = UISpriteSheet::kSize) {
    engine::Sprite sprite{std::move(name), width, height, {}};
    sprite.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool ink = shape((column + 0.5f) / width, (row + 0.5f) / height);
            const std::uint8_t alpha = ink ? 255 : 0;
            sprite.rgba.insert(sprite.rgba.end(), {255, 255, 255, alpha});
        }
    }
    return sprite;
}

bool ArrowRight(float x, float y) {
    return x >= 0.25f && x <= 0.8f && std::abs(y - 0.5f) <= 0.4f * (0.8f - x) / 0.55f;
}

// A loudspeaker: a box and a horn opening to the right.
bool Speaker(float x, float y) {
    const float dy = std::abs(y - 0.5f);
    const bool box = x >= 0.1f && x < 0.25f && dy <= 0.12f;
    const bool horn = x >= 0.25f && x <= 0.45f && dy <= 0.12f + (x - 0.25f) * 1.2f;
    return box || horn;
}

bool Waves(float x, float y) {
    const float radius = std::hypot(x - 0.45f, y - 0.5f);
    const bool right = x > 0.5f && std::abs(y - 0.5f) < (x - 0.45f);
    return right && (std::abs(radius - 0.2f) < 0.035f || std::abs(radius - 0.33f) < 0.035f);
}

bool Cross(float x, float y) {
    const bool inside = x >= 0.55f && x <= 0.9f && y >= 0.32f && y <= 0.68f;
    const float u = x - 0.725f;
    const float v = y - 0.5f;
    return inside && (std::abs(u - v) < 0.05f || std::abs(u + v) < 0.05f);
}

// A thin border, for a button that is all outline so that its caption may share its colour.
bool Frame(float x, float y) {
    constexpr float kAcross = 0.03f;
    constexpr float kDown = 0.09f;
    return x < kAcross || x > 1.0f - kAcross || y < kDown || y > 1.0f - kDown;
}

// A square's rim, as thick as a map cell's ring must be to show on any cell.
bool Ring(float x, float y) {
    constexpr float kRim = 0.14f;
    return x < kRim || x > 1.0f - kRim || y < kRim || y > 1.0f - kRim;
}

// A circle's rim, for the mark of a tap that missed.
bool RoundRing(float x, float y) {
    const float radius = std::hypot(x - 0.5f, y - 0.5f);
    return radius > 0.34f && radius < 0.48f;
}

}  // namespace

UISpriteSheet::UISpriteSheet()
    : arrowLeft(Draw("ArrowLeft", [](float x, float y) { return ArrowRight(1.0f - x, y); })),
      arrowRight(Draw("ArrowRight", ArrowRight)),
      soundOn(Draw("SoundOn", [](float x, float y) { return Speaker(x, y) || Waves(x, y); })),
      soundOff(Draw("SoundOff", [](float x, float y) { return Speaker(x, y) || Cross(x, y); })),
      frame(Draw("Frame", Frame, 3 * kSize, kSize)),
      ring(Draw("Ring", Ring)),
      roundRing(Draw("RoundRing", RoundRing)) {}

}  // namespace voxtrench
