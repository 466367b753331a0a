/*
 * Plays short games on a headless platform and compares the recorded vibration pulses after each
 * kind of press. TakePulses empties the record as it reads, so a check sees just what happened
 * since the last one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

class HapticsSceneTest : public GameSession {
protected:
    std::vector<int> TakePulses() {
        auto pulses = session->Platform().Haptics().Pulses();
        session->Platform().Haptics().Clear();
        return pulses;
    }
};

TEST_F(HapticsSceneTest, ADigAFlagATurnAndALossBuzzAndNothingElseDoes) {
    EnterStage(GameLevel::NORMAL);
    EXPECT_TRUE(TakePulses().empty()) << "choosing and entering a stage";

    struct Step {
        GameUIButton button;
        std::vector<int> pulses;
    };
    ASSERT_TRUE(Press(GameUIButton::DIG));
    EXPECT_EQ(TakePulses(), std::vector<int>{15}) << "the first dig";
    // A cursor move must stay silent, while a turn in either direction gives one pulse of 15.
    for (const Step& step :
         {Step{GameUIButton::UP_X, {}}, Step{GameUIButton::ROTATE, {15}}, Step{GameUIButton::ROTATE_REVERSE, {15}}}) {
        ASSERT_TRUE(Press(step.button));
        Wait(0.5);
        EXPECT_EQ(TakePulses(), step.pulses) << static_cast<int>(step.button);
    }
    const auto [x, y, z] = FirstMine();
    MoveCursorTo(x, y, z);
    ASSERT_TRUE(Press(GameUIButton::FLAG));
    EXPECT_EQ(TakePulses(), std::vector<int>{30}) << "a flag";
    // The second press takes the flag off again, so that the dig can set off the mine. Its pulses
    // are thrown away to leave the loss alone in the next check.
    ASSERT_TRUE(Press(GameUIButton::FLAG));
    TakePulses();
    ASSERT_TRUE(Press(GameUIButton::DIG));
    ASSERT_EQ(Scene(), GameScene::GAME_OVER);
    EXPECT_EQ(TakePulses(), std::vector<int>{200}) << "the loss";
}

TEST_F(HapticsSceneTest, TheSoundSwitchLeavesTheBuzzOn) {
    // Waits out the opening shutter, which would refuse the presses.
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::BGM));
    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::DIG));
    EXPECT_EQ(TakePulses(), std::vector<int>{15});
}

}  // namespace
}  // namespace voxtrench::testing
