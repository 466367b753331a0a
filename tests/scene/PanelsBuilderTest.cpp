/*
 * Checks the wiring of the built panels at the level of nodes, layout rectangles and pointer hits.
 * For each button a point on the screen is hit-tested, then the node found there must be the
 * button, carry the expected event value and have a click handler. A second test presses a bare
 * part of each window and expects no button to answer. Panels are switched on one at a time and
 * off again afterwards, so that one panel cannot cover the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasEvent.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasNames.hpp"
#include "support/PanelsFixture.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasEvent.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasNames.hpp"
#include "ui/InformationCanvas/InformationCanvasEvent.hpp"
#include "ui/InformationCanvas/InformationCanvasNames.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasEvent.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasNames.hpp"

namespace voxtrench {
namespace {

class PanelsBuilderTest : public testing::PanelsFixture {
protected:
    // Half the size added to the corner gives the middle: x 100 with width 200 gives 200. The node
    // must have a RectLayout.
    glm::vec2 Centre(const engine::Node& node) const {
        const engine::Rect r = node.GetComponent<engine::RectLayout>()->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The node whose image a press at `point` lands on.
    const engine::Node* HitAt(glm::vec2 point) const {
        // A miss gives null, which then fails the comparison with the button's address instead of
        // being dereferenced.
        const engine::Image* image = engine::PointerDispatcher::HitTest(runtime, point);
        return image ? &image->GetNode() : nullptr;
    }
};

// Reads the button value from whichever event component the panel uses. Each event type names its
// field differently, so the choice has to be made with if constexpr: only the branch for the given
// type is compiled. The last branch serves GameRecordCanvasEvent, and a fifth event type would
// need a branch of its own.
template <class Event>
int ValueOn(const engine::Node& node) {
    const Event* event = node.GetComponent<Event>();
    // No case expects -1, so a node without the component fails the value check.
    if (event == nullptr) return -1;
    if constexpr (std::is_same_v<Event, InformationCanvas::InformationCanvasEvent>) {
        return static_cast<int>(event->informationCanvasButton);
    } else if constexpr (std::is_same_v<Event, ShowRuleCanvas::ShowRuleCanvasEvent>) {
        return static_cast<int>(event->showRuleCanvasButton);
    } else if constexpr (std::is_same_v<Event, GameReviewCanvas::GameReviewCanvasEvent>) {
        return static_cast<int>(event->gameReviewCanvasButton);
    } else {
        return static_cast<int>(event->gameRecordCanvasButton);
    }
}

TEST_F(PanelsBuilderTest, APressOnEachButtonReachesTheButtonOfItsValue) {
    using namespace InformationCanvas;
    using namespace ShowRuleCanvas;
    using namespace GameReviewCanvas;
    using namespace GameRecordCanvas;
    struct Case {
        const char* panel;
        const char* button;
        // Wraps the separate instantiations of ValueOn in one type, so that they fit in a single
        // table.
        std::function<int(const engine::Node&)> value;
        int expected;
    };
    // The last column is the numeric value of the enumerator, so reordering an enum breaks a row
    // here. The numbering differs between panels: the backdrop is 1 on Information but 0 on the
    // others.
    const Case cases[] = {
        {InformationCanvas::kPanelName, "PanelBackground", ValueOn<InformationCanvasEvent>, 1},
        {InformationCanvas::kPanelName, InformationCanvas::kPrivacyPolicyButtonName, ValueOn<InformationCanvasEvent>,
         0},
        {ShowRuleCanvas::kPanelName, "PanelBackground", ValueOn<ShowRuleCanvasEvent>, 0},
        {GameReviewCanvas::kPanelName, "PanelBackground", ValueOn<GameReviewCanvasEvent>, 0},
        {GameReviewCanvas::kPanelName, GameReviewCanvas::kRateAppButtonName, ValueOn<GameReviewCanvasEvent>, 1},
        {GameReviewCanvas::kPanelName, GameReviewCanvas::kReportBugButtonName, ValueOn<GameReviewCanvasEvent>, 2},
        {GameRecordCanvas::kPanelName, "PanelBackground", ValueOn<GameRecordCanvasEvent>, 0},
        {GameRecordCanvas::kPanelName, GameRecordCanvas::kDeleteRecordButtonName, ValueOn<GameRecordCanvasEvent>, 1},
        {GameRecordCanvas::kPanelName, GameRecordCanvas::kDeleteOKButtonName, ValueOn<GameRecordCanvasEvent>, 2},
        {GameRecordCanvas::kPanelName, GameRecordCanvas::kCancelButtonName, ValueOn<GameRecordCanvasEvent>, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + "/" + c.button);
        engine::Node& panel = Panel(c.panel);
        panel.SetActive(true);
        engine::Node& button = *panel.FindDeep(c.button);
        // Switched on by hand, so that a button hidden in the panel's present state can be hit
        // too.
        button.SetActive(true);
        // The backdrop is pressed in a corner, outside the window.
        const glm::vec2 point = std::string(c.button) == "PanelBackground" ? glm::vec2{20.0f, 1900.0f} : Centre(button);
        // Compares node addresses, so a label or window image lying over the button and taking the
        // hit would fail here.
        EXPECT_EQ(HitAt(point), &button);
        EXPECT_EQ(c.value(button), c.expected);
        EXPECT_FALSE(button.GetComponent<engine::Button>()->onClick.empty());
        panel.SetActive(false);
    }
}

TEST_F(PanelsBuilderTest, APressOnAWindowAwayFromItsButtonsDoesNothing) {
    for (const char* name : {InformationCanvas::kPanelName, ShowRuleCanvas::kPanelName, GameReviewCanvas::kPanelName,
                             GameRecordCanvas::kPanelName}) {
        engine::Node& panel = Panel(name);
        panel.SetActive(true);
        const engine::Node& window = *panel.Find("Window");
        const engine::Rect r = window.GetComponent<engine::RectLayout>()->WorldRect();
        // The point lies ten units inside a corner of the window. The panel also has a clickable
        // backdrop, so a true result would mean that the press had gone through the window or met
        // a button.
        EXPECT_FALSE(engine::PointerDispatcher::Press(runtime, {r.x + 10.0f, r.y + r.height - 10.0f})) << name;
        panel.SetActive(false);
    }
}

}  // namespace
}  // namespace voxtrench
