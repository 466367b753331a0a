/*
 * Answers the shells' questions about what lies over the main screen: which panel is on top, which
 * buttons can be pressed by name, what leads out and which words are on show. PanelStack holds one
 * object per panel, ordered from the top down, and TopPanel and FindPanel search that list. The
 * panels of the main canvas share one template driven by pointers to members, while the ranking
 * screen, a scene of its own, has its own class. Neither kind stores anything about the current
 * screen; both look their components up in the runtime at each question, so a scene that is not
 * loaded reads as a closed panel.
 */
#include "scene/PanelStack.hpp"

#include <algorithm>
#include <array>

#include "core/EnumNames.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasEvent.hpp"
#include "records/GameRecordCanvas/GameRecordDisplayer.hpp"
#include "services/RankingNode.hpp"
#include "services/RankingSceneManager.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasDisplayer.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasEvent.hpp"
#include "ui/InformationCanvas/InformationCanvasEvent.hpp"
#include "ui/InformationCanvas/InformationDisplayer.hpp"
#include "ui/ShowRuleCanvas/RuleDisplayer.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasEvent.hpp"
#include "ui/ShownButton.hpp"

namespace voxtrench {
namespace {

// Asks for activity in the whole hierarchy, since a node that is active itself is still off screen
// under a hidden parent. A null node counts as not shown.
bool Shown(const engine::Node* node) {
    return node != nullptr && node->ActiveInHierarchy();
}

std::string TextOf(const engine::TextLabel* label) {
    return label ? label->text : std::string();
}

// Reads the label found on the node or beneath it, so a row can be passed without knowing which
// child holds its text. A null node, or one without a label, gives an empty string.
std::string TextOf(const engine::Node* node) {
    return TextOf(node ? node->GetComponentInChildren<engine::TextLabel>() : nullptr);
}

// Whether a panel's window covers every part of the screen beneath it that moves by itself. Looked
// at on the screen: beside the records' and the rules' windows the light's wander changes the dimmed
// margins by a few levels at most; beside the review's and the information's the cube and the lit
// floor show plainly.
enum class CoversMotion : bool { No, Yes };

// The words of every label shown under the node, in the order they are laid out.
void AddShownLines(const engine::Node& node, std::vector<std::string>& lines) {
    // An inactive node ends the walk for its whole subtree, so checking each node's own flag on
    // the way down is enough. The root's ancestors are not looked at here; ShownLines checks them
    // before it starts.
    if (!node.ActiveSelf()) return;
    if (const auto* label = node.GetComponent<engine::TextLabel>(); label && !label->text.empty())
        lines.push_back(label->text);
    // The node's own text goes in before that of its children, and the children follow in their
    // stored order, which is what makes the lines come out in reading order.
    for (const engine::Node* child : node.LiveChildren())
        AddShownLines(*child, lines);
}

std::vector<std::string> ShownLines(const engine::Node* root) {
    std::vector<std::string> lines;
    if (Shown(root)) AddShownLines(*root, lines);
    return lines;
}

// An overlay panel of the main canvas: its displayer shows and hides its root, and each of its
// buttons carries an event naming the button to the panel's facade.
template <class Displayer, class Event, class Value>
class CanvasPanel final : public Panel {
public:
    using NodeOf = engine::Node* Displayer::*;
    // The node is a pointer to a member of the displayer, not a node, so it can be fixed before
    // any scene is loaded and is resolved against whichever displayer the runtime holds at the
    // time.
    struct Part {
        std::string_view name;
        NodeOf node;
    };

    // `parts` are the nodes the dumps list, the root first; `closers` the ways out, the first
    // on screen taken.
    CanvasPanel(std::string_view name, AnnouncedPanel words, Value Event::*value, std::vector<Part> parts,
                std::vector<Value> closers, CoversMotion covers)
        : name_(name),
          words_(words),
          value_(value),
          parts_(std::move(parts)),
          closers_(std::move(closers)),
          covers_(covers) {}

    std::string_view Name() const override { return name_; }
    AnnouncedPanel Words() const override { return words_; }

    // The first part is the root, so the list of parts must never be empty. A missing displayer
    // means that the panel's scene is not loaded, which counts as closed.
    bool Open(const engine::Runtime& runtime) const override {
        const auto* displayer = runtime.FindComponent<Displayer>();
        return displayer != nullptr && Shown(displayer->*parts_.front().node);
    }

    // Open has already found the displayer by the time the second lookup is dereferenced, so the
    // order of the two conditions matters: without Open, a missing displayer would be a null
    // dereference.
    const engine::Node* ShownAlone(const engine::Runtime& runtime) const override {
        return covers_ == CoversMotion::Yes && Open(runtime) ? runtime.FindComponent<Displayer>()->*parts_.front().node
                                                             : nullptr;
    }

    // Any name of the enum counts, whether or not its button is on screen, so a script can tell a
    // misspelt name from a button that is merely hidden.
    bool HasButton(std::string_view name) const override { return ParseEnum<Value>(name).has_value(); }

