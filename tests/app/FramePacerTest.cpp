/*
 * Feeds FramePacer made-up frames and checks which of them it wants drawn and how long it lets the
 * loop sleep. Each table case gives a fresh pacer its frames in order, and the list of Draw's
 * answers must equal the expected one. The pacer remembers earlier calls, so the same frame can be
 * drawn in one place and skipped in another. IdleFor answers from the pace of the latest Draw.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

#include "app/session/FramePacer.hpp"

namespace voxtrench {
namespace {

using engine::Motion;
using engine::Pace;

constexpr double kFrame = 1.0 / 60.0;

// One frame as the loop hands it to the pacer.
struct Step {
    // A frame written as {} has no act of the player and the default pace, which is the same as
    // kStill.
    bool acted = false;
    Pace pace;
};

struct PacerCase {
    const char* what;
    std::vector<Step> frames;
    // Which of the frames, stepped a sixtieth of a second apart, are drawn.
    std::vector<bool> drawn;
};

void PrintTo(const PacerCase& pacerCase, std::ostream* out) {
    *out << pacerCase.what;
}

class FramePacerTest : public ::testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTest, DrawsTheFramesThatShowAChange) {
    FramePacer pacer;
    std::vector<bool> drawn;
    double now = 10.0;
    for (const Step& frame : GetParam().frames) {
        drawn.push_back(pacer.Draw(now, frame.acted, frame.pace));
        now += kFrame;
    }
    EXPECT_EQ(drawn, GetParam().drawn);
}

const Pace kStill{};
const Pace kAmbient{Motion::Ambient, {}};
const Pace kSlow{Motion::Slow, {}};
const Pace kMoving{Motion::Moving, {}};
const Step kAct{true, kStill};

// Skipped frames are counted from the last one drawn, so an act that forces a draw starts the
// count again: ambient frames 0 and 1 are drawn, 2 is skipped, 3 is drawn. In the timed case the
// three waits name one moment, 2.5 frames after the start. Frame 2 comes before it, and frame 3 is
// the first past it, so it is drawn although nothing moves.
const PacerCase kPacerCases[] = {
    {"the first frame is drawn, then nothing while nothing moves", {{}, {}, {}, {}}, {true, false, false, false}},
    {"every frame while something moves, and the one it comes to rest in",
     {{false, kMoving}, {false, kMoving}, {}, {}},
     {true, true, true, false}},
    {"every other frame while only ambient motion runs",
     {{false, kAmbient}, {false, kAmbient}, {false, kAmbient}, {false, kAmbient}, {false, kAmbient}},
     {true, false, true, false, true}},
    {"every fourth frame while only slow motion runs, every other once ambient motion joins it",
     {{false, kSlow},
      {false, kSlow},
      {false, kSlow},
      {false, kSlow},
      {false, kSlow},
      {false, kAmbient},
      {false, kAmbient},
      {false, kAmbient}},
     {true, false, false, false, true, false, true, false}},
    {"ambient motion at rest draws its last frame",
     {{false, kAmbient}, {false, kAmbient}, {}, {}},
     {true, false, true, false}},
    {"a frame in which the player acts is drawn at once", {{}, kAct, kAct, {}}, {true, true, true, false}},
    {"the player acting during ambient motion is drawn at once",
     {{false, kAmbient}, {true, kAmbient}, {false, kAmbient}, {false, kAmbient}},
     {true, true, false, true}},
    {"a frame in which a timed wait runs out is drawn",
     {{false, {Motion::Still, 2.5 * kFrame}},
      {false, {Motion::Still, 1.5 * kFrame}},
      {false, {Motion::Still, 0.5 * kFrame}},
      {},
      {}},
     {true, false, false, true, false}},
};

INSTANTIATE_TEST_SUITE_P(Frames, FramePacerTest, ::testing::ValuesIn(kPacerCases));

TEST(FramePacerIdleTest, WaitsForThePlayerOnlyWhileNothingMoves) {
    FramePacer pacer;
    pacer.Draw(1.0, false, kMoving);
    EXPECT_FALSE(pacer.IdleFor(1.0)) << "moving: the display paces the frames";
    pacer.Draw(1.1, false, kAmbient);
    EXPECT_FALSE(pacer.IdleFor(1.1)) << "ambient motion is stepped at the display's pace too";
    pacer.Draw(1.2, false, kStill);
    EXPECT_EQ(pacer.IdleFor(1.2), std::numeric_limits<double>::infinity());
    pacer.Draw(2.0, false, {Motion::Still, 3.0});
    // The wait of 3.0 was given at 2.0 and ends at 5.0, so 2.5 seconds are left at 2.5. At 6.0 the
    // answer is held at zero, not -1.
    EXPECT_DOUBLE_EQ(*pacer.IdleFor(2.5), 2.5) << "until the timed wait runs out";
    EXPECT_DOUBLE_EQ(*pacer.IdleFor(6.0), 0.0) << "one overdue is due at once";
}

}  // namespace
}  // namespace voxtrench
