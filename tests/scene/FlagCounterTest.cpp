#include <optional>
#include <string>

#include "field/CurrentMineFieldManager.hpp"
#include "support/PlaySession.hpp"

namespace voxtrench::testing {
namespace {

// The play screen's flag counter against the flags on the board, after digs that spread through
// flags: the counter shows the board's number at once, not at the next FLAG press.
class FlagCounterTest : public PlaySession {
protected:
    const std::string& Counter() const { return Screen().flagsText->GetComponent<engine::TextLabel>()->text; }
    int FlagsOnBoard() const { return CurrentMineFieldManager::Instance()->GetFlagsSum(); }

    // An undug safe cell with no mined neighbour and an undug neighbour to flag, so that digging
    // it spreads through that flag; none when the board has no such cell.
    std::optional<std::pair<Cell, Cell>> SpreadThroughAFlag() const {
        for (const Cell& cell : AllCells()) {
            if (IsMine(cell) || State(cell) != MineFieldCurrentState::UNDIGGED || MinesAround(cell) != 0) continue;
            for (const Cell& next : Neighbours(cell))
                if (State(next) == MineFieldCurrentState::UNDIGGED) return std::pair{cell, next};
        }
        return std::nullopt;
    }
};

TEST_F(FlagCounterTest, TheFirstDigSpreadingThroughAFlagShowsTheFlagGone) {
    EnterStage(GameLevel::NORMAL);
    // The first dig keeps the cursor cell and its neighbours free of mines, so it spreads to them.
    const Cell cursor = {Cursor()[0], Cursor()[1], Cursor()[2]};
    PressAt(Neighbours(cursor).front(), GameUIButton::FLAG);
    ASSERT_EQ(Counter(), "1");
    PressAt(cursor, GameUIButton::DIG);
    ASSERT_EQ(State(Neighbours(cursor).front()), MineFieldCurrentState::DIGGED) << "the spread took the flag";
    EXPECT_EQ(Counter(), "0");
}

TEST_F(FlagCounterTest, ALaterDigSpreadingThroughFlagsShowsTheFlagsLeft) {
    std::optional<std::pair<Cell, Cell>> found;
    for (std::uint64_t seed = 1; seed <= 200 && !found; ++seed) {
        SessionOptions options;
        options.seed = seed;
        Start(options);
        EnterStage(GameLevel::HARD);
        ASSERT_TRUE(Press(GameUIButton::DIG));
        found = SpreadThroughAFlag();
    }
    ASSERT_TRUE(found) << "no seed gives the board";
    const auto [cell, flagged] = *found;
    // A flag that stays, on a mine, so the counter has a number left to show.
    const auto [mx, my, mz] = FirstMine();
    PressAt({mx, my, mz}, GameUIButton::FLAG);
    PressAt(flagged, GameUIButton::FLAG);
    ASSERT_EQ(Counter(), "2");
    PressAt(cell, GameUIButton::DIG);
    ASSERT_EQ(Scene(), GameScene::PLAYING_GAME);
    ASSERT_EQ(FlagsOnBoard(), 1);
    EXPECT_EQ(Counter(), "1");
}

}  // namespace
}  // namespace voxtrench::testing
