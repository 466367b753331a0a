/*
 * Checks the rules of the mine field through its managers: where mines are placed, how neighbours
 * are counted, how quarter turns add up, when a game is won and what a reset restores. The
 * managers are reached through Instance() and share their state, so a test sets the level first,
 * then the cursor, and only then places mines, since placement depends on both. Cells count as
 * neighbours when they share a face.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/HolderFixture.hpp"

namespace voxtrench {
namespace {

using MineFieldTest = testing::HolderFixture;

// Counts steps along the axes: 0 is the cell itself, 1 a face neighbour, and a cell that shares
// only an edge is already at 2.
int Distance(int x, int y, int z, int cx, int cy, int cz) {
    return std::abs(x - cx) + std::abs(y - cy) + std::abs(z - cz);
}

TEST_F(MineFieldTest, PlacementKeepsTheCursorAndItsFaceNeighboursFree) {
    for (GameLevel level : kLevels) {
        SetLevel(level);
        const int edge = config->FieldEdgeSum(level);
        for (int seed = 0; seed < 200; ++seed) {
            // Seeding anew before each placement lets a failure be repeated from the seed in its
            // message alone.
            runtime.Random() = engine::RandomStream::Seeded(static_cast<std::uint64_t>(seed));
            // Reads the seed as a number in base edge, one digit per axis, so the cursor walks
            // through the cells. With an edge of 3, seed 14 gives (2, 1, 1). Each cell gets a turn
            // as long as the cube has no more than 200 of them.
            const int cx = seed % edge, cy = (seed / edge) % edge, cz = (seed / (edge * edge)) % edge;
            PlaceCursor(cx, cy, cz);
            auto& mines = *MinesPositionManager::Instance();
            mines.SetMines();
            int count = 0;
            for (int x = 0; x < edge; ++x)
                for (int y = 0; y < edge; ++y)
                    for (int z = 0; z < edge; ++z) {
                        if (!mines.answerMinesMap(x, y, z)) continue;
                        ++count;
                        ASSERT_GE(Distance(x, y, z, cx, cy, cz), 2) << "seed " << seed;
                    }
            // The total must be exact: keeping mines away from the cursor may not cost any.
            ASSERT_EQ(count, config->MinesSum(level)) << "seed " << seed;
            ASSERT_EQ(mines.GetAroundMinesSum(cx, cy, cz), 0);
        }
    }
}

// In a cube of edge 2 the cursor and its three face neighbours take four of the eight cells. The
// three mines must then go into the other four, whatever the seed.
TEST_F(MineFieldTest, EasyCornerLeavesExactlyOneOfTheFarCellsFree) {
    SetLevel(GameLevel::EASY);
    for (int seed = 0; seed < 100; ++seed) {
        runtime.Random() = engine::RandomStream::Seeded(static_cast<std::uint64_t>(seed));
        PlaceCursor(1, 0, 1);
        MinesPositionManager::Instance()->SetMines();
        const auto& map = MinesPositionManager::Instance()->answerMinesMap;
        int far = 0;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                for (int z = 0; z < 2; ++z)
                    far += map(x, y, z) && Distance(x, y, z, 1, 0, 1) >= 2;
        ASSERT_EQ(far, 3);
    }
}

TEST_F(MineFieldTest, NeighbourCountsUseFaceNeighboursOnly) {
    SetLevel(GameLevel::NORMAL);
    auto& mines = *MinesPositionManager::Instance();
    // With mines everywhere, a count equals the number of face neighbours inside the field: 3 at a
    // corner up to 6 in the middle. The middle cell is a mine too, and 6 shows that it does not
    // count itself.
    mines.answerMinesMap = Array3<bool>(3, true);
    struct Case {
        int x, y, z;
        int expected;
        const char* where;
    };
    const Case cases[] = {{0, 0, 0, 3, "corner"}, {1, 0, 0, 4, "edge"}, {1, 1, 0, 5, "face"}, {1, 1, 1, 6, "inner"}};
    for (const Case& c : cases) {
        EXPECT_EQ(mines.GetAroundMinesSum(c.x, c.y, c.z), c.expected) << c.where;
    }

    mines.answerMinesMap = Array3<bool>(3, false);
    mines.answerMinesMap(1, 1, 0) = true;  // shares only an edge with (0, 1, 1)
    EXPECT_EQ(mines.GetAroundMinesSum(0, 1, 1), 0) << "a diagonal mine is not counted";
    EXPECT_EQ(mines.GetAroundMinesSum(1, 1, 1), 1);
}

TEST_F(MineFieldTest, FlagAndUndugCountsAreSeparate) {
    SetLevel(GameLevel::NORMAL);
    auto& field = *CurrentMineFieldManager::Instance();
    // Sets two opposite neighbours of the middle cell, leaving 6 - 2 = 4 undug ones.
    State(0, 1, 1) = MineFieldCurrentState::FLAG;
    State(2, 1, 1) = MineFieldCurrentState::DIGGED;
    EXPECT_EQ(field.GetAroundFlagsSum(1, 1, 1), 1);
    EXPECT_EQ(field.GetAroundUndigged(1, 1, 1), 4) << "neither the flag nor the dug cell counts";
    EXPECT_EQ(field.GetFlagsSum(), 1);
}

TEST_F(MineFieldTest, QuarterTurnBookkeeping) {
    using A = MineFieldCurrentRotateAngle;
    using R = Rotate90Direction;
    struct Case {
        std::vector<R> turns;
        A expected;
    };
    // The angle wraps both ways: one turn back from 0 is 270, and four turns forward are 0 again.
    // The last case passes a direction outside the enum, which must turn nothing.
    const Case cases[] = {{{R::CLOCKWISE}, A::_90},
                          {{R::ANTI_CLOCKWISE}, A::_270},
                          {{R::CLOCKWISE, R::ANTI_CLOCKWISE}, A::_0},
                          {{R::CLOCKWISE, R::CLOCKWISE, R::CLOCKWISE, R::CLOCKWISE}, A::_0},
                          {{R::ANTI_CLOCKWISE, R::ANTI_CLOCKWISE}, A::_180},
                          {{static_cast<R>(5)}, A::_0}};
    for (const Case& c : cases) {
        auto& field = *CurrentMineFieldManager::Instance();
        // The field is shared by all the cases, so each has to start again from 0.
        field.mineFieldCurrentRotateAngle = A::_0;
        for (R turn : c.turns)
            field.Rotate(turn);
        EXPECT_EQ(field.mineFieldCurrentRotateAngle, c.expected);
    }
    auto& field = *CurrentMineFieldManager::Instance();
    field.mineFieldCurrentRotateAngle = static_cast<A>(9);
    field.Rotate(R::CLOCKWISE);
    EXPECT_EQ(field.mineFieldCurrentRotateAngle, static_cast<A>(9)) << "an angle out of range stays put";
}

TEST_F(MineFieldTest, WinTestNeedsEverySafeCellDug) {
    SetLevel(GameLevel::EASY);
    auto& field = *CurrentMineFieldManager::Instance();
    auto& mines = *MinesPositionManager::Instance();
    EXPECT_FALSE(field.IsClear()) << "a fresh map is not won";

    PlaceCursor(0, 0, 0);
    mines.SetMines();
    std::vector<std::array<int, 3>> safe;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z)
                if (!mines.answerMinesMap(x, y, z)) safe.push_back({x, y, z});
    // Eight cells less three mines.
    ASSERT_EQ(safe.size(), 5u);

    // Digs all the safe cells but the last. Writing i + 1 < size() avoids size() - 1, which would
    // wrap round to a huge number on an empty list.
    for (std::size_t i = 0; i + 1 < safe.size(); ++i)
        State(safe[i][0], safe[i][1], safe[i][2]) = MineFieldCurrentState::DIGGED;
    const auto& last = safe.back();
    State(last[0], last[1], last[2]) = MineFieldCurrentState::FLAG;
    EXPECT_FALSE(field.IsClear()) << "a flag on a safe cell keeps the game open";
    State(last[0], last[1], last[2]) = MineFieldCurrentState::DIGGED;
    // The mines are still undug and unflagged here, so the dug safe cells alone decide the win.
    EXPECT_TRUE(field.IsClear()) << "mines need no flags";
}

TEST_F(MineFieldTest, ResetFollowsTheLevel) {
    auto& field = *CurrentMineFieldManager::Instance();
    // Leaves a dug cell and a turned field behind, so that the checks after the change of level
    // can tell a real reset from a field that was never touched.
    State(0, 0, 0) = MineFieldCurrentState::DIGGED;
    field.Rotate(Rotate90Direction::CLOCKWISE);
    SetLevel(GameLevel::HARD);
    EXPECT_EQ(field.mineFieldCurrentStatesMap.GetLength(0), 4);
    EXPECT_EQ(field.mineFieldCurrentStatesMap.GetLength(2), 4);
    for (auto state : field.mineFieldCurrentStatesMap)
        EXPECT_EQ(state, MineFieldCurrentState::UNDIGGED);
    EXPECT_EQ(field.mineFieldCurrentRotateAngle, MineFieldCurrentRotateAngle::_0);

    // Writes the level straight into its manager and calls Reset by hand, to see what Reset does
    // with a value outside the enum: the edge stays at the 4 of the level before.
    CurrentLevelManager::Instance()->CurrentLevel = static_cast<GameLevel>(9);
    field.Reset();
    EXPECT_EQ(field.mineFieldCurrentStatesMap.GetLength(0), 4) << "an unknown level keeps the old map";
}

}  // namespace
}  // namespace voxtrench
