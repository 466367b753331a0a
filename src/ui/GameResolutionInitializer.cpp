/*
 * Measures the screen once and asks the display to render at a fixed share of that size, keeping
 * both the measured and the reduced size in shared managers. Without those managers it changes
 * nothing but the log switch.
 */
#include "ui/GameResolutionInitializer.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/GameConfig.hpp"
#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "platform/Display.hpp"
#include "ui/DebugModeManager.hpp"
#include "ui/ScreenSizeManager.hpp"

namespace voxtrench::GameResolution {
namespace {

std::string Size(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The fraction is cut, not rounded: 1334 pixels give 800.4 and so 800.
std::int32_t Scaled(int pixels) {
    return static_cast<std::int32_t>(
        std::trunc(static_cast<double>(pixels) * GameResolutionInitializer::kResolutionScale));
}

}  // namespace

void GameResolutionInitializer::Initialize() {
    // Comes before the first log call, so that the lines below already obey the switch.
    if (const auto* debug = DebugModeManager::Instance()) {
        GetRuntime().SetLogEnabled(debug->IsLogEnabled);
    }
    auto* screenSize = ScreenSizeManager::Instance();
    auto* config = GameConfig::Instance();
    if (screenSize == nullptr || config == nullptr) return;
    const int width = display->ScreenWidth();
    const int height = display->ScreenHeight();
    // Taken before SetResolution and before the size check, so a size refused below is recorded
    // too.
    screenSize->OriginalScreenWidth = width;
    screenSize->OriginalScreenHeight = height;
    // A screen that reports no size would be asked to render nothing at all.
    if (width <= 0 || height <= 0) {
        engine::Log::Warning("ScreenSize unusable: " + Size(width, height) +
                             "; the rendering resolution is left as it is");
        return;
    }
    config->Resolution_Width = Scaled(width);
    config->Resolution_Height = Scaled(height);
    display->SetResolution(config->Resolution_Width, config->Resolution_Height);
    engine::Log::Info("Resolution : " + Size(config->Resolution_Width, config->Resolution_Height));
    // Asks the display again, so this line tells what it reports after the request.
    engine::Log::Info("ScreenSize : " + Size(display->ScreenWidth(), display->ScreenHeight()));
}

}  // namespace voxtrench::GameResolution
