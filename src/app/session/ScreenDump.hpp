#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "backends/houseads/HouseAdService.hpp"
#include "engine/Runtime.hpp"

namespace voxtrench {

// What is on screen, as every build's dump reports it: the panels shown and the texts of the
// game's screen, the ranking screen, the advertisements.
nlohmann::json DumpUi(const engine::Runtime& runtime);
nlohmann::json DumpRanking(const engine::Runtime& runtime);
nlohmann::json DumpAds(const HouseAdService& ads);

// Where a canvas point lies in a window, in whatever form the window's driver wants it.
using ToWindow = std::function<nlohmann::json(glm::vec2 canvasPoint)>;

// Where a finger presses each button on screen: the game's buttons by their names, and the
// ranking screen's close, send and name field.
nlohmann::json ButtonPlaces(const engine::Runtime& runtime, const ToWindow& toWindow);
// In play, where a tap meets each cell that shows between the cells in front and clear of the
// buttons, by the cell's "x_y_z"; empty outside play.
nlohmann::json CellPlaces(const engine::Runtime& runtime, const ToWindow& toWindow);

}  // namespace voxtrench
