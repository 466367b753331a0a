/*
 * Plays first games by touch and checks which hint the label shows after each action, and whether
 * the stored preference marks the hints as done. The fixture reads the label and that preference
 * and finds cells to touch. Both tests leave for the title and start a second game, which must
 * show no hint.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "support/StageTouchSession.hpp"
#include "ui/FirstGameHints.hpp"

namespace voxtrench::testing {
namespace {

class FirstGameHintsTest : public StageTouchSession {
protected:
    // The hint on screen, empty when none is.
    std::string Hint() const {
        const auto* hints = session->Runtime().FindComponent<FirstGameHints>();
        return hints->label->GetNode().ActiveInHierarchy() ? hints->label->text : "";
    }
    bool Remembered() const { return Preferences().GetInt(FirstGameHints::kDoneKey) == 1; }
    // The cursor's own cell is left out because a tap there digs, while a tap on another cell only
    // selects it.
    Cell UndugTouchable() const {
        const std::vector<Cell> cells = TouchableCells();
        const auto found = std::find_if(cells.begin(), cells.end(), [&](const Cell& c) {
            return c != Cursor() && State(c) == MineFieldCurrentState::UNDIGGED;
        });
        EXPECT_NE(found, cells.end());
        return *found;
    }
    void BackToTitleAndPlay() {
        ASSERT_TRUE(Press(GameUIButton::BACK_TO_TITLE));
        Wait(2.5);
        ASSERT_EQ(Scene(), GameScene::TITLE);
        ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
        Wait(2.0);
        ASSERT_EQ(Scene(), GameScene::START_GAME);
    }
};

TEST_F(FirstGameHintsTest, TheFirstGameTeachesSelectDigAndFlagOnceEachAsThePlayerDoesThem) {
    Wait(2.0);
    EXPECT_EQ(Hint(), "");
    EnterStage(GameLevel::EXPERT);
    Frames(1);
    EXPECT_EQ(Hint(), FirstGameHints::kHints[0]);
    const Cell cell = UndugTouchable();
    TapCell(cell);
    Frames(1);
    EXPECT_EQ(Hint(), FirstGameHints::kHints[1]);
    Wait(0.5);
    // The first tap put the cursor on this cell, so the same tap now digs it and the hint moves on
    // to flagging.
    TapCell(cell);
    Frames(1);
    EXPECT_EQ(Hint(), FirstGameHints::kHints[2]);
    EXPECT_FALSE(Remembered());
    // The cell is searched for anew, as the earlier one is dug by now.
    HoldCell(UndugTouchable());
    Frames(1);
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(Remembered());
    BackToTitleAndPlay();
    Frames(1);
    EXPECT_EQ(Hint(), "");
}

// Skipped by leaving the game: the hints end with the first game, however it ends.
TEST_F(FirstGameHintsTest, AFirstGameLeftEarlyEndsTheHintsForGood) {
    EnterStage(GameLevel::NORMAL);
    Frames(1);
    EXPECT_EQ(Hint(), FirstGameHints::kHints[0]);
    BackToTitleAndPlay();
    Frames(1);
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(Remembered());
}

}  // namespace
}  // namespace voxtrench::testing
