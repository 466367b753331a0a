/*
 * Checks the texts and colours made from levels, mine counts and durations. Level and colour tests
 * run on the fixture's shared objects, because mine texts and colours are looked up there at the
 * time of the call; the time tests need no fixture. Input outside the known range gives an empty
 * text or a fully transparent colour.
 */
#include <gtest/gtest.h>

#include "core/GameConverter.hpp"
#include "support/HolderFixture.hpp"

namespace voxtrench {
namespace {

using ConverterTest = testing::HolderFixture;

TEST_F(ConverterTest, LevelTexts) {
    struct Case {
        GameLevel level;
        const char* name;
        const char* field;
        const char* mines;
    };
    // The last two rows lie just past either end of the levels, and all three texts are empty for
    // them.
    const Case cases[] = {{GameLevel::EASY, "EASY", "2x2x2", "3"},  {GameLevel::NORMAL, "NORMAL", "3x3x3", "6"},
                          {GameLevel::HARD, "HARD", "4x4x4", "12"}, {GameLevel::EXPERT, "EXPERT", "5x5x5", "24"},
                          {static_cast<GameLevel>(4), "", "", ""},  {static_cast<GameLevel>(-1), "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        EXPECT_EQ(GameConverter::ConvertToString(c.level), c.name);
        EXPECT_EQ(GameConverter::ConvertToFieldString(c.level), c.field);
        EXPECT_EQ(GameConverter::ConvertToMinesString(c.level), c.mines);
    }
}

TEST_F(ConverterTest, MinesTextFollowsTheConfigurationButFieldTextDoesNot) {
    config->MinesSum_Expert = 30;
    // The edge is changed as well, yet the field text stays "5x5x5": it doesn't read the
    // configuration.
    config->FieldEdgeSum_Expert = 6;
    EXPECT_EQ(GameConverter::ConvertToMinesString(GameLevel::EXPERT), "30");
    EXPECT_EQ(GameConverter::ConvertToFieldString(GameLevel::EXPERT), "5x5x5");
}

TEST_F(ConverterTest, ColoursCoverCountsOneToSixOnly) {
    GameColor& colors = *GameColor::Instance();
    // The two ends of the range get different colours, so an answer shifted by one count can't
    // pass.
    colors.AroundMines1Color = {0.1f, 0.2f, 0.3f, 1.0f};
    colors.AroundMines6Color = {0.6f, 0.5f, 0.4f, 1.0f};
    EXPECT_EQ(GameConverter::ConvertToColor(1), colors.AroundMines1Color);
    EXPECT_EQ(GameConverter::ConvertToColor(6), colors.AroundMines6Color);
    for (int outside : {0, -1, 7, 100}) {
        // Alpha alone is checked; the other channels are left open.
        EXPECT_EQ(GameConverter::ConvertToColor(outside).a, 0.0f) << outside;
    }
}

TEST(TimeTextTest, FloatSecondsRoundHalfAwayFromZero) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding happens in FromSeconds, before the split into fields, so 59.9996 becomes 60,000 ms
    // and carries into the minute. Hours are counted as minutes, which gives 6000 s =
    // "100:00:000", but whole days drop out: 90,000 s is a day and an hour and shows "60:00:000".
    const Case cases[] = {{0.0f, "00:00:000"},      {12.3456f, "00:12:346"}, {59.9996f, "01:00:000"},
                          {5999.999f, "99:59:999"}, {6000.0f, "100:00:000"}, {90000.0f, "60:00:000"},
                          {86400.0f, "00:00:000"},  {0.0005f, "00:00:001"},  {65.25f, "01:05:250"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameConverter::ConvertToString(TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
    }
}

TEST(TimeTextTest, DurationsOfWholeMilliseconds) {
    EXPECT_EQ(GameConverter::ConvertToString(TimeSpan::FromMilliseconds(62'345)), "01:02:345");
    // One tick short of a whole millisecond still shows zero, where rounding would give 001.
    EXPECT_EQ(GameConverter::ConvertToString(TimeSpan{9'999}), "00:00:000") << "ticks below a millisecond are cut";
}

}  // namespace
}  // namespace voxtrench
