/*
 * Reports as JSON what is on screen and where it can be pressed. DumpUi, DumpPanels and DumpAds
 * describe the visible parts, the texts and the advertisements. ShownButtons collects the active
 * buttons of the scenes and panels with their rectangles, and ButtonPlaces reduces these to
 * points. CellPlaces does the like for the cells of the field while a game is in play. Both place
 * functions work in canvas coordinates and leave the last step, into the window's own form, to the
 * toWindow they are given.
 */
#include "app/session/ScreenDump.hpp"

#include <string>
#include <utility>

#include "core/CurrentLevelManager.hpp"
#include "core/EnumNames.hpp"
#include "core/GameConfig.hpp"
#include "director/StageTouch.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "presentation/StagePicture.hpp"
#include "scene/PanelStack.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/GameUISetter.hpp"
#include "ui/LayerMap/LayerMapPainter.hpp"

namespace voxtrench {
namespace {

using nlohmann::json;

// A node counts as shown only if its parents are active as well, so hiding a parent hides it here
// too. Null counts as not shown.
bool Shown(const engine::Node* node) {
    return node != nullptr && node->ActiveInHierarchy();
}

std::string TextOf(const engine::TextLabel* label) {
    return label ? label->text : std::string();
}

// Looks for the label on the node or below it. A missing node and a node without a label both give
// an empty string, so the keys in the dump stay the same either way.
std::string TextOf(const engine::Node* node) {
    const auto* label = node ? node->GetComponentInChildren<engine::TextLabel>() : nullptr;
    return TextOf(label);
}

template <class T>
T* Find(const engine::Runtime& runtime) {
    return runtime.FindComponent<T>();
}

}  // namespace

json DumpUi(const engine::Runtime& runtime) {
    json shown = json::array();
    // Appends the name of a node only while it is shown; a hidden one is simply missing from the
    // list, with no false entry in its place.
    const auto add = [&shown](const char* name, const engine::Node* node) {
        if (Shown(node)) shown.push_back(name);
    };
    json texts = json::object();
    if (const auto* ui = Find<GameUI::GameUISetter>(runtime)) {
        const std::pair<const char*, const engine::Node*> nodes[] = {{"previousLevelButton", ui->previousLevelButton},
                                                                     {"followingLevelButton", ui->followingLevelButton},
                                                                     {"titleSceneUI_Up", ui->titleSceneUI_Up},
                                                                     {"titleSceneUI_Down", ui->titleSceneUI_Down},
                                                                     {"playSceneUI_Easy", ui->playSceneUI_Easy},
                                                                     {"playSceneUI_Normal", ui->playSceneUI_Normal},
                                                                     {"playSceneUI_Hard", ui->playSceneUI_Hard},
                                                                     {"playSceneUI_Expert", ui->playSceneUI_Expert},
                                                                     {"playSceneUI_Up", ui->playSceneUI_Up},
                                                                     {"playSceneUI_Down", ui->playSceneUI_Down},
                                                                     {"flagsText", ui->flagsText},
                                                                     {"gameResultText", ui->gameResultText},
                                                                     {"shareButton", ui->shareButton},
                                                                     {"digButton", ui->digButton},
                                                                     {"flagButton", ui->flagButton}};
        for (const auto& [name, node] : nodes)
            add(name, node);
        // This assigns the whole object, so anything put into texts earlier would be lost; that is
        // why timeText is added further down. The texts are read whether or not their nodes are
        // shown, so a hidden text still appears here.
        texts = {{"levelText", TextOf(ui->levelText)},          {"fieldText", TextOf(ui->fieldText)},
                 {"minesText", TextOf(ui->minesText)},          {"flagsText", TextOf(ui->flagsText)},
                 {"gameLevelText", TextOf(ui->gameLevelText)},  {"gameMinesText", TextOf(ui->gameMinesText)},
                 {"gameResultText", TextOf(ui->gameResultText)}};
    }
    if (const auto* map = Find<LayerMap::LayerMapPainter>(runtime)) {
        add("layerMap", map->map);
        add("layerMapButton", map->switchButton);
    }
    // The panels from the lowest up.
    for (auto panel = PanelStack().rbegin(); panel != PanelStack().rend(); ++panel) {
        for (const std::string_view part : (*panel)->ShownParts(runtime))
            shown.push_back(part);
    }
    // Added even when there is no GameUISetter, in which case it is the only text. If the node is
    // not found the value is an empty string.
    texts["timeText"] = TextOf(runtime.FindNode("TimeText"));
    return {{"shown", shown}, {"texts", texts}};
}

// Each panel is asked, shown or not, and writes its fields straight into the caller's object,
// beside what is already there.
void DumpPanels(const engine::Runtime& runtime, json& dump) {
    for (const Panel* panel : PanelStack())
        panel->Dump(runtime, dump);
}

json DumpAds(const HouseAdService& ads) {
    return {{"bannerLoaded", ads.DisplayedBanner().has_value()},
            {"bannerRequests", ads.BannerRequests()},
            {"interstitialShown", ads.InterstitialsShown()}};
}

// The list holds the scenes' buttons first and the panels' after them. A button without a
// RectLayout has no place to report and is left out, as is one that is inactive itself or under an
// inactive parent. Names are not made unique here.
std::vector<std::pair<std::string, engine::Rect>> ShownButtons(const engine::Runtime& runtime) {
    std::vector<std::pair<std::string, engine::Rect>> shown;
    for (const auto& scene : runtime.Scenes()) {
        for (const auto* event : scene->FindComponents<GameUI::GameUIEvent>()) {
            const auto* layout = event->GetNode().GetComponent<engine::RectLayout>();
            if (layout && event->GetNode().ActiveInHierarchy())
                shown.emplace_back(EnumName(event->gameUIButton), layout->WorldRect());
        }
    }
    for (const Panel* panel : PanelStack()) {
        for (const auto& [name, node] : panel->PlacedButtons(runtime)) {
            const auto* layout = node->GetComponent<engine::RectLayout>();
            if (layout && node->ActiveInHierarchy()) shown.emplace_back(name, layout->WorldRect());
        }
    }
    return shown;
}

json ButtonPlaces(const engine::Runtime& runtime, const ToWindow& toWindow) {
    json buttons = json::object();
    for (const auto& [name, rect] : ShownButtons(runtime))
        buttons[name] = toWindow(rect.Centre());
    return buttons;
}

json CellPlaces(const engine::Runtime& runtime, const ToWindow& toWindow) {
    json cells = json::object();
    const auto* touch = runtime.FindComponent<StageTouch>();
    // Outside play, or without a picture of the stage, the answer is an empty object and not null,
    // so a reader can look up cells without a special case.
    if (touch == nullptr || !touch->InPlay()) return cells;
    const auto picture = touch->Picture();
    if (!picture) return cells;
    // The field is a cube, so one edge length bounds all three loops: an edge of 3 tries 27 cells,
    // from "0_0_0" to "2_2_2".
    const int edge = GameConfig::Instance()->FieldEdgeSum(CurrentLevelManager::Instance()->CurrentLevel);
    for (int x = 0; x < edge; ++x) {
        for (int y = 0; y < edge; ++y) {
            for (int z = 0; z < edge; ++z) {
                // The callback tells TouchPoint whether an element of the interface lies at a
                // canvas point, where a tap would meet that element instead of the cell.
                const auto point = picture->TouchPoint({x, y, z}, [&](glm::vec2 at) {
                    return engine::PointerDispatcher::WorldAt(runtime, at) != nullptr;
                });
                // A cell for which no point was found gets no key, so the count of keys may be
                // below the number of cells.
                if (point)
                    cells[std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z)] = toWindow(*point);
            }
        }
    }
    return cells;
}

}  // namespace voxtrench
