/*
 * Presses points on the built screen and checks which button value reaches the facade. No director
 * takes the presses, so each arrival shows up as an error line in the log, and PressAt turns those
 * lines back into button values. ShowScreen must come before a press, because the current state
 * decides which nodes are visible and which accept touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EnumNames.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/UISceneFixture.hpp"

namespace voxtrench::testing {
namespace {

// With no director in the scene, the facade names each press it cannot hand on.
std::string Arrived(GameUIButton button) {
    // Must match the facade's message to the letter, since PressAt compares whole lines and would
    // otherwise find no arrivals.
    return "GameUIFacade: no director to take " + std::string(EnumName(button));
}

class GameUIButtonPressTest : public UISceneFixture {
protected:
    // The buttons that a press at `point` brought to the facade.
    std::vector<GameUIButton> PressAt(glm::vec2 point) {
        // A capture per press, so lines from building the screen or from an earlier press are not
        // counted.
        engine::LogCapture log;
        engine::PointerDispatcher::Press(runtime, point);
        std::vector<GameUIButton> arrived;
        for (const auto& line : log.Lines()) {
            // The index doubles as the enum value, which holds only while the values run from zero
            // without gaps, in the order of the names.
            for (std::size_t i = 0; i < EnumNames<GameUIButton>().size(); ++i) {
                const auto button = static_cast<GameUIButton>(i);
                if (line.level == engine::LogLevel::Error && line.text == Arrived(button)) {
                    // Arrivals are kept in log order with repeats, so a press delivered twice
                    // gives two entries and fails the comparisons.
                    arrived.push_back(button);
                }
            }
        }
        return arrived;
    }
};

// `shownIn` has to be a state in which the button is both visible and open to touch, or the press
// would not arrive.
struct PressCase {
    const char* node;
    GameUIButton button;
    GameScene shownIn;
};

TEST_F(GameUIButtonPressTest, EachButtonHandsItsOwnValueToTheFacade) {
    const std::vector<PressCase> cases{
        {"PreviousLevelButton", GameUIButton::PREVIOUS_LEVEL, GameScene::TITLE},
        {"FollowingLevelButton", GameUIButton::FOLLOWING_LEVEL, GameScene::TITLE},
        {"BackToTitleButton", GameUIButton::BACK_TO_TITLE, GameScene::PLAYING_GAME},
        {"UpXButton", GameUIButton::UP_X, GameScene::PLAYING_GAME},
        {"DownXButton", GameUIButton::DOWN_X, GameScene::PLAYING_GAME},
        {"UpYButton", GameUIButton::UP_Y, GameScene::PLAYING_GAME},
        {"DownYButton", GameUIButton::DOWN_Y, GameScene::PLAYING_GAME},
        {"UpZButton", GameUIButton::UP_Z, GameScene::START_GAME},
        {"DownZButton", GameUIButton::DOWN_Z, GameScene::START_GAME},
        {"DigButton", GameUIButton::DIG, GameScene::START_GAME},
        {"FlagButton", GameUIButton::FLAG, GameScene::PLAYING_GAME},
        {"RotateButton", GameUIButton::ROTATE, GameScene::PLAYING_GAME},
        {"RotateReverseButton", GameUIButton::ROTATE_REVERSE, GameScene::PLAYING_GAME},
        {"ShareButton", GameUIButton::SHARE_SCORE, GameScene::CLEAR_SHOW_RANKING},
        {"InformationButton", GameUIButton::INFORMATION, GameScene::TITLE},
        {"BgmButton", GameUIButton::BGM, GameScene::GAME_OVER},
        {"ShareAppButton", GameUIButton::SHARE_APP, GameScene::TITLE},
        {"GameRecordButton", GameUIButton::GAME_RECORD, GameScene::TITLE},
        {"ReviewButton", GameUIButton::REVIEW, GameScene::TITLE},
        {"ShowRuleButton", GameUIButton::SHOW_RULE, GameScene::TITLE},
    };
    for (const PressCase& c : cases) {
        // NORMAL has a level on either side, so both title arrows are visible and can be pressed.
        ShowScreen(c.shownIn, GameLevel::NORMAL);
        // Comparing the whole list also rules out a second arrival, such as the background behind
        // the button.
        EXPECT_EQ(PressAt(CentreOf(c.node)), std::vector{c.button}) << c.node;
    }
}

TEST_F(GameUIButtonPressTest, APressOnNothingElseLandsOnTheBackground) {
    ShowScreen(GameScene::TITLE);
    // The centre of the 1080 x 1920 screen, where no button lies in the title state.
    const glm::vec2 middle{540.0f, 960.0f};
    EXPECT_EQ(PressAt(middle), std::vector{GameUIButton::BACKGROUND});
}

// After a game the play buttons stay in sight and take no press; a tap on one must not reach the
// background behind it, which would take the player back to the title.
TEST_F(GameUIButtonPressTest, PlayButtonsSwallowPressesOnceTheGameIsOver) {
    for (GameScene over : {GameScene::GAME_OVER, GameScene::CLEAR_SHOW_RANKING}) {
        ShowScreen(over);
        for (const char* name : {"UpXButton", "RotateButton", "BackToTitleButton"}) {
            // Visibility is checked first because a hidden button would let the press through to
            // the background, which is a different case.
            ASSERT_TRUE(UINode(name).ActiveInHierarchy()) << name;
            // An empty list means that neither the button nor the background got the press.
            EXPECT_EQ(PressAt(CentreOf(name)), std::vector<GameUIButton>{}) << name;
        }
        // Shows that the background still listens in this state, so the empty lists above come
        // from the buttons blocking it.
        EXPECT_EQ(PressAt({540.0f, 960.0f}), std::vector{GameUIButton::BACKGROUND}) << "beside them it does";
    }
}

// A hidden node does not block as a visible one without touch does: the press goes through to the
// background. EASY has no level before it, so its previous arrow is hidden, and a lost game hides
// the dig button.
TEST_F(GameUIButtonPressTest, HiddenButtonsTakeNoPress) {
    ShowScreen(GameScene::TITLE, GameLevel::EASY);
    EXPECT_EQ(PressAt(CentreOf("PreviousLevelButton")), std::vector{GameUIButton::BACKGROUND});
    ShowScreen(GameScene::GAME_OVER);
    EXPECT_EQ(PressAt(CentreOf("DigButton")), std::vector{GameUIButton::BACKGROUND});
}

}  // namespace
}  // namespace voxtrench::testing
