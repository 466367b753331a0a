#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/headless/SessionDump.hpp"
#include "app/session/InputLayer.hpp"
#include "engine/ui/ScrollView.hpp"
#include "support/GameSession.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasNames.hpp"

namespace voxtrench {
namespace {

struct KeyCase {
    const char* name;
    // The panel opened before the key, if any.
    std::optional<GameUIButton> opener;
    Key key;
    GameLevel level;
    bool recordsShown;
};

void PrintTo(const KeyCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

// Keys reach the buttons through the hit test a finger goes through, on the real scene: what a
// panel covers no key presses, and Escape finds the way out of the panel that is open.
class InputLayerKeyTest : public testing::GameSession, public ::testing::WithParamInterface<KeyCase> {
protected:
    bool RecordsShown() {
        const auto shown = SessionDump().Take(*session)["ui"]["shown"];
        return std::find(shown.begin(), shown.end(), "gameRecordCanvas") != shown.end();
    }
};

TEST_P(InputLayerKeyTest, AKeyPressesWhatAFingerCouldReach) {
    Wait(2.0);
    if (GetParam().opener) {
        ASSERT_TRUE(Press(*GetParam().opener));
        Wait(1.2);
    }
    InputLayer input(session->Runtime());
    InputEvent key{InputEvent::Kind::Key};
    key.key = GetParam().key;
    input.Handle(key, CanvasPlacement{});
    Wait(1.2);
    EXPECT_EQ(CurrentLevelManager::Instance()->CurrentLevel, GetParam().level);
    EXPECT_EQ(RecordsShown(), GetParam().recordsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InputLayerKeyTest,
    ::testing::Values(KeyCase{"RightOnTheTitle", std::nullopt, Key::Right, GameLevel::NORMAL, false},
                      KeyCase{"RightUnderTheRecords", GameUIButton::GAME_RECORD, Key::Right, GameLevel::EASY, true},
                      KeyCase{"EscapeFromTheRecords", GameUIButton::GAME_RECORD, Key::Escape, GameLevel::EASY, false}),
    [](const auto& info) { return std::string(info.param.name); });

class InputLayerScrollTest : public testing::GameSession {
protected:
    engine::ScrollView& Rules() {
        for (const auto& root : session->Runtime().Scenes().front()->Roots()) {
            if (engine::Node* node = root->FindDeep(ShowRuleCanvas::kRuleScrollViewName))
                return *node->GetComponent<engine::ScrollView>();
        }
        throw std::runtime_error("no rules scroll view");
    }
    void Key(InputLayer& input, voxtrench::Key key, int times = 1) {
        InputEvent event{InputEvent::Kind::Key};
        event.key = key;
        for (int i = 0; i < times; ++i)
            input.Handle(event, CanvasPlacement{});
        Wait(0.1);
    }
};

// The rules are longer than their view: with the panel open, Down and Page Down read on, Up and
// Page Up go back, each no further than the text; closed, the keys are the cursor's again.
TEST_F(InputLayerScrollTest, TheArrowAndPageKeysScrollTheOpenRules) {
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::SHOW_RULE));
    Wait(1.2);
    InputLayer input(session->Runtime());
    ASSERT_EQ(Rules().verticalNormalizedPosition, 1.0f);
    Key(input, Key::Down);
    const float aLine = Rules().verticalNormalizedPosition;
    EXPECT_LT(aLine, 1.0f);
    Key(input, Key::PageDown);
    const float aPage = Rules().verticalNormalizedPosition;
    EXPECT_LT(aPage, aLine - 2.0f * (1.0f - aLine)) << "a page is several lines";
    Key(input, Key::PageDown, 50);
    EXPECT_EQ(Rules().verticalNormalizedPosition, 0.0f);
    Key(input, Key::Up);
    EXPECT_GT(Rules().verticalNormalizedPosition, 0.0f);
    Key(input, Key::PageUp, 50);
    EXPECT_EQ(Rules().verticalNormalizedPosition, 1.0f);

    Key(input, Key::Escape);
    Wait(1.2);
    Key(input, Key::Down);
    EXPECT_EQ(Rules().verticalNormalizedPosition, 1.0f);
}

}  // namespace
}  // namespace voxtrench
