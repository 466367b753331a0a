#include <gtest/gtest.h>

#include "app/session/PhoneScreen.hpp"

namespace voxtrench {
namespace {

struct WindowCase {
    int width;
    int height;
    PhoneScreen screen;
};

class PhoneScreenTest : public ::testing::TestWithParam<WindowCase> {};

// Whatever a window's pixels, the phone keeps its shape and the width the stage is made for.
TEST_P(PhoneScreenTest, KeepsTheWindowsShapeAtAPhonesWidth) {
    const WindowCase& c = GetParam();
    const PhoneScreen screen = PhoneScreenFor(c.width, c.height);
    EXPECT_EQ(screen.width, c.screen.width);
    EXPECT_EQ(screen.height, c.screen.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, PhoneScreenTest,
                         ::testing::Values(WindowCase{540, 960, {1080, 1920}}, WindowCase{390, 844, {1080, 2337}},
                                           WindowCase{1170, 2532, {1080, 2337}}, WindowCase{2160, 3840, {1080, 1920}},
                                           WindowCase{600, 450, {1080, 810}}, WindowCase{0, 0, {1080, 1080}}));

}  // namespace
}  // namespace voxtrench
