#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/headless/SessionDump.hpp"
#include "app/session/InputLayer.hpp"
#include "support/GameSession.hpp"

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

}  // namespace
}  // namespace voxtrench
