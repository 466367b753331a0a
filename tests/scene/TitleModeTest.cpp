/*
 * Drives the title's mode button in a running scene and checks what each press leaves behind. The
 * first test compares the current mode, the caption, the stored preference and the sound played
 * with one row of a table per press. The second enters a stage and checks that the button can no
 * longer be pressed there.
 */
#include <string>

#include "core/CurrentModeManager.hpp"
#include "engine/ui/Button.hpp"
#include "support/PlaySession.hpp"

namespace voxtrench::testing {
namespace {

class TitleModeTest : public PlaySession {
protected:
    // The mode button as a tap on it would press it, where it is on screen.
    bool PressMode() {
        engine::Node* button = FindNode("ModeButton");
        // A missing button and a hidden one both give false with nothing clicked, which is how the
        // second test sees that a stage offers no mode change.
        if (button == nullptr || !button->ActiveInHierarchy()) return false;
        button->GetComponent<engine::Button>()->Click();
        Frames(1);
        return true;
    }
};

struct ModeLook {
    GameMode mode;
    const char* caption;
    const char* kept;
};

// The rows stand in press order, starting from CLASSIC: the first press gives NO_GUESS, the second
// DAILY, and the third wraps round to CLASSIC.
constexpr ModeLook kLooks[] = {
    {GameMode::NO_GUESS, "NO GUESS", "no-guess"},
    {GameMode::DAILY, "DAILY", "daily"},
    {GameMode::CLASSIC, "CLASSIC", "classic"},
};

GameMode Mode() {
    return CurrentModeManager::Instance()->CurrentMode;
}

TEST_F(TitleModeTest, TheModeButtonStepsThroughTheModesAndKeepsTheChoice) {
    Wait(2.0);
    EXPECT_EQ(Mode(), GameMode::CLASSIC);
    EXPECT_EQ(Screen().modeText->text, "CLASSIC");
    for (const ModeLook& look : kLooks) {
        SCOPED_TRACE(look.caption);
        // Taken before the press, so that SoundsSince returns this press's sound alone.
        const std::size_t mark = SoundMark();
        ASSERT_TRUE(PressMode());
        EXPECT_EQ(Mode(), look.mode);
        const std::string date = "  " + CurrentModeManager::Instance()->dailyDate.Text();
        EXPECT_EQ(Screen().modeText->text, std::string(look.caption) + (look.mode == GameMode::DAILY ? date : ""));
        EXPECT_EQ(Preferences().GetString(CurrentModeManager::kModeKey), look.kept);
        EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"se_stage_select"});
        EXPECT_EQ(Level(), GameLevel::EASY) << "the level stays as it was";
    }
}

TEST_F(TitleModeTest, PlayNamesTheModeAndTheModeChangesOnlyOnTheTitle) {
    Wait(2.0);
    ASSERT_TRUE(PressMode());
    EnterStage(GameLevel::NORMAL);
    EXPECT_EQ(Screen().gameModeText->text, "NO GUESS");
    EXPECT_EQ(Screen().gameLevelText->text, "NORMAL");
    EXPECT_FALSE(PressMode()) << "the mode button is the title's";
    EXPECT_EQ(Mode(), GameMode::NO_GUESS);
}

}  // namespace
}  // namespace voxtrench::testing
