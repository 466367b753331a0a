#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backends/houseads/HouseAdService.hpp"
#include "engine/Runtime.hpp"
#include "engine/ui/RectLayout.hpp"

namespace voxtrench {

// What is on screen, as every build's dump reports it: the panels shown and the texts of the
// game's screen, each panel's own fields (the ranking screen's), the advertisements.
nlohmann::json DumpUi(const engine::Runtime& runtime);
void DumpPanels(const engine::Runtime& runtime, nlohmann::json& dump);
nlohmann::json DumpAds(const HouseAdService& ads);

// Where a canvas point lies in a window, in whatever form the window's driver wants it.
using ToWindow = std::function<nlohmann::json(glm::vec2 canvasPoint)>;

// Each button on screen by its name, with its rectangle in canvas pixels: the game's buttons by
// their names, and those the panels place for drivers outside the game.
std::vector<std::pair<std::string, engine::Rect>> ShownButtons(const engine::Runtime& runtime);

// Where a finger presses each button on screen: its middle.
nlohmann::json ButtonPlaces(const engine::Runtime& runtime, const ToWindow& toWindow);
// In play, where a tap meets each cell that shows between the cells in front and clear of the
// buttons, by the cell's "x_y_z"; empty outside play.
nlohmann::json CellPlaces(const engine::Runtime& runtime, const ToWindow& toWindow);

}  // namespace voxtrench
