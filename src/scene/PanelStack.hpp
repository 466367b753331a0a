#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Runtime.hpp"
#include "ui/Announcement.hpp"

namespace voxtrench {

// A screen or panel that opens over the main screen, as the shells see it: scripts press its
// buttons by name, Escape takes its way out, the live region names it and the dumps list it.
class Panel {
public:
    virtual ~Panel() = default;

    // Its name in scripts (`panel GameRecord DELETE_OK`) and in the shells.
    virtual std::string_view Name() const = 0;
    // What the live region calls it while it is the top-most one open.
    virtual AnnouncedPanel Words() const = 0;
    virtual bool Open(const engine::Runtime& runtime) const = 0;
    // Whether it has a button of that name, on screen or not: what a script may name.
    virtual bool HasButton(std::string_view name) const = 0;
    // The button of that name while it is on screen; null otherwise.
    virtual const engine::Node* Button(const engine::Runtime& runtime, std::string_view name) const = 0;
    // The name of its button on the node; empty when the node is none of its buttons.
    virtual std::string ButtonName(const engine::Runtime& runtime, const engine::Node& node) const = 0;
    // The button that takes the player out of it, while it is on screen: what Escape presses.
    virtual const engine::Node* Closer(const engine::Runtime& runtime) const = 0;
    // Its root while it is open and its window covers every part beneath it that moves by itself
    // (the light's wander, the spin, the flashing labels), so that only motion within it can be
    // seen; none while it is closed or lets such motion show beside it.
    virtual const engine::Node* ShownAlone(const engine::Runtime& /*runtime*/) const { return nullptr; }
    // The names its parts on screen are listed under in the dumps' "shown".
    virtual std::vector<std::string_view> ShownParts(const engine::Runtime& /*runtime*/) const { return {}; }
    // Its buttons that drivers outside the game find by name in the state file and the page.
    virtual std::vector<std::pair<std::string, const engine::Node*>> PlacedButtons(
        const engine::Runtime& /*runtime*/) const {
        return {};
    }
    // What it shows in words, in the order they are laid out, for a screen reader; none while closed.
    virtual std::vector<std::string> Lines(const engine::Runtime& runtime) const = 0;
    // Adds its own fields to a dump of the screen.
    virtual void Dump(const engine::Runtime& /*runtime*/, nlohmann::json& /*dump*/) const {}
};

// The ranking screen's name.
inline constexpr std::string_view kRankingPanel = "Ranking";

// Every screen and panel of the game, the top-most first; a new one is one entry here.
const std::vector<const Panel*>& PanelStack();
// The one of that name, or null.
const Panel* FindPanel(std::string_view name);
// The top-most one open, or null.
const Panel* TopPanel(const engine::Runtime& runtime);

}  // namespace voxtrench
