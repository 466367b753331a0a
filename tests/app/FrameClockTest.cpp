#include <gtest/gtest.h>

#include <vector>

#include "app/session/FrameClock.hpp"

namespace voxtrench {
namespace {

struct StepCase {
    const char* name;
    std::vector<double> readings;
    std::vector<float> steps;
};

class FrameClockTest : public ::testing::TestWithParam<StepCase> {};

// A loop's steps as the animations get them, whatever the clock did between two frames.
TEST_P(FrameClockTest, StepsFollowTheClockWithinTheirBounds) {
    FrameClock clock;
    std::vector<float> steps;
    for (const double reading : GetParam().readings)
        steps.push_back(clock.Step(reading));
    ASSERT_EQ(steps.size(), GetParam().steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_FLOAT_EQ(steps[i], GetParam().steps[i]) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, FrameClockTest,
    ::testing::Values(
        StepCase{"FirstFrameIsASixtieth", {5.0}, {FrameClock::kFirstStep}},
        StepCase{"StepsAreTheTimeBetween", {1.0, 1.02, 1.05}, {FrameClock::kFirstStep, 0.02f, 0.03f}},
        StepCase{"AStallIsCutShort", {1.0, 3.0, 3.01}, {FrameClock::kFirstStep, FrameClock::kLongestStep, 0.01f}},
        StepCase{"AClockGoingBackIsNoStep", {2.0, 1.5}, {FrameClock::kFirstStep, 0.0f}}),
    [](const auto& info) { return info.param.name; });

// A loop that slept because nothing moved hands the game the whole wait, so that a timed wait of
// the game ends on time; only what goes beyond the wait counts as a stall.
TEST(FrameClockIdleTest, AChosenWaitCountsInFull) {
    FrameClock clock;
    clock.Step(1.0);
    EXPECT_FLOAT_EQ(clock.Step(4.0, 3.0), 3.0f);
    EXPECT_FLOAT_EQ(clock.Step(6.5, 2.0), 2.0f + FrameClock::kLongestStep);
    EXPECT_FLOAT_EQ(clock.Step(7.5), FrameClock::kLongestStep) << "no wait, a stall";
}

}  // namespace
}  // namespace voxtrench
