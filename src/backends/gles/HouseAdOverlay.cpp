/*
 * Draws the advertisement banner, the interstitial card and the short notice over the game, and
 * decides which presses they swallow. Draw and Press take their rectangles from the same helpers,
 * so a press lands on what is seen as long as both get the same canvas size. The advertisement
 * service holds what is showing, and Press only asks it to change, so the next Draw shows the
 * result.
 */
#include "backends/gles/HouseAdOverlay.hpp"

namespace voxtrench {
namespace {

constexpr glm::vec4 kBannerColor{0.98f, 0.85f, 0.35f, 0.97f};
constexpr glm::vec4 kInk{0.13f, 0.12f, 0.2f, 1.0f};
constexpr glm::vec4 kCardColor{0.16f, 0.2f, 0.32f, 1.0f};
constexpr glm::vec4 kLight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.65f};
constexpr glm::vec4 kNoticeColor{0.1f, 0.12f, 0.18f, 0.92f};

}  // namespace

// The banner's size comes in screen pixels and is scaled to canvas units: on a 540 pixel wide
// screen with a 1080 unit canvas the scale is 2, so a 320 by 50 banner becomes 640 by 100 at x
// 220.
std::optional<engine::Rect> HouseAdOverlay::BannerRect(glm::vec2 canvasSize) const {
    const auto banner = ads_.DisplayedBanner();
    if (!banner) return std::nullopt;
    // The floor of 1 keeps a display that reports no width from causing a division by zero.
    const float scale = canvasSize.x / static_cast<float>(std::max(display_.ScreenWidth(), 1));
    const SafeAreaRect safe = display_.SafeArea();
    const float width = std::min(static_cast<float>(banner->width) * scale, canvasSize.x);
    const float height = static_cast<float>(banner->height) * scale;
    return engine::Rect{(canvasSize.x - width) * 0.5f, safe.y * scale, width, height};
}

engine::Rect HouseAdOverlay::Card(glm::vec2 canvasSize) {
    return {90.0f, canvasSize.y * 0.5f - 600.0f, canvasSize.x - 180.0f, 1200.0f};
}

// The button sits 30 units inside the card's right and top edges, since y grows upwards. On a 1080
// by 1920 canvas the card is at (90, 360) and the button at (840, 1410).
engine::Rect HouseAdOverlay::CloseButton(glm::vec2 canvasSize) {
    const engine::Rect card = Card(canvasSize);
    return {card.x + card.width - 150.0f, card.y + card.height - 150.0f, 120.0f, 120.0f};
}

void HouseAdOverlay::Draw(UIDrawer& drawer, Viewport viewport, TextureCache& textures, glm::vec2 canvasSize,
                          double now) const {
    drawer.Begin(canvasSize, viewport, textures);
    if (const auto banner = BannerRect(canvasSize)) {
        drawer.FillRect(*banner, kBannerColor, 18.0f);
        drawer.DrawText(*banner, "VOXTRENCH  -  mines on a cube", banner->height * 0.24f, kInk,
                        engine::TextAlignment::Center);
    }
    if (ads_.InterstitialShowing()) {
        drawer.FillRect({0.0f, 0.0f, canvasSize.x, canvasSize.y}, kShade);
        const engine::Rect card = Card(canvasSize);
        drawer.FillRect(card, kCardColor, 48.0f);
        drawer.DrawText({card.x, card.y + 700.0f, card.width, 200.0f}, "VOXTRENCH", 120.0f, kBannerColor,
                        engine::TextAlignment::Center);
        drawer.DrawText({card.x + 60.0f, card.y + 300.0f, card.width - 120.0f, 360.0f},
                        "Minesweeper on a cube.\nFour levels, from 2x2x2 to 5x5x5.\nCan you clear EXPERT?", 56.0f,
                        kLight, engine::TextAlignment::Center);
        const engine::Rect close = CloseButton(canvasSize);
        drawer.FillRect(close, kLight, 60.0f);
        drawer.DrawText(close, "X", 64.0f, kInk, engine::TextAlignment::Center);
    }
    // Drawn last, so that a notice stays readable over an interstitial.
    if (const std::string& text = notice_.At(now); !text.empty()) {
        const engine::Rect box{60.0f, canvasSize.y - 420.0f, canvasSize.x - 120.0f, 200.0f};
        drawer.FillRect(box, kNoticeColor, 30.0f);
        drawer.DrawText({box.x + 30.0f, box.y, box.width - 60.0f, box.height}, text, 40.0f, kLight,
                        engine::TextAlignment::Center);
    }
}

bool HouseAdOverlay::Press(glm::vec2 point, glm::vec2 canvasSize) const {
    // An interstitial takes every press, even outside its card, so neither the game nor the banner
    // beneath it can react. The notice is not tested at all, so presses pass through it.
    if (ads_.InterstitialShowing()) {
        if (CloseButton(canvasSize).Contains(point)) ads_.CloseInterstitial();
        return true;
    }
    if (const auto banner = BannerRect(canvasSize); banner && banner->Contains(point)) {
        ads_.TapBanner();
        return true;
    }
    return false;
}

}  // namespace voxtrench
