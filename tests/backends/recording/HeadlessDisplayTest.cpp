/*
 * Checks that resolution requests wait for EndFrame, where the last one wins, and that the safe
 * area defaults to the full screen.
 */
#include <gtest/gtest.h>

#include "backends/recording/HeadlessDisplay.hpp"

namespace voxtrench {
namespace {

TEST(HeadlessDisplay, TheLastResolutionRequestOfAFrameTakesEffectWhenItEnds) {
    HeadlessDisplay display(1080, 1920);
    display.SetResolution(720, 1280);
    display.SetResolution(648, 1152, 60);
    // Both requests are still pending, so the render size is the one given at construction.
    EXPECT_EQ(display.RenderWidth(), 1080);
    EXPECT_EQ(display.RenderHeight(), 1920);

    display.EndFrame();
    EXPECT_EQ(display.RenderWidth(), 648);
    EXPECT_EQ(display.RenderHeight(), 1152);
    EXPECT_EQ(display.ScreenWidth(), 1080) << "the screen itself keeps its size";
    // The overridden 720 by 1280 request is still recorded; only its effect is lost. The assertion
    // guards the index below.
    ASSERT_EQ(display.ResolutionRequests().size(), 2u);
    EXPECT_EQ(display.ResolutionRequests()[1].preferredRefreshRate, 60);

    display.EndFrame();
    EXPECT_EQ(display.RenderWidth(), 648) << "a frame without a request keeps the last one";
}

TEST(HeadlessDisplay, SafeAreaIsTheWholeScreenUntilOneIsSet) {
    HeadlessDisplay display(1080, 1920);
    const SafeAreaRect whole = display.SafeArea();
    EXPECT_EQ(whole.x, 0.0f);
    EXPECT_EQ(whole.y, 0.0f);
    EXPECT_EQ(whole.width, 1080.0f);
    EXPECT_EQ(whole.height, 1920.0f);

    // Height 1738 from y 102 ends at 1840, leaving 80 of the 1920 pixels beyond it.
    display.SetSafeArea({0.0f, 102.0f, 1080.0f, 1738.0f});
    EXPECT_EQ(display.SafeArea().y, 102.0f);
    EXPECT_EQ(display.SafeArea().height, 1738.0f);
}

}  // namespace
}  // namespace voxtrench
