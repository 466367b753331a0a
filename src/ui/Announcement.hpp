#pragma once

#include <cstdint>
#include <string>

#include "core/GameEnum.hpp"
#include "field/Cell.hpp"

namespace voxtrench {

// An overlay over the screen, as a screen reader names it.
enum class AnnouncedPanel { NONE, RECORDS, RULES, INFORMATION, REVIEW, RANKING };

// What a player who cannot see the screen needs to hear of it.
struct AnnouncedGame {
    GameScene scene = GameScene::TITLE;
    GameLevel level = GameLevel::EASY;
    AnnouncedPanel panel = AnnouncedPanel::NONE;
    Cell cursor;
    MineFieldCurrentState cell = MineFieldCurrentState::UNDIGGED;
    // Of the cursor's cell; said only once it is dug.
    std::int32_t minesAround = 0;
    std::int32_t flagsLeft = 0;
    // The play time as the screen shows it, said at the end of a game.
    std::string time;
    // The name of what the keyboard's focus is on; empty without a focus.
    std::string focus;
    bool japanese = false;
};

// The words for a live region: the screen or the panel, the cursor's cell and the flags left
// while playing, the result and the time at the end, then the focus. Each move, dig or flag
// changes them, and the clock's ticking never does, so a screen reader speaks on the player's
// actions only.
std::string Announcement(const AnnouncedGame& game);

}  // namespace voxtrench
