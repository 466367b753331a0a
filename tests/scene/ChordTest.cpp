/*
 * Checks what DIG and FLAG do on a cell that is already dug, where they act on its neighbours, and
 * how the first dig and the spreading dig treat flags. Most tests describe a board shape to
 * FindBoard and work on the first seed that has it. They then set flags, move the cursor back to
 * the chosen cell, take a sound mark and press one button, and compare cell states, sounds and the
 * parts shown. Flags come before the mark because setting one makes a sound itself.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/PlaySession.hpp"

namespace voxtrench::testing {
namespace {

// Boards come from the seed; each test looks through seeds for the first board after a first
// dig at NORMAL that has the shape it needs.
class ChordSession : public PlaySession {
protected:
    using Finder = std::function<std::optional<Cell>()>;

    // Each seed starts a new session, and the search stops at the first match, so the board that
    // was found is still the one in play on return. The finder runs after the first dig, because
    // the mines are not placed until then.
    Cell FindBoard(const Finder& find) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            SessionOptions options;
            options.seed = seed;
            Start(options);
            EnterStage(GameLevel::NORMAL);
            EXPECT_TRUE(Press(GameUIButton::DIG));
            if (const auto cell = find()) return *cell;
        }
        ADD_FAILURE() << "no seed gives the board";
        return {0, 0, 0};
    }

    // Flagged cells count as undug. The order of Neighbours is kept, and the wrong-flag test
    // relies on that to know which cell the chord reaches first.
    std::vector<Cell> UndugAround(const Cell& cell) const {
        std::vector<Cell> undug;
        for (const Cell& next : Neighbours(cell))
            if (State(next) != MineFieldCurrentState::DIGGED) undug.push_back(next);
        return undug;
    }
    std::vector<Cell> DugCells() const {
        std::vector<Cell> dug;
        for (const Cell& cell : AllCells())
            if (State(cell) == MineFieldCurrentState::DIGGED) dug.push_back(cell);
        return dug;
    }
    std::vector<MineFieldCurrentState> Board() const {
        std::vector<MineFieldCurrentState> states;
        for (const Cell& cell : AllCells())
            states.push_back(State(cell));
        return states;
    }
    // Counts the cells without a mine that still have to be dug, flagged ones included.
    int SafeUndug() const {
        int left = 0;
        for (const Cell& cell : AllCells())
            left += !IsMine(cell) && State(cell) != MineFieldCurrentState::DIGGED;
        return left;
    }
    // Each press moves the cursor to its cell, so callers must move it back before a chord. FLAG
    // also takes a flag away, so the cells should be unflagged and listed once.
    void FlagEach(const std::vector<Cell>& cells) {
        for (const Cell& cell : cells)
            PressAt(cell, GameUIButton::FLAG);
    }
};

struct DigAroundCase {
    const char* name;
    // How many of the neighbouring mines are left without a flag.
    int flagsShort;
    bool digs;
};

class DigAroundTest : public ChordSession, public ::testing::WithParamInterface<DigAroundCase> {};

TEST_P(DigAroundTest, DigsTheUnflaggedNeighboursOnlyWhenTheFlagsMatchTheCount) {
    // A dug figure with safe neighbours still to dig, and more safe cells elsewhere, so that the
    // chord does not end the game.
    const Cell centre = FindBoard([this]() -> std::optional<Cell> {
        for (const Cell& cell : DugCells()) {
            // A cell with no mines around has no flag to leave out: shortening an empty list by
            // one would wrap the unsigned size round to a huge number.
            if (MinesAround(cell) == 0) continue;
            int safe = 0;
            for (const Cell& next : UndugAround(cell))
                safe += !IsMine(next);
            // With 2 safe neighbours the board needs at least 4 safe undug cells, so some are left
            // beyond those the chord is aimed at.
            if (safe > 0 && SafeUndug() > safe + 1) return cell;
        }
        return std::nullopt;
    });
    std::vector<Cell> mines;
    for (const Cell& next : Neighbours(centre))
        if (IsMine(next)) mines.push_back(next);
    // Drops flags from the end of the list: 3 mines with one short leave 2 flags, which no longer
    // match the figure 3.
    mines.resize(mines.size() - static_cast<std::size_t>(GetParam().flagsShort));
    FlagEach(mines);
    MoveCursorTo(centre[0], centre[1], centre[2]);
    // Taken after the flags are set, so that any difference later comes from the chord alone.
    const std::vector<MineFieldCurrentState> before = Board();
    const int digs = DigSum();
    const std::size_t mark = SoundMark();
    log.Take();

    ASSERT_TRUE(Press(GameUIButton::DIG));
    EXPECT_EQ(Scene(), GameScene::PLAYING_GAME);
    EXPECT_EQ(log.Contains("DIG AROUND"), GetParam().digs);
    // The chord counts as one dig however many cells it opens, and likewise plays a single sound.
    EXPECT_EQ(DigSum(), digs + (GetParam().digs ? 1 : 0));
    EXPECT_EQ(SoundsSince(mark), GetParam().digs ? std::vector<std::string>{"se_dig"} : std::vector<std::string>{});
    if (!GetParam().digs) {
        EXPECT_EQ(Board(), before);
        return;
    }
    for (const Cell& next : Neighbours(centre)) {
        const auto expected = IsMine(next) ? MineFieldCurrentState::FLAG : MineFieldCurrentState::DIGGED;
        EXPECT_EQ(State(next), expected);
        // Checks the drawn parts as well as the states, since a dug cell must also change its
        // look.
        EXPECT_EQ(Shows(next, "Sphere"), !IsMine(next)) << "the chord repaints";
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, DigAroundTest,
                         ::testing::Values(DigAroundCase{"MatchTheCount", 0, true},
                                           DigAroundCase{"OneShort", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using ChordTest = ChordSession;

TEST_F(ChordTest, AWrongFlagLetsTheChordReachAMineAndEndsItThere) {
    // The first undug neighbour in the fixed order is a mine left unflagged, a safe neighbour
    // after it must stay undug, and one safe neighbour carries the wrong flag.
    Cell mine{}, untouched{}, wrong{};
    const Cell centre = FindBoard([&]() -> std::optional<Cell> {
        for (const Cell& cell : DugCells()) {
            const std::vector<Cell> undug = UndugAround(cell);
            // The chord takes the neighbours in order, so a mine at the front is the first cell it
            // reaches, before any safe one.
            if (undug.empty() || !IsMine(undug.front())) continue;
            std::vector<Cell> safeAfter;
            for (const Cell& next : undug)
                if (!IsMine(next)) safeAfter.push_back(next);
            // Two are needed so that the untouched cell and the wrongly flagged one are different
            // cells.
            if (safeAfter.size() < 2) continue;
            // Written to the outer variables only once a cell fits, so they belong to the centre
            // that is returned.
            mine = undug.front();
            untouched = safeAfter.front();
            wrong = safeAfter.back();
            return cell;
        }
        return std::nullopt;
    });
    // The wrong flag makes up for the mine left out: with 3 mines there are 2 right flags and 1
    // wrong one, so the count matches and the chord goes ahead.
    std::vector<Cell> flags{wrong};
    for (const Cell& next : Neighbours(centre))
        if (IsMine(next) && next != mine) flags.push_back(next);
    FlagEach(flags);
    MoveCursorTo(centre[0], centre[1], centre[2]);
    const std::size_t mark = SoundMark();

    ASSERT_TRUE(Press(GameUIButton::DIG));
    EXPECT_EQ(Scene(), GameScene::GAME_OVER);
    EXPECT_EQ(Results().loseSum_Normal, 1) << "one loss, however many mines the chord could reach";
    EXPECT_EQ(State(untouched), MineFieldCurrentState::UNDIGGED) << "the chord stops at the mine";
    EXPECT_EQ(State(wrong), MineFieldCurrentState::FLAG);
    EXPECT_TRUE(Shows(mine, "Bomb"));
    // The ending sound is the only one; a chord that hits a mine at once plays no dig sound.
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"se_game_over"});
    EXPECT_TRUE(Shows(mine, "Blast")) << "the ending marks the mine the chord reached";
    EXPECT_FALSE(Shows(centre, "Blast")) << "not the cursor's cell";
    EXPECT_TRUE(Shows(wrong, "Cross"));
    for (const Cell& flag : flags)
        EXPECT_EQ(Shows(flag, "Cross"), flag == wrong) << "only the wrong flag is crossed";
}

TEST_F(ChordTest, FlagOnADugCellFlagsAllItsUndugNeighboursThenClearsThem) {
    const Cell centre = FindBoard([this]() -> std::optional<Cell> {
        // At least three, so that after one is flagged by hand two or more remain for the chord.
        for (const Cell& cell : DugCells())
            if (UndugAround(cell).size() >= 3) return cell;
        return std::nullopt;
    });
    const std::vector<Cell> around = UndugAround(centre);
    FlagEach({around.front()});
    MoveCursorTo(centre[0], centre[1], centre[2]);
    std::size_t mark = SoundMark();
    log.Take();

    ASSERT_TRUE(Press(GameUIButton::FLAG));
    // The log gives the flagged neighbours against the unflagged ones: with four undug and one
    // flagged beforehand it reads 1/3.
    EXPECT_TRUE(log.Contains("1/" + std::to_string(around.size() - 1)));
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"se_set_flag"}) << "one sound for the chord";
    for (const Cell& next : around) {
        EXPECT_EQ(State(next), MineFieldCurrentState::FLAG);
        EXPECT_TRUE(Shows(next, "Flag"));
    }
    const auto* counter = Screen().flagsText->GetComponent<engine::TextLabel>();
    // The flag set by hand is counted once, so the chord added to it and did not toggle it off.
    EXPECT_EQ(counter->text, std::to_string(around.size()));

    mark = SoundMark();
    // All the neighbours now carry flags, and in that state the same press removes them instead.
    ASSERT_TRUE(Press(GameUIButton::FLAG));
    EXPECT_TRUE(SoundsSince(mark).empty()) << "taking flags away is silent";
    for (const Cell& next : around)
        EXPECT_EQ(State(next), MineFieldCurrentState::UNDIGGED);
    EXPECT_EQ(counter->text, "0");
}

// The first DIG does two things, and the flag blocks only one of them: the mines are laid and the
// timer starts, but no cell opens and no dig is counted. The cursor stands on cell 0, 0, 0 from
// the start, so no move is needed.
TEST_F(ChordTest, TheFirstDigOnAFlaggedCellPlacesTheMinesButDigsNothing) {
    EnterStage();
    ASSERT_TRUE(Press(GameUIButton::FLAG));
    const std::size_t mark = SoundMark();
    ASSERT_TRUE(Press(GameUIButton::DIG));
    EXPECT_EQ(Scene(), GameScene::PLAYING_GAME);
    EXPECT_TRUE(Timer().isOn);
    EXPECT_EQ(DigSum(), 0);
    EXPECT_TRUE(SoundsSince(mark).empty());
    EXPECT_TRUE(DugCells().empty());
    EXPECT_EQ(State(Cell{0, 0, 0}), MineFieldCurrentState::FLAG);
    int mines = 0;
    for (const Cell& cell : AllCells())
        mines += IsMine(cell);
    // EnterStage was called without a level and gives the easy one, hence this number.
    EXPECT_EQ(mines, Config().MinesSum_Easy);
    EXPECT_FALSE(IsMine(Cell{0, 0, 0}));
    for (const Cell& next : Neighbours({0, 0, 0}))
        EXPECT_FALSE(IsMine(next)) << "the cursor's neighbours stay free";

    // Takes the flag off again; the next dig then opens the cell and is the first one counted.
    ASSERT_TRUE(Press(GameUIButton::FLAG));
    const std::size_t beforeDig = SoundMark();
    ASSERT_TRUE(Press(GameUIButton::DIG));
    EXPECT_EQ(DigSum(), 1);
    EXPECT_EQ(State(Cell{0, 0, 0}), MineFieldCurrentState::DIGGED);
    EXPECT_EQ(SoundsSince(beforeDig), std::vector<std::string>{"se_dig"});
}

// The flag goes on before any mine exists. The first dig then keeps the cursor's cell and its
// neighbours free of mines, so 0, 0, 0 has no mine around it and the dig spreads to the flagged
// cell beside it, for any seed. The flag must disappear from the drawing as well as from the
// state.
TEST_F(ChordTest, TheSpreadDigsThroughAFlag) {
    EnterStage(GameLevel::NORMAL);
    PressAt({1, 0, 0}, GameUIButton::FLAG);
    PressAt({0, 0, 0}, GameUIButton::DIG);
    EXPECT_EQ(State(Cell{1, 0, 0}), MineFieldCurrentState::DIGGED);
    EXPECT_FALSE(Shows({1, 0, 0}, "Flag"));
    EXPECT_TRUE(Shows({1, 0, 0}, "Sphere"));
}

}  // namespace
}  // namespace voxtrench::testing
