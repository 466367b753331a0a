#pragma once

#include <string>

#include "engine/Runtime.hpp"
#include "ui/Announcement.hpp"

namespace voxtrench {

// What the live region tells of the screen as it is now, read from the holders, the panels shown
// and the keyboard's focus.
AnnouncedGame AnnouncedScreen(const engine::Runtime& runtime, bool japanese);

// The live region's words for the screen as it is now (see Announcement), read from the holders,
// the panels shown and the keyboard's focus.
std::string ScreenAnnouncement(const engine::Runtime& runtime, bool japanese);

}  // namespace voxtrench

namespace voxtrench {

// The live region's words told only when they change, so that a screen reader speaks once for each
// move, dig, flag, panel and focus. The end of a game is said with its time as it was when the game
// ended: after a loss the clock goes on counting on screen, and each of its ticks would be said.
class LiveRegion {
public:
    // The words to tell now; empty while they are the ones told last.
    std::string Changed(const engine::Runtime& runtime, bool japanese);

private:
    std::string told_;
    bool ended_ = false;
    std::string endTime_;
};

}  // namespace voxtrench
