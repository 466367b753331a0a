/*
 * Sends key, character and pointer events through an InputLayer over a running session, and checks
 * which element takes the focus, what Enter presses and what is announced. The fixture makes the
 * layer once the session exists, and its Key() runs a frame after each key so that the effect can
 * be read. FocusOrder is asked again whenever a panel or screen has changed, since what can be
 * reached changes with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/session/InputLayer.hpp"
#include "app/session/KeyFocus.hpp"
#include "app/session/PressPoint.hpp"
#include "app/session/ScreenAnnouncement.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextInputField.hpp"
#include "records/GameRecordCanvas/GameRecordDisplayer.hpp"
#include "services/RankingSceneManager.hpp"
#include "support/GameSession.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/ShownButton.hpp"

namespace voxtrench {
namespace {

// Tab, Shift+Tab and Enter on the real scene, as a player without a pointer uses them.
class KeyFocusTest : public testing::GameSession {
protected:
    // The base class has to set up first, because the layer is built on the session's runtime;
    // that is why input is an optional, filled here and not at construction.
    void SetUp() override {
        GameSession::SetUp();
        input.emplace(session->Runtime());
        Wait(2.0);
    }

    // The parameter's type is qualified because this method hides the type's name inside the
    // class. Key::Tab still works in the tests, since a name before :: is never looked up as a
    // function.
    void Key(voxtrench::Key key, bool shift = false) {
        InputEvent event{InputEvent::Kind::Key};
        event.key = key;
        event.shift = shift;
        input->Handle(event, CanvasPlacement{});
        Frames(1);
    }
    // Runs no frame, so several characters can arrive within the same one.
    void Type(char32_t character) {
        InputEvent event{InputEvent::Kind::Character};
        event.character = character;
        input->Handle(event, CanvasPlacement{});
    }
    // Presses Tab at most once more than there are elements, enough for a full lap from any start,
    // so an unreachable target fails instead of looping forever. If the target already has the
    // focus, no key is sent.
    void TabTo(const engine::Node* target) {
        for (std::size_t i = 0; i <= FocusOrder(session->Runtime()).size() && FocusedNode(session->Runtime()) != target;
             ++i)
            Key(Key::Tab);
        ASSERT_EQ(FocusedNode(session->Runtime()), target);
    }
    const engine::Node* GameButton(GameUIButton button) const {
        return ShownButton(session->Runtime(), &GameUI::GameUIEvent::gameUIButton, button);
    }
    // Counts the focused flags themselves instead of asking FocusedNode, which names one node and
    // would hide a second element left marked.
    int Focused() const {
        int count = 0;
        for (const auto& scene : session->Runtime().Scenes()) {
            for (const auto* button : scene->FindComponents<engine::Button>())
                count += button->focused;
            for (const auto* field : scene->FindComponents<engine::TextInputField>())
                count += field->focused;
        }
        return count;
    }
    bool RecordsShown() const {
        const auto* panel = session->Runtime().FindComponent<GameRecordCanvas::GameRecordDisplayer>();
        return panel->gameRecordCanvas->ActiveInHierarchy();
    }
    RankingSceneManager* Ranking() const { return session->Runtime().FindComponent<RankingSceneManager>(); }

    std::optional<InputLayer> input;
};

TEST_F(KeyFocusTest, TabVisitsEveryPressableButtonOnceInReadingOrderAndWraps) {
    const auto order = FocusOrder(session->Runtime());
    ASSERT_GE(order.size(), 4u);
    // A set drops duplicates, so equal sizes mean that no element is visited twice.
    EXPECT_EQ(std::set(order.begin(), order.end()).size(), order.size());
    const engine::Rect last = order.back()->GetComponent<engine::RectLayout>()->WorldRect();
    EXPECT_GE(last.height, 1900.0f) << "the background's tap, as large as the screen, comes last";
    // Stops before the last element: the background is as tall as the screen, and its top edge
    // would break the order checked here.
    for (std::size_t i = 1; i + 1 < order.size(); ++i) {
        const engine::Rect above = order[i - 1]->GetComponent<engine::RectLayout>()->WorldRect();
        const engine::Rect below = order[i]->GetComponent<engine::RectLayout>()->WorldRect();
        // Compares top edges, with y growing upward, and allows 16 units so that buttons of one
        // row need not line up exactly. After a top edge at 500, the next may be at 516 but not at
        // 517.
        EXPECT_GE(above.y + above.height + 16.0f, below.y + below.height)
            << order[i]->name << " reads after " << order[i - 1]->name;
    }
    for (const engine::Node* node : order)
        EXPECT_TRUE(PressPoint(session->Runtime(), *node)) << node->name << " can be pressed";

    for (const engine::Node* expected : order) {
        Key(Key::Tab);
        EXPECT_EQ(FocusedNode(session->Runtime()), expected);
        EXPECT_EQ(Focused(), 1) << "one element at a time";
    }
    Key(Key::Tab);
    EXPECT_EQ(FocusedNode(session->Runtime()), order.front()) << "Tab wraps around";
    Key(Key::Tab, true);
    EXPECT_EQ(FocusedNode(session->Runtime()), order.back()) << "Shift+Tab goes back, wrapping too";
}

TEST_F(KeyFocusTest, EnterPressesTheFocusedButtonAndOnlyThePanelOnTopIsReachable) {
    const engine::Node* records = GameButton(GameUIButton::GAME_RECORD);
    ASSERT_NE(records, nullptr);
    TabTo(records);
    Key(Key::Enter);
    Wait(1.2);
    ASSERT_TRUE(RecordsShown()) << "Enter pressed the records button";
    EXPECT_EQ(Scene(), GameScene::TITLE) << "and not the background's binding";

    const auto* panel = session->Runtime().FindComponent<GameRecordCanvas::GameRecordDisplayer>();
    // Climbs from each focusable node to its root, looking for the records canvas on the way. An
    // empty order would pass this loop unnoticed; the Tab after it shows that there is something
    // to focus.
    for (const engine::Node* node : FocusOrder(session->Runtime())) {
        bool inPanel = false;
        for (const engine::Node* up = node; up; up = up->Parent())
            inPanel = inPanel || up == panel->gameRecordCanvas;
        EXPECT_TRUE(inPanel) << node->name << " lies under the open panel";
    }
    Key(Key::Tab);
    EXPECT_NE(FocusedNode(session->Runtime()), nullptr) << "the focus moves into the panel";

    Key(Key::Escape);
    Wait(1.2);
    EXPECT_FALSE(RecordsShown()) << "Escape keeps closing the panel";
    EXPECT_EQ(Focused(), 0) << "and drops the focus";
}

TEST_F(KeyFocusTest, WithoutAFocusEnterKeepsItsBindingAndATapDropsTheFocus) {
    Key(Key::Tab);
    ASSERT_EQ(Focused(), 1);
    // Neither event is given a position, so press and release fall on the same default point and
    // make a tap.
    InputEvent down{InputEvent::Kind::PointerDown};
    InputEvent up{InputEvent::Kind::PointerUp};
    input->Handle(down, CanvasPlacement{});
    input->Handle(up, CanvasPlacement{});
    EXPECT_EQ(Focused(), 0);
    Key(Key::Enter);
    Wait(2.0);
    EXPECT_EQ(Scene(), GameScene::START_GAME) << "Enter is the background's tap";
}

TEST_F(KeyFocusTest, TheRankingsNameFieldAndSendAreReachedByTabAlone) {
    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    Wait(2.0);
    PlayToClear();
    Wait(1.1);
    ASSERT_NE(Ranking(), nullptr);
    // The send button may not be interactable as soon as the screen appears, so it gets up to 30
    // frames before Tab goes looking.
    for (int i = 0; i < 30 && !Ranking()->sendScoreButton->interactable; ++i)
        Frames(1);

    TabTo(&Ranking()->nameInputField->GetNode());
    EXPECT_TRUE(Ranking()->nameInputField->focused) << "the field takes the typing";
    // The literal's terminating zero is part of the array, so the loop sees four values and must
    // skip the last.
    for (char32_t c : U"Kai")
        if (c) Type(c);
    // Only a key event, with no character event beside it: the text must stay "Kai", with no space
    // added.
    Key(Key::Space);
    EXPECT_EQ(Ranking()->nameInputField->Text(), "Kai") << "keys type, and press nothing";
    EXPECT_NE(ScreenAnnouncement(session->Runtime(), false).find("Focus: "), std::string::npos);

    Key(Key::Tab);
    EXPECT_FALSE(Ranking()->nameInputField->focused) << "Tab leaves the field";
    TabTo(&Ranking()->sendScoreButton->GetNode());
    EXPECT_EQ(ScreenAnnouncement(session->Runtime(), false), "Ranking open. Focus: SEND.");
    Key(Key::Enter);
    Frames(10);
    EXPECT_FALSE(Ranking()->sendScoreButton->interactable) << "Enter sent the score";
}

}  // namespace
}  // namespace voxtrench
