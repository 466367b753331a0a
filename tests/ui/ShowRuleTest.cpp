/*
 * Checks the rules panel through its facade: which language's text is shown, where the scroll
 * starts, and how the text fits the view. Tests reach the panel's nodes by name through Rule and
 * Scroll, set the device language on the platform, call ShowRule and then read the state of the
 * nodes. Loops that open the panel repeatedly end each pass with OpenAndClose, so the next pass
 * starts after a close.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectLayout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextLabel.hpp"
#include "support/PanelsFixture.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasNames.hpp"

namespace voxtrench {
namespace {

class ShowRuleTest : public testing::PanelsFixture {
protected:
    // The name must exist under the panel, because the found node is dereferenced at once.
    engine::Node& Rule(const char* name) const { return *Panel(ShowRuleCanvas::kPanelName).FindDeep(name); }
    engine::ScrollView& Scroll() const {
        return *Panel(ShowRuleCanvas::kPanelName)
                    .FindDeep(ShowRuleCanvas::kRuleScrollViewName)
                    ->GetComponent<engine::ScrollView>();
    }

    // Callers have usually opened the panel already, so this shows it a second time before closing
    // it. Each call is followed by one second of running time, so neither request is left waiting
    // when the next one comes.
    void OpenAndClose() {
        context->facades.showRuleCanvasFacade->ShowRule();
        Run(1.0f);
        context->facades.showRuleCanvasFacade->CloseShowRuleCanvas();
        Run(1.0f);
    }
};

TEST_F(ShowRuleTest, RulesOpenInJapaneseOnlyOnAJapaneseDevice) {
    // The language is asked again at every opening; the one shown last time is hidden.
    const bool devices[] = {false, true, false, true};
    // The alternating order covers a change in both directions: false to true, then true back to
    // false.
    for (bool japanese : devices) {
        SCOPED_TRACE(japanese);
        platform.System().SetJapanese(japanese);
        context->facades.showRuleCanvasFacade->ShowRule();
        // Read straight after ShowRule with no frame in between, so the choice of language has to
        // be made inside that call.
        EXPECT_EQ(Rule(ShowRuleCanvas::kRuleObjectJpnName).ActiveSelf(), japanese);
        EXPECT_EQ(Rule(ShowRuleCanvas::kRuleObjectEngName).ActiveSelf(), !japanese);
        OpenAndClose();
    }
}

TEST_F(ShowRuleTest, RulesAlwaysOpenScrolledToTheTop) {
    // Neither start value is 1, the expected top position, so a ShowRule that left the scroll
    // alone would fail both passes.
    for (float leftAt : {0.0f, 0.4f}) {
        Scroll().verticalNormalizedPosition = leftAt;
        context->facades.showRuleCanvasFacade->ShowRule();
        EXPECT_EQ(Scroll().verticalNormalizedPosition, 1.0f) << leftAt;
        OpenAndClose();
    }
}

TEST_F(ShowRuleTest, EachLanguageHasItsOwnTextTallerThanTheView) {
    const std::string& japanese = Rule(ShowRuleCanvas::kRuleObjectJpnName).GetComponent<engine::TextLabel>()->text;
    const std::string& english = Rule(ShowRuleCanvas::kRuleObjectEngName).GetComponent<engine::TextLabel>()->text;
    EXPECT_NE(japanese, english);
    EXPECT_NE(japanese.find("あそびかた"), std::string::npos);
    EXPECT_NE(english.find("HOW TO PLAY"), std::string::npos);
    platform.System().SetJapanese(false);
    context->facades.showRuleCanvasFacade->ShowRule();
    // A frame runs between the opening and the reading of the overflow, so the measurement is not
    // taken in the middle of the switch.
    runtime.Frame(kStep);
    // The view scrolls only the language shown.
    EXPECT_GT(Scroll().Overflow(), 0.0f);
}

TEST_F(ShowRuleTest, EachLanguageLiesWithinTheViewAcrossAndListsTheKeys) {
    const engine::Rect view = Panel(ShowRuleCanvas::kPanelName)
                                  .FindDeep(ShowRuleCanvas::kRuleScrollViewName)
                                  ->GetComponent<engine::RectLayout>()
                                  ->WorldRect();
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese);
        platform.System().SetJapanese(japanese);
        context->facades.showRuleCanvasFacade->ShowRule();
        runtime.Frame(kStep);
        const engine::Node& rule =
            Rule(japanese ? ShowRuleCanvas::kRuleObjectJpnName : ShowRuleCanvas::kRuleObjectEngName);
        const engine::Rect text = rule.GetComponent<engine::RectLayout>()->WorldRect();
        EXPECT_GE(text.x, view.x);
        // Compares right edges: a view at x 100 with width 800 ends at 900, so a text at 120 may
        // be at most 780 wide.
        EXPECT_LE(text.x + text.width, view.x + view.width);
        EXPECT_NE(rule.GetComponent<engine::TextLabel>()->text.find("Shift+R"), std::string::npos);
        OpenAndClose();
    }
}

}  // namespace
}  // namespace voxtrench
