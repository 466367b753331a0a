/*
 * Checks that presses during the opening shutter are received but change nothing, and that a
 * background tap works afterwards.
 */
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

using LaunchTest = GameSession;

TEST_F(LaunchTest, TheOpeningShutterRefusesPressesUntilItHasFinished) {
    ASSERT_TRUE(Flags().EnterStageAnimating);
    EXPECT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    EXPECT_TRUE(Press(GameUIButton::BACKGROUND));
    Wait(0.5);
    EXPECT_EQ(Scene(), GameScene::TITLE);
    EXPECT_EQ(CurrentLevelManager::Instance()->CurrentLevel, GameLevel::EASY) << "the arrow was refused";

    Wait(1.5);
    EXPECT_FALSE(Flags().EnterStageAnimating);
    EXPECT_TRUE(Press(GameUIButton::BACKGROUND));
    EXPECT_TRUE(Flags().EnterStageAnimating);
    // The scene changes partway through the entering animation, so the flag is checked before this
    // wait and the scene after it.
    Wait(0.35);
    EXPECT_EQ(Scene(), GameScene::START_GAME) << "the stage is set once the shutter has closed";
}

}  // namespace
}  // namespace voxtrench::testing
