/*
 * Walks through the levels with the title's arrows and checks the name, the arrows shown, the
 * music pitch and the short time in which further presses are ignored. The expected looks stand in
 * one table in arrow order, so a step along the table is one press.
 */
#include <string>
#include <vector>

#include "support/PlaySession.hpp"

namespace voxtrench::testing {
namespace {

using LevelSwitchTest = PlaySession;

// What the title must show and play for one level; the two flags say which arrows are visible.
struct LevelLook {
    GameLevel level;
    const char* name;
    bool previousShown;
    bool followingShown;
    float pitch;
};

constexpr LevelLook kLooks[] = {
    {GameLevel::EASY, "EASY", false, true, 0.9f},
    {GameLevel::NORMAL, "NORMAL", true, true, 1.0f},
    {GameLevel::HARD, "HARD", true, true, 1.1f},
    {GameLevel::EXPERT, "EXPERT", true, false, 1.2f},
};

TEST_F(LevelSwitchTest, EachLevelShowsItsArrowsAndPlaysAtItsPitch) {
    Wait(2.0);
    const auto expect = [this](const LevelLook& look) {
        SCOPED_TRACE(look.name);
        EXPECT_EQ(Level(), look.level);
        EXPECT_EQ(Screen().levelText->text, look.name);
        EXPECT_EQ(Screen().previousLevelButton->ActiveSelf(), look.previousShown);
        EXPECT_EQ(Screen().followingLevelButton->ActiveSelf(), look.followingShown);
        EXPECT_FLOAT_EQ(MusicPitch(), look.pitch);
    };
    expect(kLooks[0]);
    EXPECT_FALSE(Press(GameUIButton::PREVIOUS_LEVEL)) << "no arrow leads below EASY";
    // Goes up through entries 1 to 3 and later back down from 2 to 0, so the middle levels are
    // checked from both sides.
    for (int i = 1; i < 4; ++i) {
        const std::size_t mark = SoundMark();
        ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
        EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"se_stage_select"});
        Wait(0.7);
        expect(kLooks[i]);
    }
    EXPECT_FALSE(Press(GameUIButton::FOLLOWING_LEVEL)) << "no arrow leads past EXPERT";
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(Press(GameUIButton::PREVIOUS_LEVEL));
        Wait(0.7);
        expect(kLooks[i]);
    }
}

TEST_F(LevelSwitchTest, AnArrowWithinTheSwitchIsIgnoredAndOneAfterItActs) {
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    Wait(0.5);
    const std::size_t mark = SoundMark();
    // These three presses fall 0.5 seconds into the switch. They are received, hence true, but
    // level, sounds and shutter must stay as they are.
    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    ASSERT_TRUE(Press(GameUIButton::PREVIOUS_LEVEL));
    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    EXPECT_EQ(Level(), GameLevel::NORMAL);
    EXPECT_TRUE(SoundsSince(mark).empty());
    EXPECT_FALSE(Flags().EnterStageAnimating) << "the stage is not entered during a switch";

    // Brings the total to 0.6 seconds, the moment the flag is released, so the next arrow acts and
    // leads from NORMAL to HARD.
    Wait(0.1);
    EXPECT_FALSE(Flags().ChangeLevelAnimating) << "a switch holds its flag for 0.6 seconds";
    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    EXPECT_EQ(Level(), GameLevel::HARD);
}

TEST_F(LevelSwitchTest, TheStageOfTheChosenLevelKeepsItsPitch) {
    EnterStage(GameLevel::HARD);
    EXPECT_EQ(Edge(), 4);
    EXPECT_EQ(Screen().gameLevelText->text, "HARD");
    EXPECT_EQ(Screen().gameMinesText->text, "12");
    // The pitch chosen on the title must carry over into the stage.
    EXPECT_FLOAT_EQ(MusicPitch(), 1.1f);
    EXPECT_FALSE(Press(GameUIButton::FOLLOWING_LEVEL)) << "the level changes only on the title";
}

}  // namespace
}  // namespace voxtrench::testing
