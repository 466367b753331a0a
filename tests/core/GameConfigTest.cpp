/*
 * Checks the edge and mine count of each level, the limit on mines for a field, and what happens
 * to a configuration that goes over it. The fixture supplies the config and the other shared
 * objects; the clamping test builds them itself, since its counts must be in place beforehand. Two
 * further tests pin the enumerations' names and values and the music switch.
 */
#include <gtest/gtest.h>

#include "core/EnumNames.hpp"
#include "engine/Log.hpp"
#include "support/HolderFixture.hpp"

namespace voxtrench {
namespace {

using GameConfigTest = testing::HolderFixture;

TEST_F(GameConfigTest, PerLevelLookups) {
    struct Case {
        GameLevel level;
        int edge;
        int mines;
    };
    // The last row is a number with no level of its own; both lookups answer 0 for it.
    const Case cases[] = {{GameLevel::EASY, 2, 3},
                          {GameLevel::NORMAL, 3, 6},
                          {GameLevel::HARD, 4, 12},
                          {GameLevel::EXPERT, 5, 24},
                          {static_cast<GameLevel>(7), 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(config->FieldEdgeSum(c.level), c.edge);
        EXPECT_EQ(config->MinesSum(c.level), c.mines);
    }
    EXPECT_EQ(AnimationConfig::Instance()->AutoRotateSpeed_Normal, AnimationConfig::Instance()->AutoRotateSpeed_Hard);
}

TEST_F(GameConfigTest, EnumerationsKeepTheirValues) {
    EXPECT_EQ(EnumNames<GameUIButton>().size(), 21u);
    EXPECT_EQ(static_cast<int>(GameUIButton::SHOW_RULE), 20);
    EXPECT_EQ(ParseEnum<GameUIButton>("DIG"), GameUIButton::DIG);
    // Names match by exact case, and text that matches none gives an empty optional.
    EXPECT_EQ(ParseEnum<GameUIButton>("dig"), std::nullopt);
    EXPECT_EQ(EnumName(SE::SETTING_OUT), "SETTING_OUT");
}

TEST_F(GameConfigTest, SwitchBgmTwiceRestoresTheSetting) {
    auto& bgm = *CurrentBgmSettingManager::Instance();
    // The starting state is read, not assumed, so the test holds whether the music begins on or
    // off.
    const bool before = bgm.isBgmOn;
    bgm.SwitchBgmIsOn();
    EXPECT_NE(bgm.isBgmOn, before);
    bgm.SwitchBgmIsOn();
    EXPECT_EQ(bgm.isBgmOn, before);
}

TEST(MineLimitTest, MostMinesThatFitAroundAFirstDig) {
    struct Case {
        int edge;
        int limit;
    };
    // The limits equal the cells of the cube less the dug cell and its face neighbours: 8 - 4 = 4
    // for edge 2, where every cell is a corner, 27 - 7 = 20 for edge 3 and 125 - 7 = 118 for edge
    // 5.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 4}, Case{3, 20}, Case{5, 118}}) {
        EXPECT_EQ(GameConfig::MaxMinesFor(c.edge), c.limit) << c.edge;
    }
}

class ClampTest : public testing::HolderFixture {
protected:
    // Left empty so that the base set-up doesn't run before the test has changed the mine counts.
    void SetUp() override {}
};

TEST_F(ClampTest, AnImpossibleMineCountIsClampedWithOneErrorPerLevel) {
    engine::LogCapture log;
    BuildHolders([](GameConfig& c) {
        c.MinesSum_Easy = 5;
        c.MinesSum_Expert = 200;
    });
    EXPECT_EQ(config->MinesSum_Easy, 4);
    EXPECT_EQ(config->MinesSum_Normal, 6) << "levels that fit are left alone";
    EXPECT_EQ(config->MinesSum_Expert, 118);
    int errors = 0;
    for (const auto& line : log.Lines())
        errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 2);

    // The clamped count still places: the draw always has room.
    SetLevel(GameLevel::EASY);
    // In a field of edge 2 a cell has three face neighbours, so four of the eight cells remain,
    // just enough for the four mines.
    PlaceCursor(1, 1, 1);
    MinesPositionManager::Instance()->SetMines();
    int mines = 0;
    for (bool mine : MinesPositionManager::Instance()->answerMinesMap)
        mines += mine;
    EXPECT_EQ(mines, 4);
}

}  // namespace
}  // namespace voxtrench
