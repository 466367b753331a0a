#include <gtest/gtest.h>

#include "platform/WindowDisplay.hpp"

namespace voxtrench {
namespace {

TEST(WindowDisplayTest, AResolutionRequestTakesEffectAtTheEndOfTheFrameWithinTheScreen) {
    WindowDisplay display(1080, 1920);
    display.SetResolution(648, 1152);
    EXPECT_EQ(display.RenderWidth(), 1080);
    // The picture of that frame is drawn at the size asked for.
    EXPECT_EQ(display.DrawWidth(), 648);
    EXPECT_EQ(display.DrawHeight(), 1152);
    display.EndFrame();
    EXPECT_EQ(display.RenderWidth(), 648);
    EXPECT_EQ(display.RenderHeight(), 1152);
    display.SetResolution(0, 99999);
    display.EndFrame();
    EXPECT_EQ(display.RenderWidth(), 1);
    EXPECT_EQ(display.RenderHeight(), 1920);
    EXPECT_FLOAT_EQ(display.SafeArea().width, 1080.0f);
}

}  // namespace
}  // namespace voxtrench
