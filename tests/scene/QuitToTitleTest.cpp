/*
 * Follows a player who leaves a stage for the title and then enters again, once before any dig and
 * once after one. A game counts as abandoned only in the second case, and the count must appear in
 * both the live results and the preferences. The cube's rotation and the timer are sampled before
 * quitting and compared on the title screen. Entering the next stage must then reset both.
 */
#include <string>

#include "support/PlaySession.hpp"

namespace voxtrench::testing {
namespace {

struct QuitCase {
    const char* name;
    bool digFirst;
    // The number of abandoned games expected after the quit, in memory and in the store.
    int abandoned;
};

class QuitToTitleTest : public PlaySession, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitToTitleTest, CountsOnlyAStartedGameAndLeavesTheCubeAsTurned) {
    EnterStage();
    const glm::quat entered = CurrentCube().WorldRotation();
    ASSERT_TRUE(Press(GameUIButton::ROTATE));
    Wait(0.4);
    if (GetParam().digFirst) {
        ASSERT_TRUE(Press(GameUIButton::DIG));
    }
    Wait(0.5);
    const glm::quat left = CurrentCube().WorldRotation();
    // Confirms that the turn has finished, so that the sample taken above is a resting position.
    ASSERT_NEAR(DegreesBetween(left, entered), 90.0f, 0.5f);
    const float timeLeft = Timer().passedTime;

    ASSERT_TRUE(Press(GameUIButton::BACK_TO_TITLE));
    EXPECT_EQ(Results().quitSum_Easy, GetParam().abandoned) << "counted at the press, before the shutter closes";
    // The second press comes while the first is still taking effect. The counts checked after it
    // must not have grown.
    EXPECT_TRUE(Press(GameUIButton::BACK_TO_TITLE)) << "still on screen while the shutter closes";
    // Reading a missing key gives 0 too, so HasKey is needed to tell "never written" from a stored
    // zero.
    EXPECT_EQ(Preferences().HasKey("QuitSum_Easy"), GetParam().digFirst);
    EXPECT_EQ(Preferences().GetInt("QuitSum_Easy"), GetParam().abandoned);

    WaitForScene(GameScene::TITLE);
    EXPECT_LT(DegreesBetween(CurrentCube().WorldRotation(), left), 2.0f) << "the spin starts where the player left";
    Wait(2.0);
    EXPECT_FALSE(Flags().EnterStageAnimating);
    EXPECT_EQ(Results().quitSum_Easy, GetParam().abandoned) << "one game is abandoned once";
    EXPECT_EQ(Results().loseSum_Easy, 0);
    EXPECT_GT(DegreesBetween(CurrentCube().WorldRotation(), left), 20.0f) << "the title cube spins";
    EXPECT_FALSE(session->Platform().Ads().InterstitialShowing()) << "quitting shows no interstitial";
    if (GetParam().digFirst) {
        EXPECT_TRUE(Timer().isOn);
        // The wait above alone adds two seconds, and the shutter's closing time comes on top, so a
        // stopped timer could not pass.
        EXPECT_GT(Timer().passedTime, timeLeft + 2.0f) << "the timer runs on until the next stage";
    } else {
        EXPECT_FALSE(Timer().isOn);
        EXPECT_EQ(Timer().passedTime, 0.0f);
    }

    EnterStage();
    EXPECT_EQ(Timer().passedTime, 0.0f) << "the next stage starts the time afresh";
    EXPECT_LT(DegreesBetween(CurrentCube().WorldRotation(), entered), 0.01f) << "and the cube at rest";
    EXPECT_EQ(CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle, MineFieldCurrentRotateAngle::_0)
        << "with the buttons unturned";
    // Stepping along x shows that the mapping is back to unturned. After the earlier quarter turn
    // this button would have moved the cursor along z.
    ASSERT_TRUE(Press(GameUIButton::UP_X));
    EXPECT_EQ(Cursor(), (Cell{1, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Quit, QuitToTitleTest,
                         ::testing::Values(QuitCase{"BeforeTheFirstDig", false, 0},
                                           QuitCase{"AfterTheFirstDig", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voxtrench::testing