    const engine::Node* Button(const engine::Runtime& runtime, std::string_view name) const override {
        const auto value = ParseEnum<Value>(name);
        return value ? ShownButton(runtime, value_, *value) : nullptr;
    }

    // The reverse of Button: the event component on the node itself holds the enum value, and its
    // name is the one scripts use. A node without this panel's event type gives an empty string,
    // even if it is a button of another panel.
    std::string ButtonName(const engine::Runtime& /*runtime*/, const engine::Node& node) const override {
        const auto* event = node.GetComponent<Event>();
        return event ? std::string(EnumName(event->*value_)) : std::string();
    }

    // Tries the ways out in their given order and skips those not on screen. For the records,
    // DELETE_CANCEL wins while it is shown; otherwise the search falls through to BACKGROUND.
    const engine::Node* Closer(const engine::Runtime& runtime) const override {
        for (const Value closer : closers_) {
            if (const engine::Node* node = ShownButton(runtime, value_, closer)) return node;
        }
        return nullptr;
    }

    std::vector<std::string> Lines(const engine::Runtime& runtime) const override {
        const auto* displayer = runtime.FindComponent<Displayer>();
        return displayer ? ShownLines(displayer->*parts_.front().node) : std::vector<std::string>();
    }

    std::vector<std::string_view> ShownParts(const engine::Runtime& runtime) const override {
        std::vector<std::string_view> shown;
        if (const auto* displayer = runtime.FindComponent<Displayer>()) {
            // Each part is tested by itself, so the records list only gameRecordCanvas while the
            // question is hidden, and areYouSureLabel after it once the question shows.
            for (const Part& part : parts_) {
                if (Shown(displayer->*part.node)) shown.push_back(part.name);
            }
        }
        return shown;
    }

private:
    std::string_view name_;
    AnnouncedPanel words_;
    Value Event::*value_;
    std::vector<Part> parts_;
    std::vector<Value> closers_;
    CoversMotion covers_;
};

// The ranking screen, a scene of its own loaded over the main one after a clear.
class RankingPanel final : public Panel {
public:
    std::string_view Name() const override { return kRankingPanel; }
    AnnouncedPanel Words() const override { return AnnouncedPanel::RANKING; }
    // BuildRankingScene creates the manager along with the scene, so finding one means that the
    // screen is loaded.
    bool Open(const engine::Runtime& runtime) const override {
        return runtime.FindComponent<RankingSceneManager>() != nullptr;
    }

    bool HasButton(std::string_view name) const override {
        return std::find(kButtons.begin(), kButtons.end(), name) != kButtons.end();
    }

    const engine::Node* Button(const engine::Runtime& runtime, std::string_view name) const override {
        for (const auto& [button, node] : Buttons(runtime)) {
            // A known button that is hidden gives null, just as an unknown name does. While the
            // screen is closed the list is empty and the loop never runs.
            if (button == name) return Shown(node) ? node : nullptr;
        }
        return nullptr;
    }

    std::string ButtonName(const engine::Runtime& runtime, const engine::Node& node) const override {
        for (const auto& [button, shown] : Buttons(runtime)) {
            if (shown == &node) return std::string(button);
        }
        return {};
    }

    // The name must match an entry of kButtons exactly; if the entry were renamed alone, Escape
    // would find no way out of the ranking.
    const engine::Node* Closer(const engine::Runtime& runtime) const override { return Button(runtime, "CLOSE"); }

    std::vector<std::string> Lines(const engine::Runtime& runtime) const override {
        const auto* ranking = runtime.FindComponent<RankingSceneManager>();
        if (ranking == nullptr) return {};
        std::vector<std::string> lines;
        // Walks every root of the ranking's own scene, which leaves out the labels of the main
        // scene beneath it. The row templates stay out too, because their parent node is inactive.
        for (const auto& root : ranking->GetNode().GetScene().Roots())
            AddShownLines(*root, lines);
        return lines;
    }

    std::vector<std::pair<std::string, const engine::Node*>> PlacedButtons(
        const engine::Runtime& runtime) const override {
        std::vector<std::pair<std::string, const engine::Node*>> placed;
        // Gives RANKING_CLOSE, RANKING_SEND and RANKING_NAME. Unlike Button, this does not test
        // whether the nodes are shown.
        for (const auto& [button, node] : Buttons(runtime))
            placed.emplace_back("RANKING_" + std::string(button), node);
        return placed;
    }

