#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session/ScreenAnnouncement.hpp"
#include "support/GameSession.hpp"

namespace voxtrench {
namespace {

// What the live region tells, frame by frame, over a game played to its end and the seconds after.
class LiveRegionTest : public testing::GameSession {
protected:
    void Note() {
        if (std::string text = region.Changed(session->Runtime(), false); !text.empty()) told.push_back(text);
    }
    void NotedFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            Note();
        }
    }
    // The words told since the game ended, from the last press on.
    std::vector<std::string> ToldAfter(std::size_t before) const {
        return {told.begin() + static_cast<std::ptrdiff_t>(before), told.end()};
    }

    LiveRegion region;
    std::vector<std::string> told;
};

TEST_F(LiveRegionTest, TheEndOfAGameIsToldOnceWithItsTimeWhileTheClockRunsOn) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "a clear" : "a loss");
        Start();
        told.clear();
        region = LiveRegion();
        EnterStage();
        Note();
        ASSERT_TRUE(Press(GameUIButton::DIG));
        Wait(1.5);
        Note();
        const std::size_t before = told.size();
        if (win) {
            DigEverySafeCell();
        } else {
            const auto [x, y, z] = FirstMine();
            MoveCursorTo(x, y, z);
            ASSERT_TRUE(Press(GameUIButton::DIG));
        }
        Note();
        const std::string time = Text("TimeText");
        // The result stays on screen for seconds; after a loss the clock on screen counts on.
        NotedFrames(win ? 50 : 300);
        if (!win) {
            ASSERT_NE(Text("TimeText"), time) << "the clock stopped after a loss";
        }
        const std::vector<std::string> end = ToldAfter(before);
        ASSERT_FALSE(end.empty());
        EXPECT_EQ(end.back(), (win ? "Cleared EASY. Time " : "Game over. Time ") + time + ".");
        EXPECT_EQ(std::count_if(end.begin(), end.end(),
                                [](const std::string& text) { return text.find("Time ") != std::string::npos; }),
                  1);
    }
}

TEST_F(LiveRegionTest, TheSameScreenIsToldOnce) {
    EnterStage();
    Note();
    const std::size_t before = told.size();
    NotedFrames(120);
    EXPECT_EQ(told.size(), before);
    ASSERT_TRUE(Press(GameUIButton::UP_X));
    Note();
    ASSERT_EQ(told.size(), before + 1);
    EXPECT_EQ(told.back(), "Stage EASY. x 1, y 0, z 0: undug. Flags left: 3.");
}

}  // namespace
}  // namespace voxtrench
