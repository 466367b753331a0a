/*
 * Compares the whole text Announcement returns with the expected words, so a changed space or full
 * stop fails too. Each row builds an AnnouncedGame by hand, from the defaults or from Playing, and
 * With adjusts the fields that row is about. No session runs, so a row depends on nothing but the
 * fields of its own game.
 */
#include <gtest/gtest.h>

#include "ui/Announcement.hpp"

namespace voxtrench {
namespace {

using S = MineFieldCurrentState;

struct AnnouncementCase {
    const char* name;
    AnnouncedGame game;
    const char* words;
};

// Leaves the level at its default, which the fresh stage row relies on: it expects "Stage EASY"
// without setting one.
AnnouncedGame Playing(Cell cursor, S cell, int around, int flagsLeft) {
    AnnouncedGame game;
    game.scene = GameScene::PLAYING_GAME;
    game.cursor = cursor;
    game.cell = cell;
    game.minesAround = around;
    game.flagsLeft = flagsLeft;
    return game;
}

// The game comes in by value, so the change is made to a copy and the result can stand directly in
// a table row.
template <class Change>
AnnouncedGame With(AnnouncedGame game, Change change) {
    change(game);
    return game;
}

TEST(AnnouncementTest, SaysTheScreenTheCellTheFlagsTheResultAndTheFocus) {
    const AnnouncementCase cases[] = {
        {"the title", With(AnnouncedGame{}, [](auto& g) { g.level = GameLevel::HARD; }), "Title screen, level HARD."},
        {"a fresh stage", With(Playing({0, 0, 0}, S::UNDIGGED, 0, 3), [](auto& g) { g.scene = GameScene::START_GAME; }),
         "Stage EASY. x 0, y 0, z 0: undug. Flags left: 3."},
        {"a dug cell", Playing({2, 1, 3}, S::DIGGED, 2, 5), "x 2, y 1, z 3: dug, 2 mines around. Flags left: 5."},
        {"one mine", Playing({1, 0, 1}, S::DIGGED, 1, 5), "x 1, y 0, z 1: dug, 1 mine around. Flags left: 5."},
        {"no mine", Playing({1, 0, 1}, S::DIGGED, 0, 5), "x 1, y 0, z 1: dug, no mines around. Flags left: 5."},
        {"a flag", Playing({1, 1, 0}, S::FLAG, 0, 2), "x 1, y 1, z 0: flagged. Flags left: 2."},
        {"an undug cell says nothing of its mines", Playing({0, 1, 0}, S::UNDIGGED, 4, 3),
         "x 0, y 1, z 0: undug. Flags left: 3."},
        {"more flags than mines", Playing({0, 0, 0}, S::FLAG, 0, -1), "x 0, y 0, z 0: flagged. Flags left: -1."},
        {"a clear",
         With(AnnouncedGame{},
              [](auto& g) {
                  // With no panel set, this scene reads out the result; the later row with the
                  // same scene and the RANKING panel expects the panel and focus instead.
                  g.scene = GameScene::CLEAR_SHOW_RANKING;
                  g.level = GameLevel::NORMAL;
                  g.time = "00:07:250";
              }),
         "Cleared NORMAL. Time 00:07:250."},
        {"a loss",
         With(AnnouncedGame{},
              [](auto& g) {
                  g.scene = GameScene::GAME_OVER;
                  g.time = "01:02:003";
              }),
         "Game over. Time 01:02:003."},
        {"a panel over the play",
         With(Playing({0, 0, 0}, S::UNDIGGED, 0, 3), [](auto& g) { g.panel = AnnouncedPanel::RULES; }), "Rules open."},
        {"the ranking with the focus on its send button",
         With(AnnouncedGame{},
              [](auto& g) {
                  g.scene = GameScene::CLEAR_SHOW_RANKING;
                  g.panel = AnnouncedPanel::RANKING;
                  g.focus = "SEND";
              }),
         "Ranking open. Focus: SEND."},
        {"in Japanese", With(Playing({2, 1, 3}, S::DIGGED, 2, 5), [](auto& g) { g.japanese = true; }),
         "x 2, y 1, z 3: 開封済み、周りの地雷 2. 残りの旗 5."},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the row's name tells which one
    // failed.
    for (const AnnouncementCase& c : cases)
        EXPECT_EQ(Announcement(c.game), c.words) << c.name;
}

// The scene stays PLAYING_GAME while the time is set, unlike the clear and loss rows, where the
// time is part of the words.
TEST(AnnouncementTest, TheClockRunningDuringPlayChangesNothing) {
    AnnouncedGame game = Playing({1, 1, 1}, S::UNDIGGED, 0, 3);
    const std::string before = Announcement(game);
    game.time = "00:03:100";
    EXPECT_EQ(Announcement(game), before);
}

}  // namespace
}  // namespace voxtrench