    void Dump(const engine::Runtime& runtime, nlohmann::json& dump) const override {
        const auto* ranking = runtime.FindComponent<RankingSceneManager>();
        if (ranking == nullptr) {
            // A list of pairs that each begin with a string becomes a JSON object, here with
            // "open" as its only field. Readers must therefore look at "open" before they expect
            // the other fields.
            dump["ranking"] = {{"open", false}};
            return;
        }
        nlohmann::json rows = nlohmann::json::array();
        // What the list says instead of rows: loading, no records, unavailable.
        std::string message;
        for (const engine::Node* row : ranking->scrollViewContent->LiveChildren()) {
            if (!row->ActiveSelf()) continue;
            // Record rows are told from message rows by their RankingNode component, which only
            // the record template carries. Each record becomes an array of number, name and score,
            // all as text.
            if (const auto* cells = row->GetComponent<RankingNode>()) {
                rows.push_back({TextOf(cells->NoText), TextOf(cells->NameText), TextOf(cells->ScoreText)});
            } else {
                // Should several message rows be active at once, the last one is kept.
                message = TextOf(row);
            }
        }
        dump["ranking"] = {{"open", true},
                           {"caption", TextOf(ranking->captionLabel)},
                           {"scoreLabel", TextOf(ranking->scoreLabel)},
                           {"highScoreLabel", TextOf(ranking->highScoreLabel)},
                           {"name", ranking->nameInputField->Text()},
                           {"rows", rows},
                           {"message", message},
                           {"sendInteractable", ranking->sendScoreButton->interactable}};
    }

private:
    // Buttons refers to these by index, so a new or moved name needs the matching change there.
    static constexpr std::array<std::string_view, 3> kButtons = {"CLOSE", "SEND", "NAME"};

    // Its buttons by name, in the order of kButtons; none while it is closed.
    static std::vector<std::pair<std::string_view, const engine::Node*>> Buttons(const engine::Runtime& runtime) {
        const auto* ranking = runtime.FindComponent<RankingSceneManager>();
        if (ranking == nullptr) return {};
        // NAME stands for the input field's node, which also carries a button that focuses the
        // field, so it can be pressed like the other two.
        return {{kButtons[0], &ranking->closeButton->GetNode()},
                {kButtons[1], &ranking->sendScoreButton->GetNode()},
                {kButtons[2], &ranking->nameInputField->GetNode()}};
    }
};

}  // namespace

// The panels are function-local statics, built on the first call and kept until the program ends,
// so the pointers in the list and the pointers handed out by the searches stay valid between
// calls.
const std::vector<const Panel*>& PanelStack() {
    using namespace GameRecordCanvas;
    using namespace GameReviewCanvas;
    using namespace InformationCanvas;
    using namespace ShowRuleCanvas;
    static const RankingPanel ranking;
    static const CanvasPanel<GameRecordDisplayer, GameRecordCanvasEvent, GameRecordCanvasButton> records(
        "GameRecord", AnnouncedPanel::RECORDS, &GameRecordCanvasEvent::gameRecordCanvasButton,
        {{"gameRecordCanvas", &GameRecordDisplayer::gameRecordCanvas},
         {"areYouSureLabel", &GameRecordDisplayer::areYouSureLabel}},
        // Escape first takes back the question of deleting, then closes the panel.
        {GameRecordCanvasButton::DELETE_CANCEL, GameRecordCanvasButton::BACKGROUND}, CoversMotion::Yes);
    static const CanvasPanel<GameReviewCanvasDisplayer, GameReviewCanvasEvent, GameReviewCanvasButton> review(
        "GameReview", AnnouncedPanel::REVIEW, &GameReviewCanvasEvent::gameReviewCanvasButton,
        {{"gameReviewCanvas", &GameReviewCanvasDisplayer::gameReviewCanvas}}, {GameReviewCanvasButton::BACKGROUND},
        CoversMotion::No);
    static const CanvasPanel<RuleDisplayer, ShowRuleCanvasEvent, ShowRuleCanvasButton> rules(
        "ShowRule", AnnouncedPanel::RULES, &ShowRuleCanvasEvent::showRuleCanvasButton,
        {{"showRuleCanvas", &RuleDisplayer::showRuleCanvas}}, {ShowRuleCanvasButton::BACKGROUND}, CoversMotion::Yes);
    static const CanvasPanel<InformationDisplayer, InformationCanvasEvent, InformationCanvasButton> information(
        "Information", AnnouncedPanel::INFORMATION, &InformationCanvasEvent::informationCanvasButton,
        {{"informationCanvas", &InformationDisplayer::informationCanvas}}, {InformationCanvasButton::BACKGROUND},
        CoversMotion::No);
    // The order decides which panel TopPanel reports when several are open. The ranking comes
    // first because its canvas is sorted above those of the game scene.
    static const std::vector<const Panel*> stack = {&ranking, &records, &review, &rules, &information};
    return stack;
}

// Names are compared exactly, so "GameRecord" is found while "gamerecord" gives null.
const Panel* FindPanel(std::string_view name) {
    const auto& stack = PanelStack();
    const auto found =
        std::find_if(stack.begin(), stack.end(), [name](const Panel* panel) { return panel->Name() == name; });
    return found == stack.end() ? nullptr : *found;
}

// The first open panel in stack order wins: with the ranking loaded over an open records panel,
// the ranking is returned.
const Panel* TopPanel(const engine::Runtime& runtime) {
    for (const Panel* panel : PanelStack()) {
        if (panel->Open(runtime)) return panel;
    }
    return nullptr;
}

}  // namespace voxtrench
